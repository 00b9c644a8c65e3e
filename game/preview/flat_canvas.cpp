/*
 * Appends flat shapes to a mesh as indexed triangles, each shape with vertices of its own, so that
 * neighbours share no colour. Rectangles and lines are reduced to four corners and go through
 * addQuad. The rectangles, discs and lines built here wind the same way, with (b - a) x (c - a)
 * pointing up like the stored normals, and callers passing their own corners should keep to that.
 */
#include "game/preview/flat_canvas.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr int kDiscSegments = 32;
constexpr float kPi = 3.14159265358979f;

uint32_t addVertex(engine::Mesh& mesh, engine::Vec3 p, float height, engine::Color color) {
    mesh.positions.emplace_back(p.x, height, p.z);
    mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
    mesh.colors.push_back(color);
    return uint32_t(mesh.positions.size() - 1);
}

}  // namespace

void addTriangle(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float height,
                 engine::Color color) {
    for (engine::Vec3 p : {a, b, c}) mesh.indices.push_back(addVertex(mesh, p, height, color));
    mesh.markChanged();
}

void addQuad(engine::Mesh& mesh, const engine::Vec3 (&corners)[4], float height,
             engine::Color color) {
    uint32_t first = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t index = addVertex(mesh, corners[i], height, color);
        if (i == 0) first = index;
    }
    // Indices count from the quad's first vertex, as the mesh may already hold shapes: a quad
    // starting at vertex 12 gives 12, 13, 14 and 12, 14, 15.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
    mesh.markChanged();
}

void addRect(engine::Mesh& mesh, engine::Vec3 centre, engine::Vec2 halfSize, float height,
             engine::Color color) {
    const float x = halfSize.x, z = halfSize.y;
    const engine::Vec3 corners[4] = {
        centre + engine::Vec3(-x, 0, -z), centre + engine::Vec3(-x, 0, z),
        centre + engine::Vec3(x, 0, z), centre + engine::Vec3(x, 0, -z)};
    addQuad(mesh, corners, height, color);
}

void addDisc(engine::Mesh& mesh, engine::Vec3 centre, float radius, float height,
             engine::Color color) {
    const uint32_t middle = addVertex(mesh, centre, height, color);
    // The rim has 33 vertices for 32 triangles: the last repeats the first to close the circle,
    // and the first has no predecessor to form a triangle with.
    for (int i = 0; i <= kDiscSegments; ++i) {
        const float angle = 2.0f * kPi * float(i) / float(kDiscSegments);
        addVertex(mesh, centre + radius * engine::Vec3(std::sin(angle), 0.0f, std::cos(angle)),
                  height, color);
        if (i == 0) continue;
        const uint32_t last = uint32_t(mesh.positions.size() - 1);
        for (uint32_t index : {middle, last - 1, last}) mesh.indices.push_back(index);
    }
    mesh.markChanged();
}

void addLine(engine::Mesh& mesh, engine::Vec3 from, engine::Vec3 to, float width, float height,
             engine::Color color) {
    engine::Vec3 along = to - from;
    // Height is dropped before measuring, so two points one above the other count as equal and
    // never reach the division by `length`.
    along.y = 0.0f;
    const float length = glm::length(along);
    if (length <= 0.0f) return;
    const engine::Vec3 side = engine::Vec3(along.z, 0.0f, -along.x) / length * (width * 0.5f);
    const engine::Vec3 corners[4] = {from - side, to - side, to + side, from + side};
    addQuad(mesh, corners, height, color);
}

}  // namespace game
