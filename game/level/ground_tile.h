#pragma once
// The painted cells of a section's ground grid.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/fields.h"

namespace game {

// Sections are a phone screen wide and a few screens long (the largest shipped grid is 9 x 30);
// a grid fully painted at this size still builds in about a second. No cache is larger.
inline constexpr int kMaxGridSide = 128;
// Tile coordinates: a cell of the largest grid.
inline constexpr engine::Limits<int> kTileCoordinateLimits{0, kMaxGridSide - 1};

enum class TileType : std::int32_t { DEFAULT = 0, START = 1, END = 2 };
std::span<const std::string_view> enumNames(TileType);

struct TilePos {
    int x = 0;
    int y = 0;

    TilePos() = default;
    TilePos(int x_, int y_) : x(x_), y(y_) {}
    friend bool operator==(TilePos, TilePos) = default;
};

struct GroundTile {
    int x = 0;  // column, grows towards east
    int y = 0;  // row, grows towards north
    bool full = false;
    TileType type = TileType::DEFAULT;

    TilePos Pos() const { return {x, y}; }
    void SetPos(TilePos pos) {
        x = pos.x;
        y = pos.y;
    }

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace game
