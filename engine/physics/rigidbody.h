#pragma once
// A body moved by the physics world. Its colliders are on its object and descendants.
// Settings are plain fields: they apply at the next step, or at once when a method of the
// body is called. Velocities and forces are in world space.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class PhysicsWorld;

struct RigidbodySettings {
    float mass = 1.0f;
    bool isKinematic = false;      // moved only by movePosition/moveRotation or its transform
    bool detectCollisions = true;  // off: no contacts, triggers or query hits
    bool useGravity = true;
    bool continuousCollision = false;  // swept tests for small fast bodies
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // radians per second; 0: never spins
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    friend bool operator==(const RigidbodySettings&, const RigidbodySettings&) = default;
};

class Rigidbody : public Component, public RigidbodySettings {
public:
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // An instant change of velocity, whatever the mass.
    void addVelocityChange(Vec3 dv);
    // An instant change of momentum: the velocity changes by impulse / mass.
    void addImpulse(Vec3 impulse);
    // A force over the next step.
    void addForce(Vec3 force);
    // Physics moves: the body sweeps there during the next step, meeting what is in the way.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    // The body's placement in the world (its object's transform follows after each step).
    Vec3 position() const;
    Quat rotation() const;
    bool isSleeping() const;
    void wakeUp();

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine
