#include "game/flow/game_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/core_behaviour.h"
#include "game/flow/core_controller.h"
#include "game/flow/score_controller.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"
#include "game/level/section.h"

namespace game {

void registerGameTypes() {
    auto& types = engine::componentTypes();
    types.add<CoreDefProvider>("CoreDefProvider");
    types.add<CoreController>("CoreController");
    types.add<ScoreController>("ScoreController");
    types.add<Section>("Section");
    types.add<GroundGenerator>("GroundGenerator");
    types.add<GroundPrefab>("GroundPrefab");
    types.add<CombinedMesh>("CombinedMesh");
    types.add<ForceWorldScale>("ForceWorldScale");
}

}  // namespace game
