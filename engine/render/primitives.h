#pragma once
// Primitive meshes, centred on the origin, in the sizes common engines use.
#include <memory>
#include <span>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane, Quad, Icosphere };
std::span<const std::string_view> enumNames(PrimitiveType);

Mesh makeBox(Vec3 size = Vec3(1.0f));
Mesh makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A subdivided icosahedron: vertices spread evenly, so a small sphere looks round for few of
// them (one subdivision: 42 vertices, 80 triangles; the 24 x 16 sphere has 425).
Mesh makeIcosphere(float radius = 0.5f, int subdivisions = 1);
// Along Y; `height` includes both hemispheres (clamped to at least 2 * radius).
Mesh makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Along Y, with flat caps.
Mesh makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the XZ plane facing +Y, `size` on each side, split into subdivisions^2 squares.
Mesh makePlane(float size = 10.0f, int subdivisions = 1);
// In the XY plane facing -Z (towards a camera looking along +Z), 1 x 1.
Mesh makeQuad();

// One shared, unit-sized mesh per type (null for None), built on first use.
std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type);

}  // namespace engine
