/*
 * Connects collider components to the physics world. Enabling one registers it with the scene's
 * PhysicsWorld service, disabling takes it out again, and shapeDesc packs its shape settings into
 * one value. The world compares that value with the last one it saw whenever it syncs, so edits to
 * the fields it holds need no further call. visitFields lists the editable fields, those of the
 * base class first.
 */
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->bodyOf(*this) : nullptr;
}

void Collider::visitFields(FieldVisitor& v) {
    visit(v, "isTrigger", isTrigger);
    visit(v, "center", center);
    visit(v, "friction", friction);
    visit(v, "bounciness", bounciness);
}

void Collider::onEnable() {
    // In a scene without a PhysicsWorld service nothing is registered; onDisable goes by world_ to
    // tell whether there is anything to undo.
    if (PhysicsWorld* w = scene().service<PhysicsWorld>()) w->add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

ShapeDesc BoxCollider::shapeDesc() const {
    return {ShapeKind::Box, center, Vec4(size, 0), 0, isTrigger};
}

void BoxCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    visit(v, "size", size);
}

ShapeDesc SphereCollider::shapeDesc() const {
    return {ShapeKind::Sphere, center, Vec4(radius, 0, 0, 0), 0, isTrigger};
}

void SphereCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    visit(v, "radius", radius);
}

std::span<const std::string_view> enumNames(CapsuleDirection) {
    static constexpr std::string_view names[] = {"X", "Y", "Z"};
    return names;
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    return {ShapeKind::Capsule, center, Vec4(radius, height, float(int(direction)), 0), 0,
            isTrigger};
}

void CapsuleCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    visit(v, "radius", radius);
    visit(v, "height", height);
    visit(v, "direction", direction);
}

void MeshCollider::setMesh(std::span<const Vec3> newVertices, std::span<const int> newIndices) {
    vertices.assign(newVertices.begin(), newVertices.end());
    indices.assign(newIndices.begin(), newIndices.end());
    // Counts up even if the lists keep their lengths: shapeDesc carries this number, so swapping
    // one 8-vertex mesh for another still gives a different description.
    ++meshVersion_;
}

ShapeDesc MeshCollider::shapeDesc() const {
    // The vertex count stands in for edits made to the lists without setMesh.
    return {ShapeKind::Mesh, center, Vec4(float(vertices.size()), float(indices.size()), 0, 0),
            meshVersion_, isTrigger};
}

void MeshCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    visit(v, "vertices", vertices);
    visit(v, "indices", indices);
}

}  // namespace engine
