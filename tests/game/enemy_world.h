#pragma once
// Test scaffolding for the enemies: the combat world with the enemy registry, a stand-in player
// and enemies built in code (an awake or sleeping agent on the "Enemy" layer, with hit points,
// a receiver, a body, a lean child, a corpse turn and an animator).
#include <memory>
#include <string>

#include "game/combat/player.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_def.h"
#include "game/enemies/ai_manager.h"
#include "tests/game/combat_world.h"

namespace game_test {

constexpr int kEnemyLayer = 8;
constexpr int kCorpseLayer = 14;

struct EnemyWorld : CombatWorld {
    EnemyWorld();

    // A player with nothing but its Player component, at `position`.
    game::Player& player(engine::Vec3 position);
    // An enemy at `position`, registered, its set-up run (one frame passes); hit points 10.
    // With `patrol`, the enemy gets its own copy of it.
    game::AI& enemy(engine::Vec3 position, float activationDistance = 15,
                    const game::AIPatrol* patrol = nullptr);
    // Every enemy frame: the registry runs them for `count` frames.
    void play(int count);

    game::AIManager* manager = nullptr;
    std::shared_ptr<const engine::AnimatorController> enemyAnim;
    int enemies = 0;
};

}  // namespace game_test
