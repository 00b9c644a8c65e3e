#pragma once
// Instant death for the player when it touches an object marked with a DeathZone, with an
// optional protection window. A death zone that belongs to a Damageable kills only while that
// Damageable has hit points.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/contact.h"
#include "game/config/core_behaviour.h"

namespace game {

// Marks an object (and its children) as deadly to touch, while the component is enabled.
class DeathZone : public engine::Component {};

class DeathHandler : public CoreBehaviour, public engine::ContactListener {
public:
    // No death before this game time; 0 or less: no protection.
    float protectUntil = -1;
    // Fired once when the handler dies.
    engine::Callback<> onDie;
    engine::Callback<> onRevive;

    bool Dead() const { return dead_; }

    void DieNow();
    // Alive again, protected for the configuration's respawnProtectionDuration.
    void Revive();
    // An endless protection window, or none.
    void SetGodMode(bool godMode);
    void CheckDeath(engine::GameObject& other);

    void visitFields(engine::FieldVisitor& v) override;
    void onContactBegin(const engine::Contact& contact) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool dead_ = false;
};

}  // namespace game
