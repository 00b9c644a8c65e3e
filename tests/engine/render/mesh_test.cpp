/*
 * Checks the geometry of the built-in meshes and of combineMeshes() on plain vertex and index
 * data, with no scene or GPU. The two helpers hold the shared rules: coordinates agree within
 * 1e-4, and triangles turn the way their normals point. The combine tests use the same primitives
 * as pieces, so they can work out counts, bounds and normals from the sources.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/render/combine_meshes.h"
#include "engine/render/primitives.h"

namespace engine {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Takes the cross product of two edges of each triangle and wants it on the same side as the first
// corner's normal. With x right, y up and z forward that means clockwise: (0,0,0), (0,1,0),
// (1,0,0) gives (0,0,-1), towards a viewer who looks along z. The index count must be a multiple
// of 3. A failed ASSERT leaves only this helper, not the calling test.
void expectWoundClockwiseSeenFromOutside(const Mesh& m) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]],
                   p2 = m.positions[m.indices[i + 2]];
        const Vec3 face = glm::cross(p1 - a, p2 - a);
        // A triangle without area has no direction to compare.
        if (glm::length(face) < 1e-9f) continue;
        ASSERT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f) << "triangle " << i / 3;
    }
}

struct PrimitiveCase {
    const char* name;
    Mesh mesh;
    Vec3 size;
};

TEST(PrimitiveMeshes, HaveTheirSizeAndWindClockwiseSeenFromOutside) {
    const PrimitiveCase cases[] = {
        {"box", makeBox(Vec3(1, 2, 3)), Vec3(1, 2, 3)}, {"sphere", makeSphere(), Vec3(1, 1, 1)},
        {"capsule", makeCapsule(), Vec3(1, 2, 1)},      {"cylinder", makeCylinder(), Vec3(1, 2, 1)},
        {"plane", makePlane(), Vec3(10, 0, 10)},        {"quad", makeQuad(), Vec3(1, 1, 0)},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        // These come first because the winding check reads a normal for each position and steps
        // through whole triangles.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        const Bounds b = m.bounds();
        expectNear(b.size(), c.size);
        expectNear(b.center(), Vec3(0.0f));
        expectWoundClockwiseSeenFromOutside(m);
    }
}

TEST(PrimitiveMeshes, IcosphereIsAClosedRoundBallOfFewVertices) {
    const Mesh m = makeIcosphere();
    // An icosahedron has 12 vertices, 30 edges and 20 faces. Splitting each face into four adds a
    // vertex per edge: 12 + 30 = 42 vertices and 20 * 4 = 80 triangles.
    EXPECT_EQ(m.vertexCount(), 42u);
    EXPECT_EQ(m.indices.size(), 80u * 3);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(m.positions[i]), 0.5f, 1e-5f);
        // The radius is 0.5, so doubling a position gives its unit normal.
        expectNear(m.normals[i], m.positions[i] * 2.0f);
    }
    // Closed: every edge is shared by exactly two triangles, once each way.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t i = 0; i < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) ++edges[{m.indices[i + e], m.indices[i + (e + 1) % 3]}];
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
    // Round from any side: its outline stays within 5 % of the ball's diameter.
    const Bounds b = m.bounds();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(b.size()[axis], 1.0f, 0.05f);
    expectWoundClockwiseSeenFromOutside(m);
    EXPECT_EQ(primitiveMesh(PrimitiveType::Icosphere)->vertexCount(), 42u);
}

TEST(PrimitiveMeshes, QuadFacesACameraLookingAlongZ) {
    const Mesh q = makeQuad();
    for (const Vec3& n : q.normals) expectNear(n, Vec3(0, 0, -1));
}

TEST(CombineMeshes, KeepsVertexCountAndBoundsOfThePiecesMovedByTheirMatrices) {
    const Mesh box = makeBox();
    const Mesh sphere = makeSphere();
    std::vector<MeshPiece> pieces;
    // Ten columns and fifteen rows, 2 units apart, put the box centres at x 0 to 18 and z 0 to 28.
    for (int i = 0; i < 150; ++i) {
        const Vec3 at(float(i % 10) * 2.0f, 0.0f, float(i / 10) * 2.0f);
        pieces.push_back({&box, glm::translate(Mat4(1.0f), at), 0});
    }
    // The matrix scales first and then moves: the sphere of radius 0.5 grows to radius 1 around
    // (0, 5, 0), which puts its top at y = 6.
    pieces.push_back(
        {&sphere, glm::translate(Mat4(1.0f), Vec3(0, 5, 0)) * glm::scale(Mat4(1.0f), Vec3(2.0f)),
         0});
    // A piece without a mesh is allowed and must add nothing to the counts below.
    pieces.push_back({nullptr, Mat4(1.0f), 0});

    const Mesh merged = combineMeshes(pieces);
    EXPECT_EQ(merged.vertexCount(), 150 * box.vertexCount() + sphere.vertexCount());
    EXPECT_EQ(merged.indices.size(), 150 * box.indices.size() + sphere.indices.size());
    ASSERT_EQ(merged.subMeshCount(), 1u);
    const Bounds b = merged.bounds();
    expectNear(b.min, Vec3(-1.0f, -0.5f, -1.0f));  // the sphere of radius 1 sticks out
    expectNear(b.max, Vec3(18.5f, 6.0f, 28.5f));
    // Indices have to be shifted by the vertices of the pieces before them and still stay inside
    // the merged mesh.
    for (uint32_t index : merged.indices) ASSERT_LT(index, merged.vertexCount());
}

TEST(CombineMeshes, GroupsTrianglesBySubMeshOfTheirMaterialAndTurnsNormals) {
    const Mesh box = makeBox();
    const Mesh quad = makeQuad();
    const Mat4 turned = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0));
    // The sub-meshes come as 1, 0, 1 on purpose: the indices must be regrouped so that the quad's
    // come first, while the vertices keep the order of the pieces.
    const MeshPiece pieces[] = {{&box, Mat4(1.0f), 1}, {&quad, turned, 0}, {&box, Mat4(1.0f), 1}};
    const Mesh merged = combineMeshes(pieces);
    ASSERT_EQ(merged.subMeshCount(), 2u);
    EXPECT_EQ(merged.subMesh(0).indexCount, quad.indices.size());
    EXPECT_EQ(merged.subMesh(1).indexCount, 2 * box.indices.size());
    EXPECT_EQ(merged.subMesh(1).indexStart, quad.indices.size());
    // The quad's vertices come after the first box's: its normal (0,0,-1) turned by 90 degrees.
    const Vec3 turnedNormal = merged.normals[box.vertexCount()];
    // The w of 0 makes this a direction, which a translation would not move; the turn takes
    // (0,0,-1) to (-1,0,0).
    expectNear(turnedNormal, Vec3(turned * Vec4(0, 0, -1, 0)));
}

}  // namespace
}  // namespace engine
