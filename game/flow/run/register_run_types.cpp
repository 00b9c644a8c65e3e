/*
 * Adds the run's components to the engine's shared type registry, each under a string equal to its
 * class name.
 */
#include "game/flow/run/register_run_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/run/run_music.h"
#include "game/flow/run/score_controller.h"

namespace game {

void registerRunTypes() {
    auto& types = engine::componentTypes();
    types.add<CoreController>("CoreController");
    types.add<ScoreController>("ScoreController");
    types.add<RunMusic>("RunMusic");
}

}  // namespace game
