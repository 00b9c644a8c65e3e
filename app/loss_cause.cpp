/*
 * Hooks callbacks onto the player's hit points and death handler, and the first death to arrive
 * settles the cause. The callbacks hold `this`, so the LossCause must neither move nor end while
 * they can still fire.
 */
#include "app/loss_cause.h"

#include "engine/core/game_object.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/death_handler.h"
#include "game/combat/player.h"

namespace deflect::app {

void LossCause::watch(game::Player& player) {
    if (game::Damageable* hp = player.damageable.get()) {
        hp->onHit.add(*hp, [this](engine::Transform& from, std::int32_t) {
            lastHit_ = from.gameObject().getComponentInParent<game::Bullet>() ? kShot : kRammed;
        });
        hp->onDestroy.add(*hp, [this] {
            // Needs onHit to have come first.
            if (cause_.empty()) cause_ = lastHit_;
        });
    }
    if (game::DeathHandler* death = player.deathHandler.get()) {
        death->onDie.add(*death, [this] {
            if (cause_.empty()) cause_ = kFellIntoWater;
        });
    }
}

}  // namespace deflect::app
