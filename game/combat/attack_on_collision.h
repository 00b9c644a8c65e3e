#pragma once
// Ramming: whatever enemy the object carrying this runs into dies, is pushed by the contact's
// impulse and takes 10000 damage.
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/contact.h"

namespace game {

class Damageable;

// What ramming needs of an enemy; the enemy agent implements it.
class Rammable {
public:
    virtual ~Rammable() = default;
    // Starts the death push with the contact's impulse.
    virtual void DieThenPush(engine::Vec3 impulse) = 0;
    // The enemy's hit points, or null.
    virtual Damageable* RammedDamageable() = 0;
};

class AttackOnCollision : public engine::Component, public engine::ContactListener {
public:
    static constexpr int kRamDamages = 10000;

    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
