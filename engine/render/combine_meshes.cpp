/*
 * Joins several meshes into one in three passes: measure, copy the moved vertices, then copy the
 * indices slot by slot. Vertices stay in piece order while indices are regrouped by material, so
 * firstVertex links the two passes.
 */
#include "engine/render/combine_meshes.h"

#include <algorithm>

namespace engine {

Mesh combineMeshes(std::span<const MeshPiece> pieces) {
    Mesh out;
    out.name = "Combined";
    int slots = 0;
    size_t vertices = 0;
    bool anyColors = false, anyUvs = false;
    for (const MeshPiece& p : pieces) {
        if (!p.mesh) continue;
        // A negative index counts as slot 0. Indices 0 and 3 give four slots, where 1 and 2 stay
        // as empty sub-meshes so that slot numbers still match the materials.
        slots = std::max(slots, std::max(p.materialIndex, 0) + 1);
        vertices += p.mesh->vertexCount();
        anyColors = anyColors || !p.mesh->colors.empty();
        anyUvs = anyUvs || !p.mesh->uvs.empty();
    }
    out.positions.reserve(vertices);
    out.normals.reserve(vertices);
    if (anyColors) out.colors.reserve(vertices);
    if (anyUvs) out.uvs.reserve(vertices);

    // Vertices first, remembering where each piece starts.
    std::vector<uint32_t> firstVertex(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const MeshPiece& p = pieces[i];
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        firstVertex[i] = uint32_t(out.positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by
        // 2, (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.matrix)));
        Mesh recalculated;
        const std::vector<Vec3>* normals = &m.normals;
        // Any mismatch in count, not just an empty list, leads to recalculation. It is done on a
        // copy because the source mesh is const.
        if (m.normals.size() != m.positions.size()) {
            recalculated.positions = m.positions;
            recalculated.indices = m.indices;
            recalculated.recalculateNormals();
            normals = &recalculated.normals;
        }
        for (size_t v = 0; v < m.positions.size(); ++v) {
            out.positions.push_back(Vec3(p.matrix * Vec4(m.positions[v], 1.0f)));
            const Vec3 n = normalMatrix * (*normals)[v];
            const float len = glm::length(n);
            // A normal of zero length is kept as it is, since dividing by its length would give
            // NaN.
            out.normals.push_back(len > 0 ? n / len : n);
            if (anyColors) out.colors.push_back(m.colors.empty() ? Color(1.0f) : m.colors[v]);
            if (anyUvs) out.uvs.push_back(m.uvs.empty() ? Vec2(0.0f) : m.uvs[v]);
        }
    }

    // Then indices, grouped by merged sub-mesh in piece order.
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh sub{uint32_t(out.indices.size()), 0};
        for (size_t i = 0; i < pieces.size(); ++i) {
            const MeshPiece& p = pieces[i];
            if (!p.mesh || std::max(p.materialIndex, 0) != slot) continue;
            for (size_t s = 0; s < p.mesh->subMeshCount(); ++s) {
                const SubMesh range = p.mesh->subMesh(s);
                // Indices are shifted to the piece's place in the merged mesh: index 3 of a piece
                // that starts at vertex 24 becomes 27.
                for (uint32_t k = 0; k < range.indexCount; ++k)
                    out.indices.push_back(firstVertex[i] + p.mesh->indices[range.indexStart + k]);
            }
        }
        sub.indexCount = uint32_t(out.indices.size()) - sub.indexStart;
        out.subMeshes.push_back(sub);
    }
    return out;
}

}  // namespace engine
