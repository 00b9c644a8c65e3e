#pragma once

namespace game {

// Registers the run flow components (CoreController, ScoreController, the touch input and
// joystick, TapToContinue).
void registerFlowTypes();

}  // namespace game
