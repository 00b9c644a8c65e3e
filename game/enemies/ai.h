#pragma once
// The enemy agent, at the root of every enemy template. It stands still until the player
// comes within its activation distance (or walks its patrol meanwhile); within it, it turns
// to the player, walks until it is close enough and lets its gunner fire. Hits knock it back
// and make it lean; when its hit points run out or something rams it, it dies: it stops,
// takes the corpse's look and layer, turns to a random heading and is pushed for a moment
// before it freezes.
//
// It runs no frame updates of its own: the registry (AIManager) calls ManagedUpdate every
// frame and ManagedFixedUpdate every physics step while the run lets enemies play. Walking
// sets a target velocity that the physics step imposes on the body; facing is set on the
// transform.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/gunner.h"
#include "game/config/core_behaviour.h"
#include "game/enemies/ai_def.h"
#include "toolkit/core/single_layer.h"

namespace engine {
class Animator;
class Collider;
class Renderable;
class Rigidbody;
}  // namespace engine

namespace game {

class AIPatrol;
class Damageable;
class Player;
class RandomRotation;
class Vulnerable;

class AI : public CoreBehaviour, public GunnerAI, public Rammable {
public:
    // Impulse of the death push along the ramming contact, and how long the push lasts.
    static constexpr float kPushImpulse = 25;
    static constexpr float kPushDuration = 0.2f;
    // The crowding check: a sphere this big this far ahead.
    static constexpr float kOverlapRadius = 0.5f;

    AI();

    float maxSpeed = 0;
    float acceleration = 0;
    // Size of the knock-back impulse of a hit.
    float hitForce = 0;
    // Degrees per second back to upright.
    float hitLeanAngleBackSpeed = 0;
    // Degrees of lean per point of damage, and the most.
    float hitLeanAngle = 0;
    // Its object goes to layerDead on death.
    engine::Ref<engine::Collider> collider;
    float hitLeanAngleMax = 0;
    // The child tilted by the lean.
    engine::Ref<engine::GameObject> leanTransform;
    engine::Ref<Damageable> damageable;
    engine::Ref<Vulnerable> vulnerable;
    engine::Ref<engine::Rigidbody> body;
    // Gets aiDef's dead material on death.
    engine::Ref<engine::Renderable> renderer;
    engine::AssetRef<AIDef> aiDef;
    // Kept with the others; no operation uses them.
    std::int32_t forcePickupCount = 0;
    float radiusPickupSpawn = 0;
    // Degrees per second.
    float initRotationSpeed = 500;
    float rotationSpeed = 500;
    float randomDirectionDuration = 1;
    // Horizontal distance to the player at which it stops walking.
    float rangeToStop = 5;
    // Float "MoveSpeed", bool "IsDead".
    engine::Ref<engine::Animator> anim;
    // Optional.
    engine::Ref<Gunner> gunner;
    // Turns the corpse to its final heading.
    engine::Ref<RandomRotation> randomRotation;
    // Degrees: the largest change of heading of the corpse.
    float deadMaxRotationRange = 45;
    // Its own copy of the spawner's patrol, made by Setup.
    engine::Ref<AIPatrol> patrol;
    // Walking allowed; set for every enemy when the run starts.
    bool CanMove = false;
    // Keeps the body kinematic while awake.
    bool Blocked = false;
    // Multiplies maxSpeed and acceleration.
    float SpeedRatio = 1;
    float currentSpeed = 0;
    float currentLeanAngle = 0;
    // Horizontal direction of the last knock-back.
    engine::Vec3 lastHitDir{0.0f};
    // The velocity the physics step imposes once updateVelocity is set.
    engine::Vec3 targetVelocity{0.0f};
    bool updateVelocity = false;
    // Awake: the body is dynamic unless Blocked.
    bool activated = false;
    // Mask of the "Enemy" layer, read before the first frame.
    std::uint32_t layer = 0;
    toolkit::SingleLayer layerDead;
    float aiActivationSqrDist = 0;
    // The death push has begun; it cannot die again.
    bool isPushed = false;
    // The crowding check, for every enemy at once; nothing turns it on in play.
    static inline bool TestOverlap = false;
    engine::Vec3 lastRandomDir{0.0f};
    float nextRandomDirTime = -1;

    // From the spawner: its own copy of `patrolToCopy` (if any), then registration.
    void Setup(const AIPatrol* patrolToCopy);
    // The player to chase and shoot; faces it.
    void SetTarget(Player& player);
    const AIDef* GetAIDef() const { return aiDef.get(); }
    void ManagedUpdate();
    void ManagedFixedUpdate();
    void OnHit(engine::Transform& from, std::int32_t damages);
    void Die();
    void SetRotationSpeed(float v) { rotationSpeed = v; }
    void ResetRotationSpeed() { rotationSpeed = initRotationSpeed; }
    // Whether the crowding sphere ahead along `forward` holds another enemy.
    bool CheckOverlapOther(engine::Vec3 forward);

    // GunnerAI
    bool CanShoot() const override { return canShoot_; }
    Player* Target() const override;
    // Rammable
    void DieThenPush(engine::Vec3 impulse) override;
    Damageable* RammedDamageable() override;

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void onDestroy() override;

private:
    void UpdateBody();
    void MoveTowardDirection(engine::Vec3 direction);
    void LookTowardDirection(engine::Vec3 direction);
    void StopWalk();
    void HitLean();
    void setKinematic(bool kinematic);
    void setMoveSpeed(float speed);
    engine::Routine push(engine::Vec3 impulse);

    engine::Ref<Player> target_;
    bool canShoot_ = false;
    std::array<engine::Collider*, 2> results{};
    // The patrol's three answers, made once.
    std::function<void(engine::Vec3)> moveFunc_;
    std::function<void(engine::Vec3)> lookFunc_;
    std::function<void()> stopAction_;
};

}  // namespace game
