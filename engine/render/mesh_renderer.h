#pragma once
// A mesh on a game object (MeshFilter) and its drawing with materials (MeshRenderer).
// Sub-mesh i is drawn with material slot i; sub-meshes without a material are not drawn.
//
// MeshFilter fields: "primitive" (None, Box, Sphere, Capsule, Cylinder, Plane, Quad): the shared
// primitive mesh used when no mesh was set in code.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderable.h"

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const;
    void setSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    PrimitiveType primitive = PrimitiveType::None;

    void visitFields(FieldVisitor& v) override;

private:
    mutable std::shared_ptr<const Mesh> mesh_;
};

class MeshRenderer : public Renderable {
public:
    MeshRenderer() : Renderable(RenderableKind::Mesh) {}
    // The MeshFilter on the same object, or null.
    MeshFilter* meshFilter() const;
    // World bounds of the mesh; empty without one.
    Bounds bounds() const;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
