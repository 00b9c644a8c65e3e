#pragma once

namespace toolkit {

// Registers the toolkit's presentation components: effects and their helpers, the menus and
// the UI helpers, the animated counters and gauges.
void registerToolkitUiTypes();

}  // namespace toolkit
