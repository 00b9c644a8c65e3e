#pragma once

namespace toolkit {

// Registers the toolkit's presentation components: effects and their helpers, the menus and
// the UI helpers, the animated counters and gauges, the localisation.
void registerToolkitUiTypes();

}  // namespace toolkit
