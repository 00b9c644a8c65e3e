/*
 * Takes over two stages of Bullet's step so that all fast bodies share one set of sweep
 * candidates. In both, planMoves predicts where each active body goes, marks the moves to sweep
 * and makes sure the candidates cover them; nearestHit then casts a sphere along each marked move.
 * The stage before the solver turns hits into contacts ahead, and the stage after it moves the
 * bodies, stopping them at the surface. The second reuses the first's candidates where it can, so
 * moves_, candidates_ and gathered_ depend on that order.
 */
#include "engine/physics/swept_world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {
namespace {

// Objects that moved since the broadphase last placed them (a step ago at most) are still
// found when they lie this close outside the region of the sweeps.
constexpr btScalar kRegionMargin = 1.0f;

// The nearest surface along one body's sweep that the body may meet and moves into.
struct NearestSurface : btCollisionWorld::ClosestConvexResultCallback {
    NearestSurface(btCollisionObject& body, const btTransform& from, const btTransform& to,
                   const btOverlapFilterCallback* pairFilter, btDispatcher& pairDispatcher,
                   btScalar allowed)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          self(&body),
          filter(pairFilter),
          dispatcher(&pairDispatcher),
          allowedPenetration(allowed) {
        // The sweep filters as the body itself does in the broadphase, so the body must already
        // have its broadphase handle.
        m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The body lies inside the region it was gathered for, so it can turn up among its own
        // candidates.
        if (other == self || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (filter && !filter->needBroadphaseCollision(proxy, self->getBroadphaseHandle()))
            return false;
        return dispatcher->needsCollision(self, other) && dispatcher->needsResponse(self, other);
    }

    // The normal's dot product with the whole move is negative when heading into the surface.
    // Moving 0.5 straight in gives -0.5, which counts if the allowed penetration is under 0.5;
    // sliding along gives 0 and is ignored. Returning 1 leaves the closest hit unchanged.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        if (!r.m_hitCollisionObject->hasContactResponse()) return 1;
        // A surface the body leaves, or only grazes, does not stop it.
        if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(r, inWorld);
    }

    btCollisionObject* self;
    const btOverlapFilterCallback* filter;
    btDispatcher* dispatcher;
    btScalar allowedPenetration;
};

}  // namespace

SweptWorld::SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    moves_.reserve(1024);
    m_predictiveManifolds.reserve(256);
}

// Covers the sphere's whole path: from 0 to 5 with radius 0.5, the box runs from -0.5 to 5.5 on
// that axis.
SweepBox SweptWorld::sweepBox(const Sweep& s) const {
    const btVector3& from = s.body->getWorldTransform().getOrigin();
    const btVector3& to = s.to.getOrigin();
    const btScalar r = s.body->getCcdSweptSphereRadius();
    const btVector3 radius(r, r, r);
    SweepBox box;
    box.lo = from;
    box.lo.setMin(to);
    box.hi = from;
    box.hi.setMax(to);
    box.lo -= radius;
    box.hi += radius;
    return box;
}

// Fills moves_ with every active dynamic body, swept or not, and returns whether any needs a
// sweep. Only then are the candidates sure to fit.
bool SweptWorld::planMoves(btScalar dt) {
    moves_.clear();
    const bool continuous = getDispatchInfo().m_useContinuous;
    SweepBox region;
    int groups = 0, masks = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Undoes the 0 left by a step in which the body was stopped at a surface.
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        Sweep s;
        s.body = body;
        body->predictIntegratedTransform(dt, s.to);
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        const btScalar motion =
            (s.to.getOrigin() - body->getWorldTransform().getOrigin()).length2();
        // Both sides are squared: with a threshold of 0.5, stored as 0.25, a move of 0.6 gives
        // 0.36 and is swept. A threshold of 0 turns sweeping off for the body.
        s.swept = continuous && threshold > 0 && threshold < motion &&
                  body->getCollisionShape()->isConvex();
        if (s.swept) {
            region.merge(sweepBox(s));
            groups |= body->getBroadphaseHandle()->m_collisionFilterGroup;
            masks |= body->getBroadphaseHandle()->m_collisionFilterMask;
        }
        moves_.push_back(s);
    }
    if (region.empty()) return false;
    if (gathered_ && candidates_.covers(region, groups, masks)) return true;
    if (gathered_) {
        // The solver sped a body up beyond the first gathering: gather again, for both.
        region.merge(candidates_.region());
        groups |= candidates_.groups();
        masks |= candidates_.masks();
    }
    // Added after the coverage test, so sweeps that grow by less than this after the solver still
    // fit the first gathering.
    const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
    region.lo -= margin;
    region.hi += margin;
    candidates_.gather(*getBroadphase(), region, groups, masks);
    gathered_ = true;
    return true;
}

// Casts a sphere of the body's swept radius in place of its real shape. Each nearer hit lowers the
// closest fraction, so the order of the candidates does not decide the distance found.
SweptWorld::Hit SweptWorld::nearestHit(const Sweep& s) const {
    btRigidBody& body = *s.body;
    const btTransform& from = body.getWorldTransform();
    // The sweep moves without turning.
    btTransform to = s.to;
    to.setBasis(from.getBasis());
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
    NearestSurface surface(
        body, from, to,
        m_broadphasePairCache->getOverlappingPairCache()->getOverlapFilterCallback(),
        *m_dispatcher1, allowed);
    candidates_.forEachOverlapping(sweepBox(s), [&](btCollisionObject& other) {
        if (surface.m_closestHitFraction == 0) return;  // stopped where it stands
        if (!surface.needsCollision(other.getBroadphaseHandle())) return;
        // The cast itself allows no penetration; the callback forgives the slight ones.
        objectQuerySingle(&sphere, from, to, &other, other.getCollisionShape(),
                          other.getWorldTransform(), surface, 0);
    });
    Hit hit;
    if (surface.hasHit()) {
        hit.fraction = surface.m_closestHitFraction;
        hit.normal = surface.m_hitNormalWorld;
        hit.object = surface.m_hitCollisionObject;
    }
    return hit;
}

// The manifolds belong to the dispatcher and must go back to it before the list forgets them.
void SweptWorld::releasePredictive() {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);  // keeps its room for the next step
}

void SweptWorld::addPredictiveContact(const Sweep& s, const Hit& hit) {
    btRigidBody& body = *s.body;
    const btCollisionObject* other = hit.object;
    const btVector3& from = body.getWorldTransform().getOrigin();
    const btVector3 travel = (s.to.getOrigin() - from) * hit.fraction;
    const btVector3 pointB = from + travel;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, other);
    m_predictiveManifolds.push_back(manifold);
    // Point A is the body's own origin and point B is kept in the other object's space. The last
    // value is the gap along the normal: falling 4 with a hit at 0.5 onto a level floor gives 2,
    // the distance the solver may still let the body close.
    const btManifoldPoint point(btVector3(0, 0, 0), other->getWorldTransform().inverse() * pointB,
                                hit.normal, travel.dot(-hit.normal));
    // The flag marks the point as predictive, since its gap may exceed what Bullet accepts for an
    // ordinary contact. The changes below go to the manifold's stored copy.
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    // A contact ahead only keeps the body from passing the surface: it gives no bounce.
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, other);
    added.m_positionWorldOnA = from;
    added.m_positionWorldOnB = pointB;
}

void SweptWorld::createPredictiveContacts(btScalar dt) {
    releasePredictive();
    gathered_ = false;  // a new step
    if (!planMoves(dt)) return;
    for (const Sweep& s : moves_) {
        if (!s.swept) continue;
        const Hit hit = nearestHit(s);
        if (hit.object && hit.fraction < 1) addPredictiveContact(s, hit);
    }
}

void SweptWorld::integrateTransforms(btScalar dt) {
    // The solver has changed the velocities, so the earlier targets are out of date. The result is
    // not needed: when it is false no move is marked as swept, yet all still have to be carried
    // out.
    planMoves(dt);
    // Bodies move one by one, so a later sweep is cast against the new placement of those already
    // moved.
    for (const Sweep& s : moves_) {
        btRigidBody& body = *s.body;
        if (s.swept) {
            const Hit hit = nearestHit(s);
            if (hit.object && hit.fraction < 1) {
                // Only as far as the surface.
                body.setHitFraction(hit.fraction);
                // Predicting over the shortened time also cuts the turn: a hit at 0.25 in a step
                // of 0.02 moves and rotates the body for 0.005.
                btTransform clamped;
                body.predictIntegratedTransform(dt * hit.fraction, clamped);
                body.setHitFraction(0);
                body.proceedToTransform(clamped);
                continue;
            }
        }
        body.proceedToTransform(s.to);
    }
}

}  // namespace engine
