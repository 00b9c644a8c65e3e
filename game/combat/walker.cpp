/*
 * Turns steering input into the velocity of a rigid body. InputMove and StopMove only store the
 * target velocity and report its length to the animator; fixedUpdate applies it at each physics
 * step, so the last input stays in force until another replaces it. The same step holds the body
 * to the ground plane and turns it towards its motion.
 */
#include "game/combat/walker.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/config/core_def.h"

namespace game {
namespace {
constexpr float kStopRatio = 0.01f;
}  // namespace

void Walker::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "anim", anim);
    engine::visit(v, "body", body);
    engine::visit(v, "rotationSpeed", rotationSpeed);
}

void Walker::onStart() {
    // With no angular velocity allowed, collisions cannot spin the body; its facing comes from
    // fixedUpdate alone.
    if (engine::Rigidbody* rb = body.get()) rb->maxAngularVelocity = 0;
    moveSpeed_ = engine::Vec3(0.0f);
}

void Walker::InputMove(engine::Vec3 moveDir, float ratio) {
    if (ratio <= kStopRatio) {
        moveSpeed_ = engine::Vec3(0.0f);
    } else {
        const float length = glm::length(moveDir);
        const engine::Vec3 dir = length > 0 ? moveDir / length : engine::Vec3(0.0f);
        const game::CoreDef* config = CoreDef();
        // Without a configuration the speed is 0 and the character stands still.
        const float maxSpeed = config ? config->player.maxMoveSpeed : 0.0f;
        const float curve = config ? config->player.moveSpeedCurve.evaluate(ratio) : 0.0f;
        // The input's y becomes the world's z: with a maximum speed of 5, a speed ratio of 1 and a
        // curve value of 0.5, the direction (0, 1, 0) gives (0, 0, 2.5).
        moveSpeed_ = engine::Vec3(dir.x, 0.0f, dir.y) * (maxSpeed * speedRatio_) * curve;
    }
    setMoveSpeedParameter();
}

void Walker::StopMove() {
    moveSpeed_ = engine::Vec3(0.0f);
    setMoveSpeedParameter();
}

void Walker::setMoveSpeedParameter() {
    if (engine::Animator* animator = anim.get())
        animator->SetFloat("MoveSpeed", glm::length(moveSpeed_));
}

void Walker::fixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    engine::Transform& t = rb->transform();
    // The transform, not the body: a lunge may have moved it by hand during this step.
    const engine::Vec3 position = t.position();
    const bool below = position.y < 0;
    // Below the ground plane the fall goes on; on and above it vertical motion is cancelled.
    const float keptFall = below ? rb->velocity().y : 0.0f;
    if (!engine::approxEqual(moveSpeed_, engine::Vec3(0.0f))) {
        // Adding the difference to the current velocity lands on the target in one step and wipes
        // out any sideways push.
        rb->addVelocityChange(moveSpeed_ + engine::Vec3(0, keptFall, 0) - rb->velocity());
    } else {
        rb->setVelocity(engine::Vec3(0, keptFall, 0));
    }
    if (position.y > 0) t.setPosition(engine::Vec3(position.x, 0.0f, position.z));
    // A standing character keeps its facing, since a zero vector gives no heading to turn to.
    if (moveSpeed_ == engine::Vec3(0.0f)) return;
    const engine::Vec3 forward = transform().forward();
    // The largest turn in one step, in radians: a rotationSpeed of 10 with steps of 0.02 seconds
    // allows 0.2.
    const float maxTurn = rotationSpeed * time().fixedDeltaTime;
    const engine::Vec3 turned = engine::rotateTowards(forward, moveSpeed_, maxTurn, 0.0f);
    t.setForward(turned);
}

}  // namespace game
