/*
 * Builds meshes of simple shapes by appending vertices and triangles to a Mesh. Sphere, capsule
 * and cylinder wall are profiles that lathe turns about Y; box, plane and quad are made of
 * four-cornered faces, and the icosphere splits the faces of an icosahedron. Triangles go through
 * addTriangle, which settles their winding from the vertex normals, so vertices must be added
 * first. primitiveMesh keeps default-sized meshes for sharing.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace engine {

// Names stand in enumerator order; the static array keeps the returned span valid.
std::span<const std::string_view> enumNames(PrimitiveType) {
    static constexpr std::array<std::string_view, 8> names = {
        "None", "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Icosphere"};
    return names;
}

namespace {

uint32_t addVertex(Mesh& m, Vec3 position, Vec3 normal, Vec2 uv) {
    m.positions.push_back(position);
    m.normals.push_back(normal);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

// Adds the triangle wound clockwise around the side its vertex normals point to.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // In the wrong order the cross product points against the summed normals, and swapping two
    // corners turns it round. Callers therefore need not care about winding.
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow the outline, since the split runs along the diagonal from a to c.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// One ring of a turned shape. A radius of exactly 0 marks a pole, where lathe adds triangles
// instead of quads.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (outwards, up)
    float v;
};

// Revolves a profile (bottom to top) about the Y axis.
void lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t first = uint32_t(m.positions.size());
    // The extra column repeats the first one's position with u = 1 instead of 0, so the texture
    // does not run backwards across the last segment. 24 segments give 25 columns, and 17 profile
    // points then 425 vertices.
    const uint32_t columns = uint32_t(segments + 1);
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float a = u * 2.0f * std::numbers::pi_v<float>;
            const float c = std::cos(a), sn = std::sin(a);
            Vec3 normal(p.normal.x * c, p.normal.y, p.normal.x * sn);
            // A zero normal cannot be normalized, so it becomes straight up or down by the sign of
            // y.
            if (glm::length(normal) == 0) normal = Vec3(0, p.y >= 0 ? 1.0f : -1.0f, 0);
            addVertex(m, Vec3(p.radius * c, p.y, p.radius * sn), glm::normalize(normal),
                      Vec2(u, p.v));
        }
    }
    for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            const uint32_t a = first + row * columns + s;
            const uint32_t b = a + columns;
            // The vertices of a pole's row share one point, so half of each quad would have no
            // area; just the other half is added.
            if (profile[row].radius == 0) {
                addTriangle(m, a, b + 1, b);
            } else if (profile[row + 1].radius == 0) {
                addTriangle(m, a, a + 1, b);
            } else {
                addQuad(m, a, b, b + 1, a + 1);
            }
        }
    }
}

// The cap has its own vertices because its normals point along Y, unlike the wall's, which keeps
// the rim sharp. One fan order serves both caps, as addTriangle corrects the winding.
void addCap(Mesh& m, float radius, float y, float up, int segments) {
    const Vec3 normal(0, up, 0);
    const uint32_t centre = addVertex(m, Vec3(0, y, 0), normal, Vec2(0.5f));
    const uint32_t first = uint32_t(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / float(segments) * 2.0f * std::numbers::pi_v<float>;
        addVertex(m, Vec3(radius * std::cos(a), y, radius * std::sin(a)), normal,
                  Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < segments; ++s) addTriangle(m, centre, first + s, first + s + 1);
}

// Rings of a hemisphere of `radius` centred at height `centreY`, from its pole to its equator
// (sign -1: the bottom one) or equator to pole (sign +1), v mapped into [v0, v1].
void hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, float sign, int rings,
                float v0, float v1) {
    for (int r = 0; r <= rings; ++r) {
        // With 8 rings, r = 4 gives t = 0.5: -45 degrees in the bottom half, 45 in the top one.
        const float t = float(r) / float(rings);
        // Bottom: angle from -90 to 0 degrees; top: 0 to 90.
        const float a = (sign < 0 ? (t - 1.0f) : t) * 0.5f * std::numbers::pi_v<float>;
        out.push_back({radius * std::cos(a), centreY + radius * std::sin(a),
                       Vec2(std::cos(a), std::sin(a)), v0 + (v1 - v0) * t});
    }
}

}  // namespace

Mesh makeBox(Vec3 size) {
    Mesh m;
    m.name = "Box";
    const Vec3 h = size * 0.5f;
    const std::array<Vec3, 6> normals = {Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                         Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    // Faces share no vertices, so each keeps its flat normal: 6 x 4 = 24 vertices.
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::abs(n.y) > 0 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const uint32_t base = uint32_t(m.positions.size());
        const std::array<Vec2, 4> corners = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
        // Corners of a cube from -1 to 1, scaled per axis by the half size: for size (2, 4, 6) the
        // first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
        for (const Vec2& c : corners)
            addVertex(m, (n + u * c.x + v * c.y) * h, n, c * 0.5f + Vec2(0.5f));
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

Mesh makeSphere(float radius, int segments, int rings) {
    Mesh m;
    m.name = "Sphere";
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = (float(r) / float(rings) - 0.5f) * std::numbers::pi_v<float>;
        profile.push_back({radius * std::cos(a), radius * std::sin(a),
                           Vec2(std::cos(a), std::sin(a)), float(r) / float(rings)});
    }
    // The cosine of a rounded quarter turn is not exactly 0, but lathe finds the poles by
    // comparing with 0.
    profile.front().radius = profile.back().radius = 0;
    lathe(m, profile, segments);
    return m;
}

Mesh makeIcosphere(float radius, int subdivisions) {
    Mesh m;
    m.name = "Icosphere";
    // A vertex on the sphere; its uv maps longitude and latitude (a seam where u wraps).
    auto onSphere = [&](Vec3 direction) {
        const Vec3 n = glm::normalize(direction);
        const float u = 0.5f + std::atan2(n.z, n.x) * 0.5f * std::numbers::inv_pi_v<float>;
        const float v =
            0.5f + std::asin(std::clamp(n.y, -1.0f, 1.0f)) * std::numbers::inv_pi_v<float>;
        return addVertex(m, n * radius, n, Vec2(u, v));
    };
    // An icosahedron's corners are (1, g, 0) with either sign on each part, and its cyclic shifts,
    // g being the golden ratio. They get indices 0 to 11 in this order, which the face table
    // relies on.
    const float g = std::numbers::phi_v<float>;
    for (const Vec3 c : {Vec3(-1, g, 0), Vec3(1, g, 0), Vec3(-1, -g, 0), Vec3(1, -g, 0),
                         Vec3(0, -1, g), Vec3(0, 1, g), Vec3(0, -1, -g), Vec3(0, 1, -g),
                         Vec3(g, 0, -1), Vec3(g, 0, 1), Vec3(-g, 0, -1), Vec3(-g, 0, 1)})
        onSphere(c);
    std::vector<std::array<uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each level makes four faces of one: 20, 80, 320. It adds one vertex per edge, so the first
    // goes from 12 to 12 + 30 = 42.
    for (int level = 0; level < subdivisions; ++level) {
        // Each edge's midpoint is made once and shared by the two faces along it.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // The smaller index comes first, so the edge is found from either of its faces.
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            // The sum already points towards the midpoint and onSphere normalizes it, so halving
            // is not needed.
            const uint32_t index = onSphere(m.positions[a] + m.positions[b]);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> finer;
        for (const auto& [a, b, c] : faces) {
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    for (const auto& [a, b, c] : faces) addTriangle(m, a, b, c);
    return m;
}

Mesh makeCapsule(float radius, float height, int segments, int rings) {
    Mesh m;
    m.name = "Capsule";
    // The defaults give 2 * 0.5 - 0.5 = 0.5, so the hemispheres are centred at y = -0.5 and 0.5.
    // At 0 the capsule is a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    hemisphere(profile, radius, -half, -1.0f, rings, 0.0f, 0.25f);
    // Both equators stay in the profile: lathe joins the two rings, and that one row is the
    // straight wall, with v from 0.25 to 0.75.
    hemisphere(profile, radius, half, 1.0f, rings, 0.75f, 1.0f);
    profile.front().radius = profile.back().radius = 0;
    lathe(m, profile, segments);
    return m;
}

Mesh makeCylinder(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cylinder";
    const float h = height * 0.5f;
    lathe(m, {{radius, -h, Vec2(1, 0), 0.0f}, {radius, h, Vec2(1, 0), 1.0f}}, segments);
    addCap(m, radius, h, 1.0f, segments);
    addCap(m, radius, -h, -1.0f, segments);
    return m;
}

Mesh makePlane(float size, int subdivisions) {
    Mesh m;
    m.name = "Plane";
    // At least one square, because n is a divisor below.
    const int n = std::max(subdivisions, 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const Vec2 uv(float(x) / float(n), float(z) / float(n));
            addVertex(m, Vec3((uv.x - 0.5f) * size, 0, (uv.y - 0.5f) * size), Vec3(0, 1, 0), uv);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const uint32_t a = uint32_t(z * (n + 1) + x);
            // A row holds n + 1 vertices. For n = 1 the corners are 0, 1, 3, 2, once round the
            // square.
            addQuad(m, a, a + 1, a + uint32_t(n) + 2, a + uint32_t(n) + 1);
        }
    return m;
}

Mesh makeQuad() {
    Mesh m;
    m.name = "Quad";
    const Vec3 n(0, 0, -1);
    addVertex(m, Vec3(-0.5f, -0.5f, 0), n, Vec2(0, 0));
    addVertex(m, Vec3(0.5f, -0.5f, 0), n, Vec2(1, 0));
    addVertex(m, Vec3(0.5f, 0.5f, 0), n, Vec2(1, 1));
    addVertex(m, Vec3(-0.5f, 0.5f, 0), n, Vec2(0, 1));
    addQuad(m, 0, 1, 2, 3);
    return m;
}

std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type) {
    // The first call builds the whole table, once even with several threads. Its order must match
    // PrimitiveType, whose value is the index.
    static const std::array<std::shared_ptr<const Mesh>, 8> meshes = {
        nullptr,
        std::make_shared<const Mesh>(makeBox()),
        std::make_shared<const Mesh>(makeSphere()),
        std::make_shared<const Mesh>(makeCapsule()),
        std::make_shared<const Mesh>(makeCylinder()),
        std::make_shared<const Mesh>(makePlane()),
        std::make_shared<const Mesh>(makeQuad()),
        std::make_shared<const Mesh>(makeIcosphere()),
    };
    const size_t index = size_t(type);
    return index < meshes.size() ? meshes[index] : nullptr;
}

}  // namespace engine
