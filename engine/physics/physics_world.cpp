/*
 * Mirrors rigid bodies and colliders into a Bullet world, steps it and writes the results back to
 * the transforms. Solid, non-mesh colliders join the shape of the nearest body at or above them;
 * the others get a Bullet object of their own, and non-mesh triggers follow that body. Structural
 * edits take the affected object out of Bullet and mark it dirty until flushStructure rebuilds it,
 * so the order inside syncTransforms matters. Poses are stored with the transform version they
 * match, which is how the world tells a move made by hand from its own writes.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/world_impl.h"

namespace engine {

// ---- filter

bool PhysicsWorld::Impl::isMobile(const ObjectRec& r) const {
    // A trigger that follows a body moves with it, though the trigger is not a body itself.
    return r.kind == ObjectKind::Body || r.follow >= 0;
}

bool PhysicsWorld::Impl::isDynamic(const ObjectRec& r) const {
    return r.kind == ObjectKind::Body && !r.applied.isKinematic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both layers must accept each other; permission from one side is not enough.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const int ia = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex();
    const int ib = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex();
    // A negative index marks an object without a slot. There is no record to look at, so the layer
    // test alone decides.
    if (ia < 0 || ib < 0) return true;
    const ObjectRec& ra = impl->objects[size_t(ia)];
    const ObjectRec& rb = impl->objects[size_t(ib)];
    // The root is the body an object belongs to: its own slot for a body, follow for a trigger.
    // Equal roots keep a body from meeting its own triggers, and those triggers from meeting each
    // other.
    const int rootA = ra.kind == ObjectKind::Body ? ia : ra.follow;
    const int rootB = rb.kind == ObjectKind::Body ? ib : rb.follow;
    if (rootA >= 0 && rootA == rootB) return false;
    if (!impl->isMobile(ra) && !impl->isMobile(rb)) return false;
    const bool trigger = ra.kind == ObjectKind::Trigger || rb.kind == ObjectKind::Trigger;
    // Without a trigger, one side must be dynamic: two kinematic bodies, or a kinematic body and a
    // static collider, make no pair, since neither would react.
    return trigger || impl->isDynamic(ra) || impl->isDynamic(rb);
}

// ---- construction

PhysicsWorld::Impl::Impl() {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
    world.getDispatchInfo().m_useContinuous = true;
    queryObject.setCollisionShape(&querySphere);
    colliders.reserve(1024);
    objects.reserve(1024);
    scratch.reserve(256);
    samples.reserve(2048);
    active.reserve(2048);
    nextActive.reserve(2048);
    begins.reserve(512);
}

PhysicsWorld::Impl::~Impl() {
    // Components can outlive the world. Clearing their back pointers makes a later
    // Collider::onDisable do nothing instead of calling into a destroyed world.
    objects.forEach([&](uint32_t, ObjectRec& r) {
        if (r.inWorld) world.removeRigidBody(r.bt.get());
        if (r.body) {
            r.body->world_ = nullptr;
            r.body->slot_ = -1;
        }
    });
    colliders.forEach([](uint32_t, ColliderRec& c) {
        c.collider->world_ = nullptr;
        c.collider->slot_ = -1;
    });
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Colliders look the world up as a scene service when they are enabled, so one enabled before this
// call finds nothing to join.
void PhysicsWorld::attach(Scene& scene) {
    scene.addSystem(*this);
    scene.setService<PhysicsWorld>(this);
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    // The bodies carry BT_DISABLE_WORLD_GRAVITY, so Bullet does not hand them the new value. They
    // get it through applySettings, forced because their own settings have not changed.
    impl_->objects.forEach([&](uint32_t i, const ObjectRec& r) {
        if (r.kind == ObjectKind::Body) impl_->applySettings(int(i), true);
    });
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    impl_->objects.forEach([&](uint32_t, const ObjectRec& r) { n += r.kind == ObjectKind::Body; });
    return n;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// ---- slots

int PhysicsWorld::Impl::newCollider(Collider& c) {
    const int slot = int(colliders.insert(ColliderRec{}).index);
    ColliderRec& rec = colliders[size_t(slot)];
    rec.collider = &c;
    // Slots are used again but ids keep counting up, so a new collider in an old slot does not
    // inherit the contact pairs of the previous one.
    rec.id = nextColliderId++;
    return slot;
}

int PhysicsWorld::Impl::newObject(ObjectKind kind) {
    ObjectRec fresh;
    if (!spareColliderLists.empty()) {
        fresh.colliders = std::move(spareColliderLists.back());
        spareColliderLists.pop_back();
    }
    const int slot = int(objects.insert(std::move(fresh)).index);
    ObjectRec& rec = objects[size_t(slot)];
    rec.kind = kind;
    // Mass 0 and the empty shape are placeholders; rebuild supplies the real shape and, for a
    // dynamic body, the mass.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape);
    if (spareBodies.empty()) {
        rec.bt = std::make_unique<btRigidBody>(info);
    } else {
        // Rebuilt in place: as new, without going back to the heap.
        rec.bt = std::move(spareBodies.back());
        spareBodies.pop_back();
        rec.bt->~btRigidBody();
        new (rec.bt.get()) btRigidBody(info);
    }
    rec.bt->setUserIndex(slot);
    structureDirty = true;
    return slot;
}

// Does not touch the owner field of colliders that point here. The callers reset it, and must,
// because the slot can go to another object.
void PhysicsWorld::Impl::releaseObject(int slot) {
    ObjectRec& rec = objects[size_t(slot)];
    if (rec.inWorld) world.removeRigidBody(rec.bt.get());
    // Kept for the next object, so that pooled bodies switched off and on allocate nothing.
    spareBodies.push_back(std::move(rec.bt));
    rec.colliders.clear();
    spareColliderLists.push_back(std::move(rec.colliders));
    objects.erase(uint32_t(slot));
}

// Looks on the object itself first and then up through its parents, so the nearest registered body
// wins. Returns -1 when there is none.
int PhysicsWorld::Impl::findBodySlot(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            const auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
            if (rb && rb->slot_ >= 0 && objects[size_t(rb->slot_)].body == rb) return rb->slot_;
        }
    }
    return -1;
}

// Gathers the registered colliders of the whole subtree, including those under a nested body,
// which add(Rigidbody&) sorts out afterwards.
void PhysicsWorld::Impl::collidersBelow(const GameObject& object, std::vector<int>& out) const {
    for (const auto& comp : object.components()) {
        const auto* c = dynamic_cast<const Collider*>(comp.get());
        if (c && c->slot_ >= 0 && colliders.live(size_t(c->slot_)) &&
            colliders[size_t(c->slot_)].collider == c)
            out.push_back(c->slot_);
    }
    for (size_t i = 0; i < object.childCount(); ++i) collidersBelow(object.child(i), out);
}

GameObject& PhysicsWorld::Impl::layerObject(const ObjectRec& rec) const {
    if (rec.kind == ObjectKind::Body) return *rec.object;
    return colliders[size_t(rec.collider)].collider->gameObject();
}

// ---- structure

void PhysicsWorld::Impl::markDirty(int slot) {
    // The object leaves the Bullet world at once and not at the rebuild, because callers may
    // replace or free its shape right after this.
    ObjectRec& rec = objects[size_t(slot)];
    if (rec.inWorld) {
        world.removeRigidBody(rec.bt.get());
        rec.inWorld = false;
    }
    rec.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::attachCollider(int cs) {
    ColliderRec& c = colliders[size_t(cs)];
    // A mesh does not join a body, whatever is above it: a solid one becomes a static object, and
    // one used as a trigger follows nothing.
    const int body = c.desc.kind == ShapeKind::Mesh ? -1 : findBodySlot(c.collider->gameObject());
    if (body >= 0 && !c.desc.isTrigger) {
        c.owner = body;
        objects[size_t(body)].colliders.push_back(cs);
        markDirty(body);
        return;
    }
    // What is left gets an object of its own. For a trigger under a body, follow holds the body's
    // slot, which lets it move along without becoming part of the body's shape.
    const int slot = newObject(c.desc.isTrigger ? ObjectKind::Trigger : ObjectKind::Static);
    ObjectRec& rec = objects[size_t(slot)];
    rec.collider = cs;
    rec.follow = c.desc.isTrigger ? body : -1;
    rec.object = &c.collider->gameObject();
    rec.layer = rec.object->layer();
    c.owner = slot;
}

void PhysicsWorld::Impl::detachCollider(int cs) {
    ColliderRec& c = colliders[size_t(cs)];
    if (c.owner < 0) return;
    ObjectRec& owner = objects[size_t(c.owner)];
    if (owner.kind == ObjectKind::Body) {
        // Until the rebuild the siblings keep their old childIndex values. markDirty takes the
        // body out of the world, and sync skips it while it is out, so those values are not used
        // in between.
        markDirty(c.owner);
        owner.colliders.erase(std::find(owner.colliders.begin(), owner.colliders.end(), cs));
    } else {
        releaseObject(c.owner);
    }
    c.owner = -1;
    c.childIndex = -1;
}

void PhysicsWorld::Impl::flushStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    objects.forEach([&](uint32_t i, const ObjectRec& r) {
        if (r.dirty) rebuild(int(i));
    });
}

void PhysicsWorld::Impl::rebuild(int slot) {
    ObjectRec& rec = objects[size_t(slot)];
    btRigidBody& bt = *rec.bt;
    if (rec.kind == ObjectKind::Body) {
        // Keeps the previous compound alive until the Bullet body points at its new shape;
        // dropping it here would leave the body with a freed one for a while.
        std::unique_ptr<btCompoundShape> old = std::move(rec.compound);
        const btCollisionShape* shape = &emptyShape;
        const bool single = rec.colliders.size() == 1;
        const ColliderRec* first = single ? &colliders[size_t(rec.colliders[0])] : nullptr;
        // A lone collider sitting exactly at the body's origin can lend its shape directly. An
        // offset, a different object or a second collider calls for a compound, which places the
        // shapes relative to the body.
        if (single && &first->collider->gameObject() == rec.object &&
            first->collider->center == Vec3(0.0f)) {
            shape = first->shape.get();
        } else if (!rec.colliders.empty()) {
            rec.compound = std::make_unique<btCompoundShape>(false, int(rec.colliders.size()));
            const btTransform inv = objectPose(*rec.object).inverse();
            for (size_t k = 0; k < rec.colliders.size(); ++k) {
                ColliderRec& c = colliders[size_t(rec.colliders[k])];
                c.childIndex = int(k);
                c.version = c.collider->transform().version();
                rec.compound->addChildShape(inv * colliderPose(*c.collider), c.shape.get());
            }
            shape = rec.compound.get();
        }
        bt.setCollisionShape(const_cast<btCollisionShape*>(shape));
        old.reset();
        // A Bullet body has one friction and one restitution, so the first collider in the list
        // sets them for the whole body.
        if (!rec.colliders.empty()) {
            const Collider& c = *colliders[size_t(rec.colliders[0])].collider;
            bt.setFriction(c.friction);
            bt.setRestitution(c.bounciness);
        }
        // Inertia and sweep radius depend on the shape, so this comes after setCollisionShape. The
        // pose is not set here: sync picks up changes of the body's transform.
        applySettings(slot, true);
    } else {
        const ColliderRec& c = colliders[size_t(rec.collider)];
        bt.setCollisionShape(c.shape.get());
        bt.setFriction(c.collider->friction);
        bt.setRestitution(c.collider->bounciness);
        // A trigger that follows a body is kinematic, as it is moved from outside; other objects
        // here are static. CF_NO_CONTACT_RESPONSE lets a trigger report overlaps without pushing
        // anything.
        int flags = bt.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rec.kind == ObjectKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= rec.follow >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
        bt.setCollisionFlags(flags);
        const btTransform pose = colliderPose(*c.collider);
        bt.setWorldTransform(pose);
        bt.setInterpolationWorldTransform(pose);
        rec.version = c.collider->transform().version();
    }
    rec.dirty = false;
    addToWorld(slot);
}

void PhysicsWorld::Impl::filterOf(const ObjectRec& rec, int& group, int& mask) const {
    // One bit per layer: layer 3 gives group 8. A layer outside 0 to 31 is pulled to the nearest
    // end, which keeps the shift and the table index in range.
    const int layer = std::clamp(rec.layer, 0, 31);
    group = int(1u << layer);
    mask = int(layers().collisionMasks[size_t(layer)]);
    // With both at 0 the layer test in the pair filter fails against any other object.
    if (rec.kind == ObjectKind::Body && !rec.body->detectCollisions) group = mask = 0;
}

void PhysicsWorld::Impl::addToWorld(int slot) {
    ObjectRec& rec = objects[size_t(slot)];
    int group, mask;
    filterOf(rec, group, mask);
    world.addRigidBody(rec.bt.get(), group, mask);
    if (rec.kind == ObjectKind::Body) {
        // The world sets its own gravity on bodies it adds: keep the body's.
        rec.bt->setGravity(rec.applied.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
        if (rec.applied.isKinematic) rec.bt->setActivationState(DISABLE_DEACTIVATION);
    } else if (rec.follow >= 0) {
        rec.bt->setActivationState(DISABLE_DEACTIVATION);
    }
    rec.inWorld = true;
    aabbsStale = true;
}

void PhysicsWorld::Impl::applySettings(int slot, bool force) {
    ObjectRec& rec = objects[size_t(slot)];
    const RigidbodySettings& s = *rec.body;
    // Compares with the copy last handed to Bullet, so an unchanged body costs only this test.
    // Callers force it when something outside the settings has changed, such as the shape or the
    // world's gravity.
    if (!force && s == rec.applied) return;
    const bool refilter = rec.inWorld && (s.detectCollisions != rec.applied.detectCollisions ||
                                          s.isKinematic != rec.applied.isKinematic);
    const bool wasKinematic = rec.applied.isKinematic;
    rec.applied = s;
    btRigidBody& bt = *rec.bt;
    int flags = bt.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.isKinematic) {
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(0, btVector3(0, 0, 0));
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags);
        // Bullet takes mass 0 as immovable, so a dynamic body gets at least 1e-4. With the empty
        // shape the inertia stays zero, which Bullet reads as no rotation from torques.
        const float mass = std::max(s.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (bt.getCollisionShape() != &emptyShape)
            bt.getCollisionShape()->calculateLocalInertia(mass, inertia);
        bt.setMassProps(mass, inertia);
        bt.updateInertiaTensor();
        // DISABLE_DEACTIVATION is left over from being kinematic. The body may sleep again from
        // here on, and its interpolation pose restarts from where it is now.
        if (wasKinematic || bt.getActivationState() == DISABLE_DEACTIVATION) {
            bt.forceActivationState(ACTIVE_TAG);
            bt.setDeactivationTime(0);
            bt.setInterpolationWorldTransform(bt.getWorldTransform());
        }
    }
    // Keeps Bullet from applying the world's gravity to a body that has useGravity off. The
    // gravity force is computed from the mass, so the mass must be set before this.
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(s.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    bt.setDamping(std::clamp(s.drag, 0.0f, 1.0f), std::clamp(s.angularDrag, 0.0f, 1.0f));
    // A limit of zero or less stops rotation altogether, whatever the freeze flags say. A positive
    // limit is enforced in applyMoves.
    if (s.maxAngularVelocity <= 0) {
        bt.setAngularFactor(0);
        bt.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        bt.setAngularFactor(btVector3(s.freezeRotationX ? 0 : 1, s.freezeRotationY ? 0 : 1,
                                      s.freezeRotationZ ? 0 : 1));
    }
    if (s.continuousCollision && bt.getCollisionShape() != &emptyShape) {
        // Sweeping starts once a step moves the body further than its smallest half extent. With a
        // half extent of 0.1, a move of more than 0.1 is swept with a sphere of radius 0.09.
        const float r = smallestHalfExtent(*bt.getCollisionShape());
        bt.setCcdMotionThreshold(r);
        bt.setCcdSweptSphereRadius(r * 0.9f);
    } else {
        bt.setCcdMotionThreshold(0);
        bt.setCcdSweptSphereRadius(0);
    }
    if (rec.inWorld && s.isKinematic != wasKinematic) {
        // Bullet files a body under its kind when it is added (a kinematic body, of mass 0,
        // counts as static there): one that changes kind is added again, or a body woken from
        // kinematic would keep its velocity without ever moving.
        world.removeRigidBody(&bt);
        rec.inWorld = false;
        const btVector3 velocity = bt.getLinearVelocity();
        addToWorld(slot);
        bt.setLinearVelocity(velocity);
    } else if (refilter) {
        refreshFilter(slot);
    }
}

namespace {

// Drops the pairs of one proxy that the filter now refuses.
struct RefusedPairs : btOverlapCallback {
    btBroadphaseProxy* proxy;
    const btOverlapFilterCallback* filter;
    bool processOverlap(btBroadphasePair& pair) override {
        if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) return false;
        // Returning true tells the pair cache to remove the pair.
        return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
};

}  // namespace

void PhysicsWorld::Impl::refreshFilter(int slot) {
    ObjectRec& rec = objects[size_t(slot)];
    btBroadphaseProxy* proxy = rec.bt->getBroadphaseHandle();
    // An object that is out of the world gets its group and mask when addToWorld puts it back.
    if (!rec.inWorld || !proxy) return;
    int group, mask;
    filterOf(rec, group, mask);
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    RefusedPairs refused;
    refused.proxy = proxy;
    refused.filter = &filter;
    world.getPairCache()->processAllOverlappingPairs(&refused, &dispatcher);
    // Finds the pairs the new filter allows without waiting for the object to move.
    btVector3 lo, hi;
    rec.bt->getCollisionShape()->getAabb(rec.bt->getWorldTransform(), lo, hi);
    broadphase.setAabbForceUpdate(proxy, lo, hi, &dispatcher);
}

void PhysicsWorld::Impl::removeColliderNow(Collider& c) {
    const int cs = c.slot_;
    // Comes first so that the owner is out of the Bullet world before the shape is freed below.
    detachCollider(cs);
    ColliderRec& rec = colliders[size_t(cs)];
    rec.shape.reset();  // before the mesh data it refers to
    rec.meshArray.reset();
    colliders.erase(uint32_t(cs));
    c.world_ = nullptr;
    c.slot_ = -1;
}

void PhysicsWorld::Impl::removeBodyNow(Rigidbody& rb) {
    const int slot = rb.slot_;
    // Its colliders go to the next body up the hierarchy, or become static.
    scratch.clear();
    // Solid colliders are found by owner and triggers by the body they follow. Both need a new
    // home, since this slot may soon belong to another object.
    colliders.forEach([&](uint32_t i, const ColliderRec& c) {
        if (c.owner < 0) return;
        const ObjectRec& o = objects[size_t(c.owner)];
        if (c.owner == slot || (o.kind == ObjectKind::Trigger && o.follow == slot))
            scratch.push_back(int(i));
    });
    ObjectRec& rec = objects[size_t(slot)];
    // Saved so that add(Rigidbody&) can give the body its motion back when it is registered again.
    rb.pendingVelocity_ = toVec(rec.bt->getLinearVelocity());
    rb.pendingAngularVelocity_ = toVec(rec.bt->getAngularVelocity());
    for (int cs : scratch) {
        ColliderRec& c = colliders[size_t(cs)];
        // A trigger has an object of its own, which is released here and created anew by
        // attachCollider. The solid colliders only lose their place in the body's list.
        if (c.owner != slot) releaseObject(c.owner);
        c.owner = -1;
    }
    releaseObject(slot);
    rb.world_ = nullptr;
    rb.slot_ = -1;
    // Runs only after the slot is released and slot_ is -1, or findBodySlot would pick the removed
    // body again.
    for (size_t k = 0; k < scratch.size(); ++k) attachCollider(scratch[k]);
}

// ---- registration

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_ || collider.gameObject().isPendingDestroy()) return;
    Impl& m = *impl_;
    const int cs = m.newCollider(collider);
    ColliderRec& rec = m.colliders[size_t(cs)];
    collider.world_ = this;
    collider.slot_ = cs;
    // The description and the scale are kept as the state the shape belongs to, and refreshChanges
    // compares against them. attachCollider comes last because it reads the description to choose
    // an owner.
    rec.desc = collider.shapeDesc();
    rec.scale = glm::abs(collider.transform().lossyScale());
    rec.scaleVersion = collider.transform().version();
    buildShape(rec, cs);
    m.attachCollider(cs);
}

void PhysicsWorld::remove(Collider& collider) {
    if (collider.world_ != this) return;
    impl_->removeColliderNow(collider);
}

void PhysicsWorld::add(Rigidbody& body) {
    if (body.world_ || body.gameObject().isPendingDestroy()) return;
    Impl& m = *impl_;
    const int slot = m.newObject(ObjectKind::Body);
    ObjectRec& rec = m.objects[size_t(slot)];
    rec.body = &body;
    rec.object = &body.gameObject();
    rec.layer = rec.object->layer();
    body.world_ = this;
    body.slot_ = slot;
    const btTransform pose = objectPose(*rec.object);
    rec.bt->setWorldTransform(pose);
    rec.bt->setInterpolationWorldTransform(pose);
    rec.version = rec.object->transform().version();
    rec.bt->setLinearVelocity(toBt(body.pendingVelocity_));
    rec.bt->setAngularVelocity(toBt(body.pendingAngularVelocity_));
    // Colliders below it that now belong to it (static ones, or those of a body higher up),
    // in slot order: the order their shapes join the body's.
    m.scratch.clear();
    m.collidersBelow(body.gameObject(), m.scratch);
    std::sort(m.scratch.begin(), m.scratch.end());
    // Meshes drop out because attachCollider would not give them to a body, and colliders with a
    // nearer body keep that one. findBodySlot can return this slot only because slot_ and rec.body
    // are already set above.
    std::erase_if(m.scratch, [&](int cs) {
        const ColliderRec& c = m.colliders[size_t(cs)];
        return c.desc.kind == ShapeKind::Mesh || m.findBodySlot(c.collider->gameObject()) != slot;
    });
    for (size_t k = 0; k < m.scratch.size(); ++k) {
        m.detachCollider(m.scratch[k]);
        m.attachCollider(m.scratch[k]);
    }
    // Also covers a body without colliders, which nothing above has marked.
    m.markDirty(slot);
}

void PhysicsWorld::remove(Rigidbody& body) {
    if (body.world_ != this) return;
    impl_->removeBodyNow(body);
}

// For a trigger this is the body it follows. Static colliders and meshes have none and give null.
Rigidbody* PhysicsWorld::bodyOf(const Collider& collider) const {
    if (collider.world_ != this) return nullptr;
    const ColliderRec& c = impl_->colliders[size_t(collider.slot_)];
    if (c.owner < 0) return nullptr;
    const ObjectRec& o = impl_->objects[size_t(c.owner)];
    if (o.kind == ObjectKind::Body) return o.body;
    return o.follow >= 0 ? impl_->objects[size_t(o.follow)].body : nullptr;
}

// ---- the step

void PhysicsWorld::Impl::purgeDestroyed() {
    // Bodies go first: removing one hands its colliders on to another owner, and those on
    // destroyed objects are then removed by the second pass.
    objects.forEach([&](uint32_t, const ObjectRec& r) {
        if (r.kind == ObjectKind::Body && r.object->isPendingDestroy()) removeBodyNow(*r.body);
    });
    colliders.forEach([&](uint32_t, const ColliderRec& c) {
        if (c.collider->gameObject().isPendingDestroy()) removeColliderNow(*c.collider);
    });
}

void PhysicsWorld::Impl::refreshChanges() {
    colliders.forEach([&](uint32_t i, ColliderRec& c) {
        const Transform& t = c.collider->transform();
        bool rebuildShape = false;
        // The version check spares working out the world scale of transforms that have not
        // changed. Because of abs, mirroring an axis does not count as a new scale.
        if (t.version() != c.scaleVersion) {
            c.scaleVersion = t.version();
            const Vec3 s = glm::abs(t.lossyScale());
            rebuildShape = s != c.scale;
            c.scale = s;
        }
        const ShapeDesc d = c.collider->shapeDesc();
        if (!(d == c.desc)) {
            // isTrigger decides between joining a body and having an own object, so a change needs
            // a new owner. Detaching first takes the old shape out of the world before buildShape
            // replaces it.
            const bool reattach = d.isTrigger != c.desc.isTrigger;
            rebuildShape = true;
            c.desc = d;
            if (reattach) {
                detachCollider(int(i));
                buildShape(c, int(i));
                attachCollider(int(i));
                return;
            }
        }
        if (!rebuildShape) return;
        markDirty(c.owner);  // out of the Bullet world before its shape goes
        buildShape(c, int(i));
    });
    objects.forEach([&](uint32_t i, ObjectRec& r) {
        if (r.kind == ObjectKind::Body) applySettings(int(i), false);
        const int layer = layerObject(r).layer();
        if (layer != r.layer) {
            r.layer = layer;
            refreshFilter(int(i));
        }
    });
}

void PhysicsWorld::Impl::sync() {
    objects.forEach([&](uint32_t, ObjectRec& r) {
        if (!r.inWorld) return;
        if (r.kind == ObjectKind::Body) {
            const Transform& t = r.object->transform();
            if (t.version() != r.version) {
                const btTransform pose = objectPose(*r.object);
                r.version = t.version();
                r.bt->setWorldTransform(pose);
                // Setting both poses makes the move a jump. With the old interpolation pose left
                // in place, Bullet would work out a velocity for a kinematic body from the
                // difference.
                r.bt->setInterpolationWorldTransform(pose);
                r.bt->activate(true);
                r.moved = true;
                aabbsStale = true;
            }
            // Without a compound there are no child placements to update.
            if (!r.compound) return;
            bool changed = false;
            for (int cs : r.colliders) {
                ColliderRec& c = colliders[size_t(cs)];
                if (c.collider->transform().version() == c.version) continue;
                const btTransform local =
                    objectPose(*r.object).inverse() * colliderPose(*c.collider);
                c.version = c.collider->transform().version();
                // Passing false puts off the bounds, which recalculateLocalAabb then works out
                // once for all the children that changed.
                r.compound->updateChildTransform(c.childIndex, local, false);
                changed = true;
            }
            if (changed) {
                r.compound->recalculateLocalAabb();
                r.bt->activate(true);
                aabbsStale = true;
            }
        } else {
            const Collider& c = *colliders[size_t(r.collider)].collider;
            if (c.transform().version() == r.version) return;
            const btTransform pose = colliderPose(c);
            r.version = c.transform().version();
            r.bt->setWorldTransform(pose);
            r.bt->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(r.bt.get());
        }
    });
}

void PhysicsWorld::Impl::applyMoves() {
    objects.forEach([&](uint32_t, ObjectRec& r) {
        if (r.kind != ObjectKind::Body || !r.inWorld) return;
        btRigidBody& bt = *r.bt;
        if (r.moveRequested || r.rotateRequested) {
            btTransform t = bt.getWorldTransform();
            if (r.moveRequested) t.setOrigin(toBt(r.movePosition));
            if (r.rotateRequested) t.setRotation(toBt(r.moveRotation));
            r.moveRequested = r.rotateRequested = false;
            // A kinematic body keeps its previous placement as the start of the sweep: Bullet
            // gives it the velocity that takes it there, so it pushes what it meets.
            bt.setWorldTransform(t);
            if (!r.applied.isKinematic) bt.setInterpolationWorldTransform(t);
            bt.activate(true);
            r.moved = true;
        }
        // Shortens the velocity and keeps its axis: (0, 14, 0) with a limit of 7 is halved to (0,
        // 7, 0). Comparing squares avoids a root for bodies within the limit, and a zero velocity
        // never reaches the division.
        if (!r.applied.isKinematic && r.applied.maxAngularVelocity > 0) {
            const btVector3 w = bt.getAngularVelocity();
            const float max = r.applied.maxAngularVelocity;
            if (w.length2() > max * max) bt.setAngularVelocity(w * (max / w.length()));
        }
    });
}

void PhysicsWorld::Impl::writeBack() {
    objects.forEach([&](uint32_t, ObjectRec& r) {
        if (r.kind != ObjectKind::Body || !r.inWorld) return;
        // A kinematic body is written only when something moved it, a dynamic one also while
        // Bullet has it awake. A sleeping body that was not moved leaves its transform untouched.
        const bool moves = r.applied.isKinematic ? r.moved : r.bt->isActive() || r.moved;
        r.moved = false;
        if (!moves) return;
        const btTransform& t = r.bt->getWorldTransform();
        Transform& tr = r.object->transform();
        tr.setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()));
        // Read after the write, so that the next sync does not take this change for a move made by
        // hand.
        r.version = tr.version();
        for (int cs : r.colliders) {
            ColliderRec& c = colliders[size_t(cs)];
            const Transform& ct = c.collider->transform();
            if (&ct != &tr) c.version = ct.version();
        }
    });
}

void PhysicsWorld::Impl::followBodies() {
    objects.forEach([&](uint32_t, ObjectRec& r) {
        // Only triggers attached to a body pass this test. They run again after writeBack, because
        // the bodies may just have carried their transforms along.
        if (r.follow < 0 || !r.inWorld) return;
        const Collider& c = *colliders[size_t(r.collider)].collider;
        if (c.transform().version() == r.version) return;
        const btTransform pose = colliderPose(c);
        r.version = c.transform().version();
        r.bt->setWorldTransform(pose);
        r.bt->setInterpolationWorldTransform(pose);
        aabbsStale = true;
    });
}

void PhysicsWorld::Impl::prepareQueries() {
    // Moves and rebuilds mostly just set the flag, so several changes in a row cost one refresh of
    // the bounds here.
    if (!aabbsStale) return;
    aabbsStale = false;
    world.updateAabbs();
}

void PhysicsWorld::syncTransforms() {
    Impl& m = *impl_;
    // The order matters. Purging first keeps the later passes away from objects about to be
    // destroyed, refreshChanges marks what flushStructure has to rebuild, and sync skips objects
    // that are out of the world, so the rebuilt ones must be back before it runs.
    m.purgeDestroyed();
    m.refreshChanges();
    m.flushStructure();
    m.sync();
    m.followBodies();
}

void PhysicsWorld::physicsStep(Scene&, float dt) {
    // With no time to advance, nothing is synced or delivered either, and requested moves stay
    // pending for the next step.
    if (dt <= 0) return;
    Impl& m = *impl_;
    // Transforms moved by hand always reach the bodies before a step, or the step would
    // write stale placements over them.
    syncTransforms();
    m.applyMoves();
    // With 0 as the substep limit Bullet advances by the whole dt in one step, so no time is left
    // over for the next call.
    m.world.stepSimulation(dt, 0, dt);
    m.writeBack();
    m.followBodies();
    m.aabbsStale = true;
    // Callbacks come last, when the transforms and the trigger poses already match the finished
    // step and no loop over the records is running that their changes could disturb.
    m.collectContacts();
    m.dispatchContacts();
}

}  // namespace engine
