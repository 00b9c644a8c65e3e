/*
 * Turns shapes in a graphic's own space into screen-space vertices with the placement and colour
 * set beforehand; every shape goes through quad, which keeps the vertex count a multiple of four.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t packColor(Color color) {
    auto channel = [](float c) {
        // Clamped first, so 1.5 gives 255 rather than spilling into the next channel; 0.5 gives
        // 128.
        return uint32_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 |
           channel(color.a) << 24;
}

void UiMesh::quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]) {
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({Vec2(toScreen_ * Vec4(corners[i], 0.0f, 1.0f)), uvs[i], color_});
}

void UiMesh::rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
    quad({min, {max.x, min.y}, max, {min.x, max.y}},
         {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
}

void UiMesh::triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
    quad({a, b, c, c}, {uvA, uvB, uvC, uvC});
}

}  // namespace engine
