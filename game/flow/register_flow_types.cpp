/*
 * Enters the run flow's components in the engine's type registry. RunMusic is added here and not
 * by registerGameTypes, while the other five names appear in both lists.
 */
#include "game/flow/register_flow_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/core_controller.h"
#include "game/flow/input_controller.h"
#include "game/flow/joystick_controller.h"
#include "game/flow/run_music.h"
#include "game/flow/score_controller.h"
#include "game/flow/tap_to_continue.h"

namespace game {

void registerFlowTypes() {
    auto& types = engine::componentTypes();
    types.add<CoreController>("CoreController");
    types.add<ScoreController>("ScoreController");
    types.add<InputController>("InputController");
    types.add<JoystickController>("JoystickController");
    types.add<TapToContinue>("TapToContinue");
    types.add<RunMusic>("RunMusic");
}

}  // namespace game
