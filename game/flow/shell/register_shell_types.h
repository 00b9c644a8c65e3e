#pragma once

namespace game {

// Registers the component types of the application around the run: progression, settings,
// saved data, analytics and the tap that stands in for the screens' buttons.
void registerShellTypes();

}  // namespace game
