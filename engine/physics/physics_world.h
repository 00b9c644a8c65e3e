#pragma once
// The physics world of a scene: a Bullet discrete dynamics world stepped once per physics
// step by exactly the step time, so the same inputs give the same motion.
//
//     PhysicsWorld world;
//     scene.addSystem(world);
//     scene.setService<PhysicsWorld>(&world);   // components find it here when enabled
//
// Each step: objects asked to be destroyed leave the world, hand-moved transforms are pushed
// to their bodies, the simulation runs, bodies write their placement back to their
// transforms, then contact and trigger callbacks run for the pairs that began touching.
// Automatic synchronisation also pushes hand-moved transforms before every query; with it
// off, queries see them after syncTransforms() or the next step.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/scene_system.h"
#include "engine/math/types.h"
#include "engine/physics/contact.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds the world to the scene as a system and a service.
    void attach(Scene& scene);

    void physicsStep(Scene& scene, float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    bool autoSyncTransforms() const { return autoSync_; }
    void setAutoSyncTransforms(bool on) { autoSync_ = on; }
    // Pushes transforms moved by hand (and removes destroyed objects) now.
    void syncTransforms();

    // The nearest hit along the ray on the layers of `layerMask`.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& out, bool hitTriggers = false);
    // Colliders on the layers of `layerMask` overlapping the sphere, each once, at most
    // buffer.size() of them. Returns how many were written.
    size_t overlapSphere(Vec3 center, float radius, uint32_t layerMask, std::span<Collider*> buffer,
                         bool hitTriggers = false);

    size_t bodyCount() const;
    size_t colliderCount() const;

    // Called by the components.
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    Rigidbody* bodyOf(const Collider& collider) const;
    void applySettings(Rigidbody& body);
    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, Vec3 v);
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, Vec3 w);
    void addImpulse(Rigidbody& body, Vec3 impulse);
    void addForce(Rigidbody& body, Vec3 force);
    void movePosition(Rigidbody& body, Vec3 position);
    void moveRotation(Rigidbody& body, Quat rotation);
    Vec3 position(const Rigidbody& body) const;
    Quat rotation(const Rigidbody& body) const;
    bool isSleeping(const Rigidbody& body) const;
    void wakeUp(Rigidbody& body);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool autoSync_ = true;
};

void registerPhysicsTypes();

}  // namespace engine
