#pragma once
// Flat shapes lying in the horizontal plane, for pictures seen from straight above: each goes
// into one mesh coloured per vertex (drawn with one unlit white material), at a height that
// puts it over the shapes below it.
#include "engine/math/types.h"
#include "engine/render/mesh.h"

namespace game {

// Positions are read for x and z; `height` is the shape's y.
void addQuad(engine::Mesh& mesh, const engine::Vec3 (&corners)[4], float height,
             engine::Color color);
// Axis-aligned: `halfSize` along x and along z.
void addRect(engine::Mesh& mesh, engine::Vec3 centre, engine::Vec2 halfSize, float height,
             engine::Color color);
void addTriangle(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float height,
                 engine::Color color);
void addDisc(engine::Mesh& mesh, engine::Vec3 centre, float radius, float height,
             engine::Color color);
// A band `width` wide from `from` to `to`; nothing for two equal points.
void addLine(engine::Mesh& mesh, engine::Vec3 from, engine::Vec3 to, float width, float height,
             engine::Color color);

}  // namespace game
