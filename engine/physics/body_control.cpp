// The world's side of Rigidbody's methods.
#include "engine/physics/world_impl.h"

namespace engine {

// The velocity, impulse and force setters call this first, so the body's settings are applied
// before they act, even when they then return early for a kinematic body. The body must hold a
// valid slot, since slot_ is used directly as an index.
void PhysicsWorld::applySettings(Rigidbody& body) {
    impl_->applySettings(body.slot_, false);
}

Vec3 PhysicsWorld::velocity(const Rigidbody& body) const {
    return toVec(impl_->objects[size_t(body.slot_)].bt->getLinearVelocity());
}

void PhysicsWorld::setVelocity(Rigidbody& body, Vec3 v) {
    applySettings(body);
    if (body.isKinematic) return;
    btRigidBody& bt = *impl_->objects[size_t(body.slot_)].bt;
    bt.setLinearVelocity(toBt(v));
    // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    if (v != Vec3(0.0f)) bt.activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& body) const {
    return toVec(impl_->objects[size_t(body.slot_)].bt->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(Rigidbody& body, Vec3 w) {
    applySettings(body);
    if (body.isKinematic || body.maxAngularVelocity <= 0) return;
    btRigidBody& bt = *impl_->objects[size_t(body.slot_)].bt;
    // Bullet's setter stores the vector as given, so the angular factor is applied here: a factor
    // of 0 on Y turns (1, 2, 3) into (1, 0, 3).
    bt.setAngularVelocity(toBt(w) * bt.getAngularFactor());
    if (w != Vec3(0.0f)) bt.activate(true);
}

void PhysicsWorld::addImpulse(Rigidbody& body, Vec3 impulse) {
    applySettings(body);
    if (body.isKinematic || impulse == Vec3(0.0f)) return;
    btRigidBody& bt = *impl_->objects[size_t(body.slot_)].bt;
    // Acts through the centre of mass, so it adds no spin, and it changes the velocity at once: 10
    // on a mass of 2 adds 5 when the linear factor is 1.
    bt.applyCentralImpulse(toBt(impulse));
    bt.activate(true);
}

void PhysicsWorld::addForce(Rigidbody& body, Vec3 force) {
    applySettings(body);
    if (body.isKinematic || force == Vec3(0.0f)) return;
    btRigidBody& bt = *impl_->objects[size_t(body.slot_)].bt;
    // Unlike an impulse, this only adds to Bullet's force total, which changes the velocity when
    // the simulation steps. Several calls before a step add up.
    bt.applyCentralForce(toBt(force));
    bt.activate(true);
}

// Only records a request, so position() still returns the current transform afterwards. A second
// call before the request is consumed replaces the first.
void PhysicsWorld::movePosition(Rigidbody& body, Vec3 p) {
    ObjectRec& r = impl_->objects[size_t(body.slot_)];
    r.moveRequested = true;
    r.movePosition = p;
}

void PhysicsWorld::moveRotation(Rigidbody& body, Quat q) {
    ObjectRec& r = impl_->objects[size_t(body.slot_)];
    r.rotateRequested = true;
    r.moveRotation = glm::normalize(q);
}

Vec3 PhysicsWorld::position(const Rigidbody& body) const {
    return toVec(impl_->objects[size_t(body.slot_)].bt->getWorldTransform().getOrigin());
}

Quat PhysicsWorld::rotation(const Rigidbody& body) const {
    return toQuat(impl_->objects[size_t(body.slot_)].bt->getWorldTransform().getRotation());
}

bool PhysicsWorld::isSleeping(const Rigidbody& body) const {
    // Bullet's intermediate state, in which a body merely wants to deactivate, still counts as
    // awake.
    return impl_->objects[size_t(body.slot_)].bt->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(Rigidbody& body) {
    impl_->objects[size_t(body.slot_)].bt->activate(true);
}

}  // namespace engine
