#pragma once
// Triangle meshes: vertex streams, an index list and sub-meshes (index ranges, one per material).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/unique_id.h"

namespace engine {

// Axis-aligned box. An empty box has no points; adding the first point sets both corners.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool empty = true;

    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // The box around this one's eight corners moved by `matrix`.
    Bounds transformed(const Mat4& matrix) const;
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles wind clockwise seen from their front (the left-handed convention of the engine).
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty or one per position
    std::vector<Color> colors;  // empty (white) or one per position
    std::vector<Vec2> uvs;      // empty or one per position
    std::vector<uint32_t> indices;
    // Empty: the whole index list is one sub-mesh.
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return positions.size(); }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t index) const;
    Bounds bounds() const;
    // Face normals averaged at shared vertices (marks the mesh changed).
    void recalculateNormals();
    // Identity for the renderer's caches: a copy is a different mesh.
    uint32_t id() const { return id_.value(); }
    // Call after changing the streams of a mesh that may have been drawn: the renderer keeps
    // a GPU copy per mesh and uploads it again when the version moves on.
    void markChanged() { ++version_; }
    uint32_t version() const { return version_; }

private:
    UniqueId id_;
    uint32_t version_ = 0;
};

}  // namespace engine
