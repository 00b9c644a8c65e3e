// Ray casts and sphere overlaps against the world.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/world_impl.h"

namespace engine {
namespace {

// Whether an object can answer a query at all.
bool queryable(const PhysicsWorld::Impl& m, const btCollisionObject* o, bool hitTriggers) {
    // A Bullet object's user index is the slot of its record. A negative or freed slot has no
    // record to read, so the object is passed over before the table is indexed.
    const int slot = o->getUserIndex();
    if (slot < 0 || !m.objects.live(size_t(slot))) return false;
    const ObjectRec& r = m.objects[size_t(slot)];
    if (r.kind == ObjectKind::Trigger && !hitTriggers) return false;
    // Read straight from the component's field, so switching detectCollisions off hides the body
    // from the very next query.
    if (r.kind == ObjectKind::Body && !r.body->detectCollisions) return false;
    return !r.object->isPendingDestroy();
}

// Tests one bit per layer: a collider on layer 3 passes a mask of 8 (binary 1000) but not one of
// 4. The layer has to lie in 0 to 31 for the shift to be defined.
bool onMask(const Collider& c, uint32_t mask) {
    return !isGone(&c) && ((mask >> c.gameObject().layer()) & 1u) != 0;
}

struct NearestRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* m = nullptr;
    uint32_t layerMask = 0;
    bool hitTriggers = false;
    int collider = -1;
    btVector3 normal{0, 0, 0};

    // Replaces Bullet's own group and mask test. Layers wait for addSingleResult, since the
    // colliders of one body can sit on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryable(*m, static_cast<btCollisionObject*>(proxy->m_clientObject), hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int slot = r.m_collisionObject->getUserIndex();
        const ObjectRec& rec = m->objects[size_t(slot)];
        // For a compound shape Bullet reports the child's index in m_triangleIndex. On other kinds
        // of object it could be a real mesh triangle, so child stays -1 there.
        int child = -1;
        if (rec.kind == ObjectKind::Body && r.m_localShapeInfo)
            child = r.m_localShapeInfo->m_triangleIndex;
        const int cs = m->colliderOf(slot, child, btVector3(0, 0, 0));
        // Leaving the fraction as it was lets the ray go on through a rejected collider: one off
        // the mask at 0.3 does not hide an accepted one at 0.6.
        if (cs < 0 || !onMask(*m->colliders[size_t(cs)].collider, layerMask))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = cs;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Bullet reports contact points, not objects, so one collider may arrive several times and has to
// be filtered down to a single entry.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* m = nullptr;
    const btCollisionObject* query = nullptr;
    uint32_t layerMask = 0;
    bool hitTriggers = false;
    std::span<Collider*> out;
    size_t count = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < out.size() &&
               queryable(*m, static_cast<btCollisionObject*>(proxy->m_clientObject), hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces, not an overlap.
        if (cp.getDistance() > 0 || count == out.size()) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        // buildShape stores the collider's slot in the shape. When the shape has none, the
        // object's record can name the collider, except for a body, which may own several.
        int cs = other->getCollisionShape()->getUserIndex();
        const int slot = other->getCollisionObject()->getUserIndex();
        if (cs < 0 && m->objects[size_t(slot)].kind != ObjectKind::Body)
            cs = m->objects[size_t(slot)].collider;
        if (cs < 0) return 0;
        Collider* c = m->colliders[size_t(cs)].collider;
        if (!onMask(*c, layerMask)) return 0;
        if (std::find(out.begin(), out.begin() + long(count), c) != out.begin() + long(count))
            return 0;
        out[count++] = c;
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& out, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // On a false return `out` is left untouched.
    if (!(length > 0) || !(maxDistance > 0)) return false;
    if (autoSync_) syncTransforms();
    Impl& m = *impl_;
    m.prepareQueries();
    const Vec3 dir = direction / length;
    // The cap keeps the end point finite when the caller passes infinity as the distance.
    const float distance = std::min(maxDistance, 1e6f);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    NearestRay cb;
    cb.m = &m;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    m.world.rayTest(from, to, cb);
    if (cb.collider < 0) return false;
    // The fraction is a share of the capped length: 0.2 along a ray of 50 is a distance of 10.
    out.distance = cb.m_closestHitFraction * distance;
    out.point = origin + dir * out.distance;
    out.normal = glm::normalize(toVec(cb.normal));
    out.collider = m.colliders[size_t(cb.collider)].collider;
    return true;
}

size_t PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                   std::span<Collider*> buffer, bool hitTriggers) {
    if (buffer.empty() || !(radius > 0)) return 0;
    if (autoSync_) syncTransforms();
    Impl& m = *impl_;
    m.prepareQueries();
    // One sphere and one query object serve every call, resized and moved each time, so two
    // overlaps must not run at once.
    m.querySphere.setUnscaledRadius(radius);
    m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap cb;
    cb.m = &m;
    cb.query = &m.queryObject;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.out = buffer;
    m.world.contactTest(&m.queryObject, cb);
    return cb.count;
}

}  // namespace engine
