#pragma once
// What the physics world reports: contacts between solid colliders, trigger entries, ray hits.
#include <array>

#include "engine/math/types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};     // from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
};

// One new touching pair, as seen from one of its two colliders. The pointers stay valid
// during the callback only.
struct Contact {
    static constexpr int kMaxPoints = 4;

    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    GameObject* otherObject = nullptr;  // the other collider's object
    Rigidbody* otherBody = nullptr;     // null when the other collider is static
    // Normal impulse this contact gave the OTHER body during the step: it points from this
    // collider into the other one (a bullet hitting a wall reports, on the bullet, an impulse
    // pointing into the wall; on the wall, one pointing back along the bullet's path).
    Vec3 impulse{0.0f};
    std::array<ContactPoint, kMaxPoints> points{};
    int pointCount = 0;
};

struct RaycastHit {
    float distance = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Collider* collider = nullptr;
};

// Implemented by components that want physics callbacks. Both are delivered to every
// listener on the collider's object and on its rigid body's object, inside the physics step.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onContactBegin(const Contact&) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
};

}  // namespace engine
