// Contact and trigger callbacks: touching pairs are read from Bullet's manifolds after the
// step into preallocated buffers, compared with the previous step's, and the pairs that
// began are delivered once each.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/world_impl.h"

namespace engine {
namespace {

// The child of a compound nearest to a point, for contacts that do not name their child.
int nearestChild(const btCompoundShape& compound, const btTransform& pose, const btVector3& p) {
    // Clamping p into a child's world box gives the point of the box closest to p, and the squared
    // distance between the two ranks the children. With a box from 0 to 1 on x, and p at x = 3 but
    // within the box on y and z, the distance is 4. On a tie, such as p inside two boxes, the
    // earlier child stays. The caller rules out an empty compound, for which this would return 0.
    int best = 0;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(pose * compound.getChildTransform(i), lo, hi);
        const btVector3 clamped(std::clamp(p.x(), lo.x(), hi.x()),
                                std::clamp(p.y(), lo.y(), hi.y()),
                                std::clamp(p.z(), lo.z(), hi.z()));
        const btScalar d = (clamped - p).length2();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool liveComponent(Handle h) {
    auto* c = static_cast<Component*>(handles::resolve(h));
    return c && !isGone(c);
}

// Calls `call` on every live listener of `object`; stops when `self` is gone.
template <class F>
void notify(GameObject& object, Handle objectHandle, Handle self, Handle other, F&& call) {
    // Goes by index and reads the size again each turn, because a listener may add components and
    // so invalidate iterators.
    for (size_t k = 0; k < object.components().size(); ++k) {
        Component* comp = object.components()[k].get();
        if (isGone(comp) || !comp->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<ContactListener*>(comp);
        if (!listener) continue;
        call(*listener);
        // The callback may have destroyed the object or either collider, so the handles are
        // checked before the loop touches the object again or passes the colliders to another
        // listener.
        if (!handles::resolve(objectHandle) || !liveComponent(self) || !liveComponent(other))
            return;
    }
}

void deliver(const BeginEvent& e, bool sideA) {
    const Handle selfH = sideA ? e.colliderA : e.colliderB;
    const Handle otherH = sideA ? e.colliderB : e.colliderA;
    if (!liveComponent(selfH) || !liveComponent(otherH)) return;
    auto* self = static_cast<Collider*>(handles::resolve(selfH));
    auto* other = static_cast<Collider*>(handles::resolve(otherH));
    auto* body = static_cast<Rigidbody*>(handles::resolve(sideA ? e.bodyA : e.bodyB));
    auto* otherBody = static_cast<Rigidbody*>(handles::resolve(sideA ? e.bodyB : e.bodyA));

    Contact contact;
    contact.thisCollider = self;
    contact.otherCollider = other;
    contact.otherObject = &other->gameObject();
    contact.otherBody = otherBody;
    // impulseOnA is the push on collider A, while Contact reports the push on the other one: if A
    // received (0, 5, 0), A's listeners read (0, -5, 0) and B's read (0, 5, 0).
    contact.impulse = sideA ? -e.impulseOnA : e.impulseOnA;
    contact.pointCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        contact.points[size_t(i)] = e.points[size_t(i)];
        // The stored normals point from B towards A, which is A's view already; B needs them
        // reversed.
        if (!sideA) contact.points[size_t(i)].normal = -e.points[size_t(i)].normal;
    }

    GameObject* objects[2] = {&self->gameObject(), body ? &body->gameObject() : nullptr};
    // A collider on the same object as its body would otherwise be told twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* o : objects) {
        if (!o || !liveComponent(selfH) || !liveComponent(otherH)) return;
        const Handle oh = o->handle();
        if (e.trigger) {
            notify(*o, oh, selfH, otherH, [&](ContactListener& l) { l.onTriggerEnter(*other); });
        } else {
            notify(*o, oh, selfH, otherH, [&](ContactListener& l) { l.onContactBegin(contact); });
        }
    }
}

}  // namespace

// Gives the slot of the collider behind a contact, or -1 if there is none. Triggers and static
// objects stand for a single collider; a body is resolved through the user index of its shape, or
// of the compound child that was hit.
int PhysicsWorld::Impl::colliderOf(int objectSlot, int childIndex, const btVector3& point) const {
    if (!objects.live(size_t(objectSlot))) return -1;
    const ObjectRec& rec = objects[size_t(objectSlot)];
    if (rec.kind != ObjectKind::Body) return rec.collider;
    const btCollisionShape* shape = rec.bt->getCollisionShape();
    if (rec.compound && shape == rec.compound.get()) {
        const int n = rec.compound->getNumChildShapes();
        if (n == 0) return -1;
        // An index outside the children does not say which one was hit, so the contact point
        // decides.
        if (childIndex < 0 || childIndex >= n)
            childIndex = nearestChild(*rec.compound, rec.bt->getWorldTransform(), point);
        return rec.compound->getChildShape(childIndex)->getUserIndex();
    }
    return shape->getUserIndex();
}

void PhysicsWorld::Impl::collectContacts() {
    samples.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet can keep a manifold while two bounding boxes overlap, even with no contact points
        // in it.
        if (n == 0) continue;
        const int s0 = m->getBody0()->getUserIndex();
        const int s1 = m->getBody1()->getUserIndex();
        if (s0 < 0 || s1 < 0) continue;
        // The first point decides which two colliders the whole manifold is counted for.
        const btManifoldPoint& first = m->getContactPoint(0);
        int c0 = colliderOf(s0, first.m_index0, first.getPositionWorldOnA());
        int c1 = colliderOf(s1, first.m_index1, first.getPositionWorldOnB());
        if (c0 < 0 || c1 < 0 || c0 == c1) continue;
        PairSample s;
        for (int k = 0; k < n && k < Contact::kMaxPoints; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // A swept contact can push the bodies while its distance is still positive, so an
            // applied impulse counts as touching too.
            if (p.getDistance() <= 0 || p.getAppliedImpulse() > 0) s.touching = true;
            // m_normalWorldOnB points from B to A, so this sums the push on A, which at this stage
            // is the manifold's body 0.
            s.impulseOnA += toVec(p.m_normalWorldOnB * p.getAppliedImpulse());
            ContactPoint& cp = s.points[size_t(s.pointCount++)];
            cp.point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = toVec(p.m_normalWorldOnB);
            cp.separation = p.getDistance();
        }
        // The lower id becomes A whichever way round Bullet holds the pair, so a pair has one key:
        // ids 7 and 3 give 3 in the high 32 bits and 7 in the low ones. The impulse and the
        // normals are relative to A and turn round with the swap.
        if (colliders[size_t(c0)].id > colliders[size_t(c1)].id) {
            std::swap(c0, c1);
            s.impulseOnA = -s.impulseOnA;
            for (int k = 0; k < s.pointCount; ++k) s.points[size_t(k)].normal *= -1.0f;
        }
        s.colliderA = c0;
        s.colliderB = c1;
        s.key = (uint64_t(colliders[size_t(c0)].id) << 32) | colliders[size_t(c1)].id;
        samples.push_back(s);
    }
    std::sort(samples.begin(), samples.end(),
              [](const PairSample& a, const PairSample& b) { return a.key < b.key; });

    // Merge samples of one pair (a pair can have several manifolds, e.g. swept contacts).
    size_t out = 0;
    // Equal keys are neighbours after the sort, and out never passes i, so the merge works in
    // place. Impulses are summed over the merged manifolds, but points beyond kMaxPoints are
    // dropped.
    for (size_t i = 0; i < samples.size(); ++i) {
        if (out > 0 && samples[out - 1].key == samples[i].key) {
            PairSample& into = samples[out - 1];
            into.touching |= samples[i].touching;
            into.impulseOnA += samples[i].impulseOnA;
            for (int k = 0; k < samples[i].pointCount && into.pointCount < Contact::kMaxPoints; ++k)
                into.points[size_t(into.pointCount++)] = samples[i].points[size_t(k)];
        } else {
            samples[out++] = samples[i];
        }
    }
    samples.resize(out);

    // A pair begins when it first touches, and ends once Bullet has no contact left for it,
    // so resting contacts that flicker around zero distance do not begin again.
    begins.clear();
    nextActive.clear();
    for (const PairSample& s : samples) {
        // The search needs active in key order, which holds because it was filled from sorted
        // samples.
        const bool was = std::binary_search(active.begin(), active.end(), s.key);
        if (!s.touching && !was) continue;
        nextActive.push_back(s.key);
        if (was) continue;
        const ColliderRec& a = colliders[size_t(s.colliderA)];
        const ColliderRec& b = colliders[size_t(s.colliderB)];
        BeginEvent e;
        // Handles instead of pointers, since the callback of an earlier event may destroy these
        // components before this one is delivered.
        e.colliderA = a.collider->handle();
        e.colliderB = b.collider->handle();
        const ObjectRec& oa = objects[size_t(a.owner)];
        const ObjectRec& ob = objects[size_t(b.owner)];
        // A trigger that follows a body reports that body as its own.
        const int bodyA = oa.kind == ObjectKind::Body ? a.owner : oa.follow;
        const int bodyB = ob.kind == ObjectKind::Body ? b.owner : ob.follow;
        if (bodyA >= 0) e.bodyA = objects[size_t(bodyA)].body->handle();
        if (bodyB >= 0) e.bodyB = objects[size_t(bodyB)].body->handle();
        e.trigger = oa.kind == ObjectKind::Trigger || ob.kind == ObjectKind::Trigger;
        e.impulseOnA = s.impulseOnA;
        e.points = s.points;
        e.pointCount = s.pointCount;
        begins.push_back(e);
    }
    // Pairs without a sample in this step drop out here and can begin again later. Swapping keeps
    // the memory of both buffers.
    active.swap(nextActive);
}

void PhysicsWorld::Impl::dispatchContacts() {
    // Callbacks may destroy, move or disable anything: every delivery checks again.
    for (size_t i = 0; i < begins.size(); ++i) {
        // A copy, so the event stays whole for both deliveries whatever a callback does to the
        // list.
        const BeginEvent e = begins[i];
        deliver(e, true);
        deliver(e, false);
    }
    begins.clear();
}

}  // namespace engine
