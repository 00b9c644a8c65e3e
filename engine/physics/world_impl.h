#pragma once
// Inside of the physics world, shared by its source files. Not part of the public API.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/slot_map.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/swept_world.h"

namespace engine {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

enum class ObjectKind { Body, Static, Trigger };

// One collider's shape.
struct ColliderRec {
    Collider* collider = nullptr;
    uint32_t id = 0;  // never reused, keys contact pairs
    // Mesh data first: the shape refers to it and must go before it.
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;
    ShapeDesc desc;
    Vec3 scale{1.0f};
    uint64_t scaleVersion = ~uint64_t(0);
    uint64_t version = ~uint64_t(0);  // its transform when last pushed (compound children)
    int owner = -1;                   // object slot
    int childIndex = -1;              // in the owner's compound
};

// One Bullet collision object: a rigid body with its solid colliders, a static collider, or
// a trigger (alone, or following a body).
struct ObjectRec {
    ObjectKind kind = ObjectKind::Static;
    Rigidbody* body = nullptr;
    int collider = -1;             // static and trigger objects: their collider
    int follow = -1;               // trigger objects: the body they move with
    GameObject* object = nullptr;  // whose transform this object mirrors
    std::unique_ptr<btRigidBody> bt;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> colliders;  // bodies: solid colliders, in compound order
    RigidbodySettings applied;
    uint64_t version = ~uint64_t(0);
    int layer = 0;
    bool dirty = true;  // shape to rebuild; out of the Bullet world until then
    bool inWorld = false;
    bool moveRequested = false;
    bool rotateRequested = false;
    bool moved = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1, 0, 0, 0};
};

// Which Bullet objects may meet: the layer matrix, never parts of the same body, and
// static or kinematic solids never among themselves.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PairSample {
    uint64_t key = 0;
    int colliderA = -1;  // the lower id
    int colliderB = -1;
    bool touching = false;
    Vec3 impulseOnA{0.0f};
    std::array<ContactPoint, Contact::kMaxPoints> points{};  // normals from B towards A
    int pointCount = 0;
};

struct BeginEvent {
    Handle colliderA, colliderB;
    Handle bodyA, bodyB;
    bool trigger = false;
    Vec3 impulseOnA{0.0f};
    std::array<ContactPoint, Contact::kMaxPoints> points{};
    int pointCount = 0;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape emptyShape;
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    // Slots are indices in these maps (-1: none), kept by components and Bullet objects.
    SlotMap<ColliderRec> colliders;
    SlotMap<ObjectRec> objects;
    // Bullet objects and collider lists of released objects, reused by the next ones.
    std::vector<std::unique_ptr<btRigidBody>> spareBodies;
    std::vector<std::vector<int>> spareColliderLists;
    std::vector<int> scratch;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t nextColliderId = 1;
    bool structureDirty = false;
    bool aabbsStale = false;

    std::vector<PairSample> samples;
    std::vector<uint64_t> active, nextActive;
    std::vector<BeginEvent> begins;

    // registration (physics_world.cpp)
    int newCollider(Collider& c);
    int newObject(ObjectKind kind);
    void releaseObject(int slot);
    int findBodySlot(const GameObject& object) const;
    // Appends the slots of the world's colliders on `object` and its descendants.
    void collidersBelow(const GameObject& object, std::vector<int>& out) const;
    void attachCollider(int cs);
    void detachCollider(int cs);
    void removeColliderNow(Collider& c);
    void removeBodyNow(Rigidbody& rb);
    void markDirty(int slot);
    void flushStructure();
    void rebuild(int slot);
    void addToWorld(int slot);
    void applySettings(int slot, bool force);
    void refreshFilter(int slot);
    void filterOf(const ObjectRec& rec, int& group, int& mask) const;
    GameObject& layerObject(const ObjectRec& rec) const;

    // per step (physics_world.cpp)
    void purgeDestroyed();
    void refreshChanges();
    void sync();
    void applyMoves();
    void writeBack();
    void followBodies();
    void prepareQueries();

    // contacts (contacts.cpp)
    int colliderOf(int objectSlot, int childIndex, const btVector3& worldPoint) const;
    void collectContacts();
    void dispatchContacts();

    bool isMobile(const ObjectRec& r) const;
    bool isDynamic(const ObjectRec& r) const;
};

// Shapes (shapes.cpp).
void buildShape(ColliderRec& rec, int slot);
btTransform colliderPose(const Collider& c);
btTransform objectPose(const GameObject& o);
float smallestHalfExtent(const btCollisionShape& shape);
// A dead end for callbacks: destroyed, or its object asked to be destroyed.
bool isGone(const Component* c);

}  // namespace engine
