#pragma once
// A spawn point inside a section template: creates one enemy there, with the spawner's patrol
// if it has one.
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "game/config/core_behaviour.h"

namespace game {

class AI;
class AIPatrol;

class AiSpawner : public CoreBehaviour {
public:
    // The enemy created here; empty: the configuration's default enemy (aiPrefab).
    engine::AssetRef<engine::Template> forcePrefab;
    // The created enemy's route; empty: no patrol.
    engine::Ref<AIPatrol> patrol;

    // The enemy created, or null (and an error line) when there is nothing to create.
    AI* Spawn();
    const engine::AssetRef<engine::Template>* GetPrefab() const;

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
