/*
 * Rams enemies that its object touches or would otherwise skip over. A physics contact arrives at
 * onContactBegin, which pushes with the contact's impulse; Sweep samples a coming move with
 * overlap spheres and pushes with the move's offset. Both look for the enemy from the collider's
 * object up through its parents, so hitting a child's collider counts, and both end in Ram.
 */
#include "game/combat/attack_on_collision.h"

#include <array>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/combat/damageable.h"

namespace game {
namespace {

// Sizes the arrays in Sweep, and so limits how many colliders one query can hand back.
constexpr std::size_t kSweptCollidersPerSpot = 16;

}  // namespace

void AttackOnCollision::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "sweepRadius", sweepRadius);
}

void AttackOnCollision::Ram(Rammable& enemy, engine::Vec3 impulse) {
    enemy.DieThenPush(impulse);
    // An enemy without hit points gets only the death push.
    if (Damageable* hp = enemy.RammedDamageable()) hp->TakeDamages(kRamDamages, transform());
}

void AttackOnCollision::Sweep(engine::Vec3 offset) {
    engine::PhysicsWorld* physics = scene().service<engine::PhysicsWorld>();
    const float length = glm::length(offset);
    if (!physics || sweepRadius <= 0 || length <= 0) return;
    // The mask of this object's own layer, so that the sweep looks only at layers this object is
    // set to collide with.
    const uint32_t mask = engine::layers().collisionMasks[std::size_t(gameObject().layer())];
    const engine::Vec3 from = transform().position();
    // Spots no farther apart than the radius, so that the spheres leave no gap on the path.
    const int spots = int(std::ceil(length / sweepRadius));
    std::array<engine::Collider*, kSweptCollidersPerSpot> found{};
    std::array<engine::Ref<engine::Collider>, kSweptCollidersPerSpot> met{};
    for (int i = 1; i <= spots; ++i) {
        // The index starts at 1, so the starting position is not sampled and the last spot falls
        // on the end of the move. With radius 0.65, an offset 2 long gives ceil(3.08) = 4 spots,
        // 0.5 apart.
        const engine::Vec3 spot = from + offset * (float(i) / float(spots));
        const std::size_t n = physics->overlapSphere(spot, sweepRadius, mask, found);
        // A ram may destroy what the query found: each collider is reached through its handle.
        for (std::size_t k = 0; k < n; ++k) met[k] = found[k];
        for (std::size_t k = 0; k < n; ++k) {
            engine::Collider* collider = met[k].get();
            // Checked again for each collider, because an earlier ram may have destroyed it or
            // switched this component off.
            if (!collider || !isActiveAndEnabled()) continue;
            if (Rammable* enemy = collider->gameObject().getComponentInParent<Rammable>())
                Ram(*enemy, offset);
        }
    }
}

void AttackOnCollision::onContactBegin(const engine::Contact& contact) {
    Rammable* enemy = contact.otherObject->getComponentInParent<Rammable>();
    if (!enemy) return;
    Ram(*enemy, contact.impulse);
}

}  // namespace game
