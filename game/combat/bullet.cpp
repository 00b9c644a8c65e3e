/*
 * Switches a pooled bullet between its enemy and ally faces by rewriting its layers, material,
 * trail colours and Damager settings. Each of SetEnemy and SetAlly sets again what the other one
 * changed, so a bullet can go from one face to the other with no reset between. Neither touches
 * the velocity: ThrowAtSpeed sets that, together with the sender. Each linked part is optional,
 * and a missing one is skipped while the rest still apply.
 */
#include "game/combat/bullet.h"

#include <memory>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/damager.h"
#include "game/combat/destroy_after_distance.h"
#include "game/config/core_def.h"

namespace game {
namespace {

// Seconds an enemy bullet lingers, inactive, after it hit.
constexpr float kEnemyReleaseDelay = 0.5f;

}  // namespace

Bullet::Bullet() {
    keepInSet<Bullet>();
}

void Bullet::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "origin", origin);
    engine::visit(v, "trail", trail);
    engine::visit(v, "renderer", renderer);
    engine::visit(v, "body", body);
    engine::visit(v, "collider", collider);
    engine::visit(v, "bulletAllyLayer", bulletAllyLayer);
    engine::visit(v, "bulletEnemyLayer", bulletEnemyLayer);
    engine::visit(v, "damager", damager);
    engine::visit(v, "destroyAfterDistance", destroyAfterDistance);
    engine::visit(v, "distanceMaxAlly", distanceMaxAlly);
}

// Reads the Damager's own flag, which both faces raise and this class does not lower; a bullet
// without a Damager counts as inactive.
bool Bullet::IsActive() const {
    const Damager* d = damager.get();
    return d && d->isActive;
}

void Bullet::ThrowAtSpeed(engine::Vec3 speed, engine::GameObject* sender) {
    if (engine::Rigidbody* rb = body.get()) {
        // addVelocityChange adds to the present velocity, so that is cleared first: a bullet
        // flying at (0, 0, -10) and thrown at (0, 0, 12) would otherwise leave at 2.
        rb->setVelocity(engine::Vec3(0.0f));
        rb->addVelocityChange(speed);
    }
    origin = sender;
}

void Bullet::applyLayer(const toolkit::SingleLayer& layer) {
    if (engine::Collider* c = collider.get()) c->gameObject().setLayer(layer.LayerIndex());
    gameObject().setLayer(layer.LayerIndex());
}

void Bullet::applyLook(const BulletsDef& look) {
    // The cast only satisfies the setter. The material comes from the configuration and is shared
    // by the bullets of that face, so changing it through one renderer would change them all.
    if (engine::Renderable* r = renderer.get())
        r->setSharedMaterial(std::const_pointer_cast<engine::Material>(look.material.shared()));
    if (engine::TrailRenderer* t = trail.get()) t->colorGradient = look.trailColor;
}

void Bullet::SetEnemy() {
    // The range may still be on from an earlier turn as an ally bullet.
    if (DestroyAfterDistance* range = destroyAfterDistance.get()) range->setEnabled(false);
    applyLayer(bulletEnemyLayer);
    if (const game::CoreDef* def = CoreDef()) applyLook(def->bulletsEnemy);
    if (Damager* d = damager.get()) {
        d->team = Vulnerable::Team::Enemy;
        d->isActive = true;
        d->destroyAfter = kEnemyReleaseDelay;
    }
}

void Bullet::SetAlly() {
    applyLayer(bulletAllyLayer);
    if (const game::CoreDef* def = CoreDef()) applyLook(def->bulletsAlly);
    if (Damager* d = damager.get()) {
        d->team = Vulnerable::Team::Player;
        d->isActive = true;
        // Overwrites the delay that SetEnemy left on a bullet now being turned.
        d->destroyAfter = 0;
    }
    if (DestroyAfterDistance* range = destroyAfterDistance.get()) {
        // The range counts from where the bullet is at this call, so place the bullet before
        // calling. The values are set before the component is enabled, so it does not start with
        // the source point of an earlier flight.
        range->sourcePosition = transform().position();
        range->distance = distanceMaxAlly;
        range->setEnabled(true);
    }
}

void Bullet::OnReset() {
    if (engine::TrailRenderer* t = trail.get()) t->clear();
}

}  // namespace game
