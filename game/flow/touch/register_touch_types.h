#pragma once

namespace game {

// Registers the component types of the touch input: the input controller and the joystick.
void registerTouchTypes();

}  // namespace game
