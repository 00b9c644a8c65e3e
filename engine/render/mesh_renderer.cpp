/*
 * Resolves which mesh a renderer shows and where it lies in the world, caching both the primitive
 * mesh and the filter lookup.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

const std::shared_ptr<const Mesh>& MeshFilter::sharedMesh() const {
    // Once a mesh is cached, changing the primitive has no effect until the mesh is reset to null.
    if (!mesh_ && primitive != PrimitiveType::None) mesh_ = primitiveMesh(primitive);
    return mesh_;
}

void MeshFilter::visitFields(FieldVisitor& v) {
    visit(v, "primitive", primitive);
}

MeshFilter* MeshRenderer::meshFilter() const {
    MeshFilter* f = filter_.get();
    // The cached filter is searched for again if it is gone or sits on another object.
    if (!f || &f->gameObject() != &gameObject()) {
        f = getComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = meshFilter();
    if (!f || !f->sharedMesh()) return {};
    return f->sharedMesh()->bounds().transformed(transform().localToWorld());
}

}  // namespace engine
