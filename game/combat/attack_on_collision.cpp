#include "game/combat/attack_on_collision.h"

#include "engine/core/game_object.h"
#include "game/combat/damageable.h"

namespace game {

void AttackOnCollision::onContactBegin(const engine::Contact& contact) {
    Rammable* enemy = contact.otherObject->getComponentInParent<Rammable>();
    if (!enemy) return;
    // The push starts before the damage lands.
    enemy->DieThenPush(contact.impulse);
    if (Damageable* hp = enemy->RammedDamageable()) hp->TakeDamages(kRamDamages, transform());
}

}  // namespace game
