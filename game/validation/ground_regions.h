#pragma once
// The parts of a section's ground a walker can cross: the tiles the ground builds (full and
// inside the grid), each joined to its four neighbours. Diagonal neighbours are not joined:
// the border walls of the two tiles between them close the corner.
#include "game/level/ground_tile.h"
#include "game/level/tile_grid.h"

namespace game {

class GroundGenerator;

struct GroundRegions {
    static constexpr int kNone = -1;
    TileGrid<int> region;  // [x][y]: the region's number, or kNone where nothing is built

    // kNone outside the grid or where nothing is built.
    int of(TilePos pos) const;
    bool joined(TilePos a, TilePos b) const { return of(a) != kNone && of(a) == of(b); }
};

GroundRegions FindGroundRegions(GroundGenerator& ground);

}  // namespace game
