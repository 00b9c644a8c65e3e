#pragma once
// Ramming: whatever enemy the object carrying this runs into dies, is pushed by the contact's
// impulse and takes 10000 damage. A move too long for the contacts to see what lies between
// (a lunge's step) is swept: every enemy within `sweepRadius` of the path is rammed.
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

    // Half the width of what rams, around this object's position.
    float sweepRadius = 0.65f;

    // Pushes along `impulse` first, then the damage.
    void Ram(Rammable& enemy, engine::Vec3 impulse);
    // Rams every enemy on the path from here to here + `offset`, pushed along it; call it
    // before the move.
    void Sweep(engine::Vec3 offset);

    void visitFields(engine::FieldVisitor& v) override;
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
