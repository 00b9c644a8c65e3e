#pragma once
// A pooled damage source with two faces: an enemy bullet, fired by a gunner, hurts the player;
// an ally bullet, turned by the player's shield, hurts enemies and is released past its range.
// The looks of the two faces come from the configuration (bulletsEnemy, bulletsAlly).
// Bullets in flight are in the scene's set of Bullet.
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "game/config/core_behaviour.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/single_layer.h"

namespace engine {
class Collider;
class Renderable;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class Damager;
class DestroyAfterDistance;
struct BulletsDef;

class Bullet : public CoreBehaviour, public toolkit::PooledObjectListener {
public:
    Bullet();

    // The sender: the gunner that fired it, or the shield that turned it last.
    engine::Ref<engine::GameObject> origin;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::Renderable> renderer;
    engine::Ref<engine::Rigidbody> body;
    // Its object takes the bullet's layer too.
    engine::Ref<engine::Collider> collider;
    toolkit::SingleLayer bulletAllyLayer;
    toolkit::SingleLayer bulletEnemyLayer;
    engine::Ref<Damager> damager;
    engine::Ref<DestroyAfterDistance> destroyAfterDistance;
    // Range of an ally bullet from the point where it was turned.
    float distanceMaxAlly = 50;

    bool IsActive() const;

    // The velocity becomes exactly `speed`, whatever the mass; `sender` becomes the origin.
    void ThrowAtSpeed(engine::Vec3 speed, engine::GameObject* sender);
    // Enemy face: hurts the player, no range limit, released 0.5 s after a hit.
    void SetEnemy();
    // Ally face: hurts enemies, released at once on a hit or past distanceMaxAlly.
    void SetAlly();

    // PooledObjectListener
    void OnRelease() override {}
    // A reused bullet starts without the trail of its last flight.
    void OnReset() override;

    void visitFields(engine::FieldVisitor& v) override;

private:
    void applyLayer(const toolkit::SingleLayer& layer);
    void applyLook(const BulletsDef& look);
};

}  // namespace game
