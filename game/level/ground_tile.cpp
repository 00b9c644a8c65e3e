/*
 * Hands a tile's fields to the visitor and names the TileType values. The names stand in value
 * order, so index 2 is END.
 */
#include "game/level/ground_tile.h"

#include <array>

namespace game {

std::span<const std::string_view> enumNames(TileType) {
    static constexpr std::array<std::string_view, 3> names{"DEFAULT", "START", "END"};
    return names;
}

void GroundTile::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "x", x, kTileCoordinateLimits);
    engine::visit(v, "y", y, kTileCoordinateLimits);
    engine::visit(v, "full", full);
    engine::visit(v, "type", type);
}

}  // namespace game
