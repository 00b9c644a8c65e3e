#pragma once
// Merging meshes into one, for static geometry drawn in as few calls as possible.
#include <span>

#include "engine/render/mesh.h"

namespace engine {

struct MeshPiece {
    const Mesh* mesh = nullptr;  // pieces without a mesh are skipped
    Mat4 matrix{1.0f};           // into the merged mesh's space
    int materialIndex = 0;       // the merged sub-mesh (material slot) its triangles join
};

// One mesh holding every piece moved by its matrix. All sub-meshes of a piece join the merged
// sub-mesh `materialIndex`, so pieces sharing a material end up in one sub-mesh; the result has
// as many sub-meshes as the highest index + 1. Missing colours become white, missing uvs zero,
// missing normals are recalculated for that piece.
Mesh combineMeshes(std::span<const MeshPiece> pieces);

}  // namespace engine
