#pragma once
// UI geometry: quads of screen-pixel vertices (y upwards), each textured from the shared atlas
// and tinted. A triangle is a quad whose last two corners are the same point, so one index
// pattern draws everything.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine {

struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    uint32_t color = 0xffffffff;  // RGBA, 8 bits each, red in the lowest byte
};

uint32_t packColor(Color color);

// A graphic's quads, built in its own space and placed on the screen by `toScreen`.
class UiMesh {
public:
    void clear() { vertices_.clear(); }
    void setPlacement(const Mat4& toScreen, uint32_t color) {
        toScreen_ = toScreen;
        color_ = color;
    }
    void setColor(uint32_t color) { color_ = color; }
    // Corners counter-clockwise from the bottom-left, with their atlas coordinates.
    void quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]);
    // An axis-aligned rectangle with an axis-aligned piece of the atlas.
    void rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    Mat4 toScreen_{1.0f};
    uint32_t color_ = 0xffffffff;
};

}  // namespace engine
