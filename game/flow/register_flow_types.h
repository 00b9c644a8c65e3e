#pragma once

namespace game {

// Registers the run flow components (CoreController, ScoreController, the touch input and
// joystick, TapToContinue, the saved data and application controllers, the settings and
// analytics).
void registerFlowTypes();

}  // namespace game
