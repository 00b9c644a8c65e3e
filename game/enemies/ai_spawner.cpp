/*
 * Creates an enemy at the spawner's position from a prefab picked in two steps: the spawner's own,
 * or else the configuration's. Spawn stores nothing on the spawner, so a second call asks for
 * another enemy.
 */
#include "game/enemies/ai_spawner.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/config/core_def.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_patrol.h"
#include "toolkit/core/pools_manager.h"

namespace game {

void AiSpawner::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "forcePrefab", forcePrefab);
    engine::visit(v, "patrol", patrol);
}

const engine::AssetRef<engine::Template>* AiSpawner::GetPrefab() const {
    if (forcePrefab) return &forcePrefab;
    const game::CoreDef* def = CoreDef();
    if (def && def->aiPrefab) return &def->aiPrefab;
    return nullptr;
}

AI* AiSpawner::Spawn() {
    const engine::AssetRef<engine::Template>* prefab = GetPrefab();
    if (!prefab) {
        engine::log::error("AiSpawner: no forcePrefab and no aiPrefab in the configuration, " +
                               gameObject().name() + " spawns nothing",
                           this);
        return nullptr;
    }
    AI* ai = toolkit::PoolsManager::InstantiatePrefab<AI>(*prefab, &transform());
    if (!ai) return nullptr;
    engine::GameObject& enemy = ai->gameObject();
    // Placed before it is switched on and set up, so Setup already finds the enemy at its spawn
    // point.
    enemy.transform().setPosition(transform().position());
    enemy.setActive(true);
    // With no patrol set this passes null, which stands for an enemy without a route.
    ai->Setup(patrol.get());
    return ai;
}

}  // namespace game
