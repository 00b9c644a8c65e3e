#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object or an ancestor
// (several of them make a compound body); without one it is static. The transform's scale
// applies. Field changes take effect at the next physics step.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// Everything the world needs to build a collider's shape; compared step to step.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Vec4 dims{0.0f};  // box: size; sphere: radius; capsule: radius, height, axis
    uint32_t meshVersion = 0;
    bool isTrigger = false;
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual ShapeDesc shapeDesc() const = 0;
    // The body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};
    ShapeDesc shapeDesc() const override;
    void visitFields(FieldVisitor& v) override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc shapeDesc() const override;
    void visitFields(FieldVisitor& v) override;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
std::span<const std::string_view> enumNames(CapsuleDirection);

// `height` includes both end caps, along `direction`.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
    ShapeDesc shapeDesc() const override;
    void visitFields(FieldVisitor& v) override;
};

// A static triangle mesh (also under a Rigidbody it stays static). Three indices a triangle.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    // Replaces the mesh; the world rebuilds it at the next step.
    void setMesh(std::span<const Vec3> newVertices, std::span<const int> newIndices);
    ShapeDesc shapeDesc() const override;
    void visitFields(FieldVisitor& v) override;

private:
    uint32_t meshVersion_ = 0;
};

}  // namespace engine
