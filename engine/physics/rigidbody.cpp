/*
 * Passes each request on a body to the physics world holding it, or falls back on the component's
 * own state while world_ is null. Velocities then go to the pending fields and placement to the
 * object's transform. Enabling offers the body to the scene's world and disabling takes it out;
 * nothing here assigns world_, which is left to PhysicsWorld as a friend.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vec3 Rigidbody::velocity() const {
    return world_ ? world_->velocity(*this) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (world_) {
        world_->setVelocity(*this, v);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return world_ ? world_->angularVelocity(*this) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (world_) {
        world_->setAngularVelocity(*this, w);
    } else {
        pendingAngularVelocity_ = w;
    }
}

// Built on velocity() and setVelocity(), so it works both in and out of a world. Kinematic bodies
// ignore it.
void Rigidbody::addVelocityChange(Vec3 dv) {
    if (!isKinematic) setVelocity(velocity() + dv);
}

void Rigidbody::addImpulse(Vec3 impulse) {
    if (world_) {
        // Outside a world the division happens here: an impulse of 10 on a mass of 2 adds 5 to the
        // pending velocity. A mass of zero or less is skipped, which avoids dividing by zero.
        world_->addImpulse(*this, impulse);
    } else if (!isKinematic && mass > 0) {
        pendingVelocity_ += impulse / mass;
    }
}

// Outside a world the force is dropped, not kept for later.
void Rigidbody::addForce(Vec3 force) {
    if (world_) world_->addForce(*this, force);
}

// Without a world there is no sweep: the object jumps to the place at once.
void Rigidbody::movePosition(Vec3 p) {
    if (world_) {
        world_->movePosition(*this, p);
    } else {
        transform().setPosition(p);
    }
}

void Rigidbody::moveRotation(Quat r) {
    if (world_) {
        world_->moveRotation(*this, r);
    } else {
        transform().setRotation(r);
    }
}

Vec3 Rigidbody::position() const {
    return world_ ? world_->position(*this) : transform().position();
}

Quat Rigidbody::rotation() const {
    return world_ ? world_->rotation(*this) : transform().rotation();
}

bool Rigidbody::isSleeping() const {
    return world_ && world_->isSleeping(*this);
}

void Rigidbody::wakeUp() {
    if (world_) world_->wakeUp(*this);
}

// Only the settings are visited; velocities, pending or live, are not.
void Rigidbody::visitFields(FieldVisitor& v) {
    visit(v, "mass", mass);
    visit(v, "isKinematic", isKinematic);
    visit(v, "detectCollisions", detectCollisions);
    visit(v, "useGravity", useGravity);
    visit(v, "continuousCollision", continuousCollision);
    visit(v, "drag", drag);
    visit(v, "angularDrag", angularDrag);
    visit(v, "maxAngularVelocity", maxAngularVelocity);
    visit(v, "freezeRotationX", freezeRotationX);
    visit(v, "freezeRotationY", freezeRotationY);
    visit(v, "freezeRotationZ", freezeRotationZ);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = scene().service<PhysicsWorld>()) w->add(*this);
}

void Rigidbody::onDisable() {
    // The body may have been enabled in a scene with no physics world, in which case there is
    // nothing to leave.
    if (world_) world_->remove(*this);
}

}  // namespace engine
