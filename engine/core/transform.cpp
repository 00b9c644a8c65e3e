/*
 * Keeps an object's local placement as the source and derives world matrices and rotations from it
 * on demand. Setters write local values, converting world input through the parent, then call
 * markDirty, which stamps the change and marks the subtree's caches stale. World reads go through
 * updateWorld, which refreshes stale ancestors first. The hierarchy links themselves live in the
 * game objects, and reparenting goes through the scene.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"

namespace engine {

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform& Transform::child(size_t index) const {
    return owner_->children_[index]->transform_;
}

size_t Transform::siblingIndex() const {
    GameObject* p = owner_->parent_;
    if (!p) {
        Scene& s = owner_->scene();
        for (size_t i = 0; i < s.rootCount(); ++i)
            if (&s.root(i) == owner_) return i;
        return 0;
    }
    for (size_t i = 0; i < p->children_.size(); ++i)
        if (p->children_[i].get() == owner_) return i;
    return 0;
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse an object as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // The world placement is only needed when it is kept.
    const Vec3 p = worldPositionStays ? position() : Vec3(0.0f);
    const Quat r = worldPositionStays ? rotation() : Quat(1, 0, 0, 0);
    const Vec3 s = worldPositionStays ? lossyScale() : Vec3(1.0f);
    // The world values must be read before this call, which changes the chain they are computed
    // from.
    owner_->scene().reparent(*owner_, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        const Transform* np = parent();
        if (np) {
            localPosition_ = np->inverseTransformPoint(p);
            localRotation_ = glm::normalize(glm::inverse(np->rotation()) * r);
            // World scale is a per-axis product, so the local one is a quotient: 6 under a parent
            // of 2 gives 3. An axis where the parent has 0 gets 0 instead of a division by zero.
            const Vec3 ps = np->lossyScale();
            localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0,
                               ps.z != 0 ? s.z / ps.z : 0);
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    markDirty();
}

void Transform::markDirty() {
    // Stamped even when the cache is already stale, so version() shows a second change made before
    // the first was read. Descendants get no stamp; their version() finds this one by walking up.
    stamp_ = ++owner_->scene_->placementChanges_;
    invalidateWorld();
}

// Relies on a stale transform having only stale descendants; updateWorld keeps that true by
// refreshing ancestors before it clears a flag.
void Transform::invalidateWorld() {
    if (dirty_) return;  // descendants are dirty already
    dirty_ = true;
    for (auto& c : owner_->children_) c->transform_.invalidateWorld();
}

// Stamps grow with each change in the scene, so the newest stamp up the chain is newer than
// anything seen before whenever this transform or an ancestor changed, or one got a new parent.
uint64_t Transform::version() const {
    uint64_t newest = stamp_;
    for (const GameObject* o = owner_->parent_; o; o = o->parent_)
        newest = std::max(newest, o->transform_.stamp_);
    return newest;
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (3, 0, 0), the local point (1, 0, 0) lands at (5, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        world_ = p->localToWorld() * local;
        // Composed from quaternions, not taken from the matrix, so scale stays out of it;
        // normalizing keeps rounding errors from building up down the chain.
        worldRotation_ = glm::normalize(p->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}
Vec3 Transform::localEulerAngles() const {
    return eulerDegrees(localRotation_);
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(fromEulerDegrees(degrees));
}

const Mat4& Transform::localToWorld() const {
    updateWorld();
    return world_;
}
Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}
Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}
// Ignores rotations along the chain, so under a rotated parent with uneven scale it only
// approximates the matrix.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::setPosition(Vec3 p) {
    const Transform* parentTransform = parent();
    localPosition_ = parentTransform ? parentTransform->inverseTransformPoint(p) : p;
    markDirty();
}
void Transform::setRotation(Quat r) {
    const Transform* parentTransform = parent();
    localRotation_ =
        glm::normalize(parentTransform ? glm::inverse(parentTransform->rotation()) * r : r);
    markDirty();
}
void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}
Vec3 Transform::eulerAngles() const {
    return eulerDegrees(rotation());
}
void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(fromEulerDegrees(degrees));
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}
void Transform::setForward(Vec3 direction) {
    // A direction shorter than about 1e-6 gives no usable heading, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, Vec3(0, 1, 0)));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}
Vec3 Transform::transformVector(Vec3 local) const {
    // A w of 0 drops the translation, which the 1 in transformPoint keeps.
    return Vec3(localToWorld() * Vec4(local, 0.0f));
}

void Transform::translate(Vec3 delta) {
    setPosition(position() + delta);
}
void Transform::rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    setLocalRotation(localRotation_ * fromEulerDegrees(eulerDegrees));
}

}  // namespace engine
