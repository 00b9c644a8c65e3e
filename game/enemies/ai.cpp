/*
 * Runs one enemy from its first waking to its death. Once a target is set, ManagedUpdate turns and
 * steers it towards a player in activation range, or else along its patrol route. The walking code
 * only records a target velocity and flags it; ManagedFixedUpdate passes it to the rigid body.
 * Hits arrive through the Damageable's events, bound in onStart, and cause a push and a lean. Die
 * takes the enemy out of play, and the push routine then lets the corpse move for a short while
 * before freezing it.
 */
#include "game/enemies/ai.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/player.h"
#include "game/combat/vulnerable.h"
#include "game/enemies/ai_manager.h"
#include "game/enemies/ai_patrol.h"
#include "game/enemies/random_rotation.h"

namespace game {
namespace {

constexpr float kDegToRad = 0.017453292f;
// Walking waits until the facing is this close to the direction, in degrees.
constexpr float kWalkFacingAngle = 0.1f;
const engine::Vec3 kUp(0.0f, 1.0f, 0.0f);

engine::Vec3 flat(engine::Vec3 v) {
    return engine::Vec3(v.x, 0.0f, v.z);
}

}  // namespace

// The patrol route steers the enemy through these three callbacks: the first takes a point to walk
// to, the second a direction to face while standing, the third just stops. They capture this, so
// the object must stay at its address as long as they are in use.
AI::AI()
    : moveFunc_(
          [this](engine::Vec3 point) { MoveTowardDirection(point - transform().position()); }),
      lookFunc_([this](engine::Vec3 direction) {
          StopWalk();
          LookTowardDirection(direction);
      }),
      stopAction_([this] { StopWalk(); }) {}

void AI::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "maxSpeed", maxSpeed);
    engine::visit(v, "acceleration", acceleration);
    engine::visit(v, "hitForce", hitForce);
    engine::visit(v, "hitLeanAngleBackSpeed", hitLeanAngleBackSpeed);
    engine::visit(v, "hitLeanAngle", hitLeanAngle);
    engine::visit(v, "collider", collider);
    engine::visit(v, "hitLeanAngleMax", hitLeanAngleMax);
    engine::visit(v, "leanTransform", leanTransform);
    engine::visit(v, "damageable", damageable);
    engine::visit(v, "vulnerable", vulnerable);
    engine::visit(v, "body", body);
    engine::visit(v, "renderer", renderer);
    engine::visit(v, "aiDef", aiDef);
    engine::visit(v, "forcePickupCount", forcePickupCount);
    engine::visit(v, "radiusPickupSpawn", radiusPickupSpawn);
    engine::visit(v, "initRotationSpeed", initRotationSpeed);
    engine::visit(v, "rotationSpeed", rotationSpeed);
    engine::visit(v, "randomDirectionDuration", randomDirectionDuration);
    engine::visit(v, "rangeToStop", rangeToStop);
    engine::visit(v, "anim", anim);
    engine::visit(v, "gunner", gunner);
    engine::visit(v, "randomRotation", randomRotation);
    engine::visit(v, "deadMaxRotationRange", deadMaxRotationRange);
    engine::visit(v, "patrol", patrol, engine::kFieldRuntime);
    engine::visit(v, "CanMove", CanMove, engine::kFieldRuntime);
    engine::visit(v, "Blocked", Blocked);
    engine::visit(v, "SpeedRatio", SpeedRatio);
    engine::visit(v, "currentSpeed", currentSpeed, engine::kFieldRuntime);
    engine::visit(v, "currentLeanAngle", currentLeanAngle, engine::kFieldRuntime);
    engine::visit(v, "activated", activated, engine::kFieldRuntime);
    engine::visit(v, "layerDead", layerDead);
    engine::visit(v, "isPushed", isPushed, engine::kFieldRuntime);
}

void AI::onStart() {
    layer = engine::layers().maskOf("Enemy");
    currentSpeed = 0;
    if (Damageable* hp = damageable.get()) {
        hp->onHit.add(
            *this, [this](engine::Transform& from, std::int32_t damages) { OnHit(from, damages); });
        hp->onDestroy.add(*this, [this] { Die(); });
    }
    activated = false;
    const AIDef* def = aiDef.get();
    const float distance = def ? def->aiActivationDistance : 0.0f;
    // Kept squared so that UpdateBody can compare without a square root: a distance of 10 is
    // stored as 100. Without a definition it is 0, and no player ever counts as in range.
    aiActivationSqrDist = distance * distance;
    // Must agree with activated being false, because UpdateBody changes the kinematic state only
    // when activated flips.
    setKinematic(true);
    rotationSpeed = initRotationSpeed;
    // Held back until Die gives it a rotation to turn to.
    if (RandomRotation* turn = randomRotation.get()) turn->setEnabled(false);
}

void AI::onDestroy() {
    // Die has unregistered a killed enemy already, so UnRegister has to accept an enemy it no
    // longer holds.
    if (AIManager* manager = AIManager::Instance(scene())) manager->UnRegister(*this);
}

void AI::Setup(const AIPatrol* patrolToCopy) {
    // The enemy gets its own component with a copy of the route, so the one passed in is left as
    // it is.
    if (patrolToCopy) {
        AIPatrol& own = gameObject().addComponent<AIPatrol>();
        own.Copy(*patrolToCopy);
        patrol = engine::Ref<AIPatrol>(own);
    }
    if (AIManager* manager = AIManager::Instance(scene())) manager->Register(*this);
}

void AI::SetTarget(Player& player) {
    target_ = engine::Ref<Player>(player);
    transform().setForward(player.transform().position() - transform().position());
}

Player* AI::Target() const {
    return target_.get();
}

Damageable* AI::RammedDamageable() {
    return damageable.get();
}

void AI::setKinematic(bool kinematic) {
    if (engine::Rigidbody* b = body.get()) b->isKinematic = kinematic;
}

void AI::setMoveSpeed(float speed) {
    if (engine::Animator* animator = anim.get()) animator->SetFloat("MoveSpeed", speed);
}

void AI::ManagedUpdate() {
    if (!target_) return;
    UpdateBody();
    // Comes after UpdateBody, which has settled this frame's facing and canShoot_.
    if (Gunner* g = gunner.get()) g->ManagedUpdate();
}

void AI::UpdateBody() {
    engine::Transform& t = transform();
    const engine::Vec3 toTarget = target_->transform().position() - t.position();
    const float sqrDistance = glm::dot(toTarget, toTarget);
    const bool inRange = sqrDistance < aiActivationSqrDist;
    // A patrol keeps the enemy awake at any distance so that it can walk its route, but shooting
    // still needs the player in range.
    const bool awake = inRange || patrol;
    if (awake != activated) {
        activated = awake;
        // A blocked enemy stays kinematic even when it wakes.
        setKinematic(!awake || Blocked);
    }
    if (inRange && activated) {
        canShoot_ = true;
        // Turning and the stopping range ignore height, whereas the activation range above is
        // measured in all three dimensions.
        const engine::Vec3 h = flat(toTarget);
        // The speed is in degrees per second and this overload takes radians: 180 over a frame of
        // 0.02 seconds allows 3.6 degrees, or about 0.063.
        const engine::Vec3 forward = engine::rotateTowards(
            t.forward(), h, rotationSpeed * kDegToRad * time().deltaTime, 0.0f);
        t.setRotation(engine::lookRotation(forward));
        if (glm::length(h) <= rangeToStop) {
            StopWalk();
        } else {
            MoveTowardDirection(h);
        }
    } else {
        canShoot_ = false;
        if (AIPatrol* route = patrol.get())
            route->GetCurrentTargetPos(moveFunc_, lookFunc_, stopAction_);
    }
    HitLean();
}

void AI::MoveTowardDirection(engine::Vec3 direction) {
    engine::Transform& t = transform();
    const engine::Vec3 forward = t.forward();
    const engine::Vec3 h = flat(direction);
    // An enemy facing elsewhere only turns in this call. Its currentSpeed is left alone, so
    // walking resumes from the speed already reached.
    if (engine::angleBetween(h, forward) > kWalkFacingAngle) {
        LookTowardDirection(h);
        return;
    }
    if (!CanMove) return;
    if (TestOverlap && CheckOverlapOther(forward)) return;
    // SpeedRatio scales both the acceleration and the top speed: with a ratio of 0.5, an
    // acceleration of 10 and a maxSpeed of 4, a frame of 0.1 seconds adds 0.5, up to a limit of 2.
    currentSpeed = std::clamp(currentSpeed + acceleration * time().deltaTime * SpeedRatio, 0.0f,
                              SpeedRatio * maxSpeed);
    setMoveSpeed(currentSpeed);
    targetVelocity = forward * currentSpeed;
    if (engine::Rigidbody* b = body.get(); b && !engine::approxEqual(targetVelocity, b->velocity()))
        updateVelocity = true;
    // The facing is within 0.1 degrees by now, so this takes up the remainder without a visible
    // jump.
    t.setForward(h);
}

void AI::LookTowardDirection(engine::Vec3 direction) {
    engine::Transform& t = transform();
    const engine::Quat goal = engine::lookRotation(direction, kUp);
    // The step is passed in degrees here, unlike the one for directions in UpdateBody.
    t.setRotation(engine::rotateTowards(t.rotation(), goal, rotationSpeed * time().deltaTime));
}

void AI::StopWalk() {
    // The animator is told only on the change from walking to standing, not on every idle frame.
    if (currentSpeed != 0) setMoveSpeed(0);
    currentSpeed = 0;
    targetVelocity = engine::Vec3(0.0f);
    if (engine::Rigidbody* b = body.get(); b && b->velocity() != engine::Vec3(0.0f))
        updateVelocity = true;
}

bool AI::CheckOverlapOther(engine::Vec3 forward) {
    engine::PhysicsWorld* world = scene().service<engine::PhysicsWorld>();
    // A zero direction cannot be normalised, so it counts as a free way.
    if (!world || forward == engine::Vec3(0.0f)) return false;
    const engine::Vec3 center = transform().position() + glm::normalize(forward) * kOverlapRadius;
    // The sphere lies one radius ahead and so reaches back to the enemy's own position. One result
    // is therefore put down to its own collider, and only a second one blocks the way.
    return world->overlapSphere(center, kOverlapRadius, layer, results) > 1;
}

void AI::HitLean() {
    if (currentLeanAngle <= 0) return;
    // The angle stops at exactly 0, so the last step writes the upright rotation before the early
    // return above takes over.
    currentLeanAngle =
        engine::moveTowards(currentLeanAngle, 0.0f, hitLeanAngleBackSpeed * time().deltaTime);
    if (engine::GameObject* lean = leanTransform.get())
        lean->transform().setLocalRotation(
            glm::angleAxis(-currentLeanAngle * kDegToRad, engine::Vec3(1.0f, 0.0f, 0.0f)));
}

void AI::ManagedFixedUpdate() {
    if (!updateVelocity) return;
    // The difference brings the body to the target velocity in one step, whatever pushes it had
    // taken on.
    if (engine::Rigidbody* b = body.get()) b->addVelocityChange(targetVelocity - b->velocity());
}

void AI::OnHit(engine::Transform& from, std::int32_t damages) {
    const engine::Vec3 away = transform().position() - from.position();
    // An attacker at the very same position gives no direction, and normalising zero would give
    // NaN.
    lastHitDir = away == engine::Vec3(0.0f) ? away : glm::normalize(away);
    // Flattened after normalising, so a steep hit pushes less: an offset of (3, -4, 0) becomes
    // (0.6, 0, 0), which is 60 percent of hitForce.
    lastHitDir.y = 0;
    if (engine::Rigidbody* b = body.get(); b && !b->isKinematic)
        b->addImpulse(lastHitDir * hitForce);
    // Hits add up to the maximum: with 10 degrees per damage point and a limit of 30, a hit of 2
    // takes a lean of 5 to 25, and the next such hit stops at 30.
    currentLeanAngle = std::clamp(currentLeanAngle + hitLeanAngle * static_cast<float>(damages),
                                  0.0f, hitLeanAngleMax);
}

void AI::Die() {
    // The push routine sets isPushed and nothing here clears it, so an enemy dies once.
    if (isPushed) return;
    // On a layer other than Enemy the corpse drops out of the overlap test and no longer stops the
    // enemies behind it.
    if (engine::Collider* c = collider.get()) c->gameObject().setLayer(layerDead.LayerIndex());
    if (Vulnerable* receiver = vulnerable.get()) receiver->setEnabled(false);
    // A corpse hurts nobody, not even through the contact that killed it (a ram).
    if (Damager* touch = getComponent<Damager>()) touch->isActive = false;
    activated = false;
    canShoot_ = false;
    if (engine::Animator* animator = anim.get()) animator->SetBool("IsDead", true);
    if (AIManager* manager = AIManager::Instance(scene())) manager->UnRegister(*this);
    if (RandomRotation* turn = randomRotation.get()) {
        const float r = engine::sharedRandom().range(-1.0f, 1.0f);
        const float heading = engine::eulerDegrees(transform().rotation()).y;
        // Falls to a random side of the current heading: at 90 degrees with a range of 40, a draw
        // of -0.5 gives 70.
        turn->targetRotation =
            glm::angleAxis((heading + r * deadMaxRotationRange) * kDegToRad, kUp);
        turn->setEnabled(true);
    }
    if (Gunner* g = gunner.get()) g->SetDead();
    if (engine::Renderable* look = renderer.get()) {
        const AIDef* def = aiDef.get();
        // The renderer gets the definition's own material, not a copy, so changing it there would
        // show on other users of that material.
        if (def && def->deadMaterial)
            look->setSharedMaterial(
                std::const_pointer_cast<engine::Material>(def->deadMaterial.shared()));
    }
    // The body is out of the simulation until the push routine brings it back after its
    // end-of-frame wait.
    if (engine::Rigidbody* b = body.get()) {
        b->isKinematic = true;
        b->detectCollisions = false;
    }
    setEnabled(false);
    startRoutine(push(engine::Vec3(0.0f)));
}

void AI::DieThenPush(engine::Vec3 impulse) {
    if (isPushed) return;
    Die();
    // Die has started a push of its own with no impulse; this second routine supplies the impulse.
    startRoutine(push(impulse));
}

engine::Routine AI::push(engine::Vec3 impulse) {
    isPushed = true;
    // Die has just disabled the component; it is enabled again for as long as the push lasts.
    setEnabled(true);
    co_await engine::endOfFrame();
    if (engine::Rigidbody* b = body.get()) {
        b->isKinematic = false;
        b->detectCollisions = true;
        // Only the direction of the argument counts, as kPushImpulse sets the strength. The zero
        // that Die passes frees the body without a kick and must not be normalised.
        if (impulse != engine::Vec3(0.0f)) b->addImpulse(glm::normalize(impulse) * kPushImpulse);
    }
    co_await engine::waitSeconds(kPushDuration);
    // Looked up again, because the body may have gone during the wait.
    if (engine::Rigidbody* b = body.get()) {
        b->isKinematic = true;
        b->detectCollisions = false;
    }
    setEnabled(false);
}

}  // namespace game
