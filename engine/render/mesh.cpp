/*
 * Implements the id counter, bounding boxes and the mesh queries that build on them. Boxes grow
 * point by point from an empty state, which both the mesh bounds and the transformed box rely on.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace engine {

uint32_t UniqueId::next() {
    static std::atomic<uint32_t> counter{0};
    // Incrementing before returning makes the first id 1; the atomic keeps ids distinct across
    // threads until the counter wraps.
    return ++counter;
}

void Bounds::encapsulate(Vec3 point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::encapsulate(const Bounds& other) {
    if (other.empty) return;
    encapsulate(other.min);
    encapsulate(other.max);
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    Bounds out;
    if (empty) return out;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number pick max or min per axis: 5 is binary 101, giving
        // max.x, min.y, max.z.
        const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                     (corner & 4) ? max.z : min.z);
        out.encapsulate(Vec3(matrix * Vec4(p, 1.0f)));
    }
    return out;
}

SubMesh Mesh::subMesh(size_t index) const {
    // Without sub-meshes the index is ignored; otherwise it must be in range, as it is not
    // checked.
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return subMeshes[index];
}

Bounds Mesh::bounds() const {
    Bounds b;
    for (const Vec3& p : positions) b.encapsulate(p);
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]];
        const Vec3 b = positions[indices[i + 1]];
        const Vec3 c = positions[indices[i + 2]];
        // Left unnormalised, its length is twice the triangle's area, so larger triangles weigh
        // more in shared normals.
        const Vec3 n = glm::cross(b - a, c - a);  // outwards for clockwise triangles
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
    markChanged();
}

}  // namespace engine
