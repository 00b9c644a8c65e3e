/*
 * Puts the section, ground and tile components into the engine's component registry. The names are
 * separate strings, so renaming a class does not change the name it is registered under.
 */
#include "game/level/register_level_types.h"

#include "engine/core/type_registry.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"
#include "game/level/section.h"

namespace game {

void registerLevelTypes() {
    auto& types = engine::componentTypes();
    types.add<Section>("Section");
    types.add<GroundGenerator>("GroundGenerator");
    types.add<GroundPrefab>("GroundPrefab");
    types.add<CombinedMesh>("CombinedMesh");
    types.add<ForceWorldScale>("ForceWorldScale");
}

}  // namespace game
