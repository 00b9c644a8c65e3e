/*
 * Ties each enemy component class to a text name in the engine's type registry. The strings are
 * separate from the class names, so renaming a class leaves the name used in data unchanged until
 * its string is edited too.
 */
#include "game/enemies/register_enemies_types.h"

#include "engine/core/type_registry.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_manager.h"
#include "game/enemies/ai_materials_provider.h"
#include "game/enemies/ai_patrol.h"
#include "game/enemies/ai_spawner.h"
#include "game/enemies/ai_trail.h"
#include "game/enemies/ai_visual_hp.h"
#include "game/enemies/material_match_ai.h"
#include "game/enemies/random_rotation.h"

namespace game {

// Has to run before a scene or template that names one of these types is loaded.
void registerEnemiesTypes() {
    auto& types = engine::componentTypes();
    types.add<AI>("AI");
    types.add<AIManager>("AIManager");
    types.add<AIController>("AIController");
    types.add<AiSpawner>("AiSpawner");
    types.add<AIPatrol>("AIPatrol");
    types.add<RandomRotation>("RandomRotation");
    types.add<AIMaterialsProvider>("AIMaterialsProvider");
    types.add<AIVisualHP>("AIVisualHP");
    types.add<MaterialMatchAI>("MaterialMatchAI");
    types.add<AITrail>("AITrail");
}

}  // namespace game
