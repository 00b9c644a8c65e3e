#pragma once
// The painted cells of a section's ground grid.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/fields.h"

namespace game {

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
