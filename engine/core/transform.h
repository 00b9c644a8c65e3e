#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// Axes: +X right, +Y up, +Z forward. World values are cached and recomputed when an
// ancestor or the transform itself changes.
#include <cstdint>

#include "engine/math/types.h"

namespace engine {

class GameObject;

class Transform {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    size_t childCount() const;
    Transform& child(size_t index) const;
    // Moves this object under `parent` (nullptr: a root of the scene). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local ones are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;
    size_t siblingIndex() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setPositionAndRotation(Vec3 p, Quat r);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    void setForward(Vec3 direction);  // keeps the world up as up where it can

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const;  // rotation and scale

    void translate(Vec3 delta);      // in world space
    void rotate(Vec3 eulerDegrees);  // in local space

    // Grows whenever the world placement may have changed: a change of its own, of an
    // ancestor's, or of its parent. Systems mirroring placements (physics) compare it alone.
    uint64_t version() const;

private:
    friend class GameObject;
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    void markDirty();
    void invalidateWorld();
    void updateWorld() const;

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint64_t stamp_ = 0;  // the scene's count of placement changes at this one's last change
};

}  // namespace engine
