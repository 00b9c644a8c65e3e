/*
 * Puts the touch input's two components into the engine's component type registry, each under a
 * string equal to its class name.
 */
#include "game/flow/touch/register_touch_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/touch/input_controller.h"
#include "game/flow/touch/joystick_controller.h"

namespace game {

void registerTouchTypes() {
    auto& types = engine::componentTypes();
    types.add<InputController>("InputController");
    types.add<JoystickController>("JoystickController");
}

}  // namespace game
