#include "game/flow/register_flow_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/core_controller.h"
#include "game/flow/run_music.h"
#include "game/flow/score_controller.h"

namespace game {

void registerFlowTypes() {
    auto& types = engine::componentTypes();
    types.add<CoreController>("CoreController");
    types.add<ScoreController>("ScoreController");
    types.add<RunMusic>("RunMusic");
}

}  // namespace game
