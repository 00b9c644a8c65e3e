#pragma once
// Where the knight can walk, and the way to a goal tile: a grid of walkable tiles (the full
// tiles of a section's ground) and a field of path costs to the goal, from which the next tile
// to step to is read at any tile. Steps go to the 8 neighbours; a diagonal step needs both
// tiles beside it walkable, so that a straight walk between tile centres never crosses water.
// Tiles beside water cost more, so paths keep off the edges where they can.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/types.h"
#include "game/level/ground_tile.h"
#include "game/level/tile_grid.h"

namespace game {

class GroundGenerator;

struct WalkGrid {
    TileGrid<std::uint8_t> cells;  // 1: walkable

    void reset(int w, int h) { cells.reset(w, h, 0); }
    bool contains(TilePos p) const { return cells.contains(p.x, p.y); }
    bool walkable(TilePos p) const;
    void set(TilePos p, bool walkable);
    // A walkable tile with a neighbour (of 8) that is not.
    bool besideWater(TilePos p) const;
};

// Tile positions and world positions of a section's ground: tile (x, y) spans
// [x, x + 1) * size along sx * world x and [y, y + 1) * size along world z from `origin`.
struct GridFrame {
    engine::Vec3 origin{0.0f};
    float size = 2;
    float sx = 1;  // -1 for a ground mirrored along x

    TilePos tileAt(engine::Vec3 world) const;
    engine::Vec3 centre(TilePos tile) const;
};

// The section ground's walkable tiles, its frame and its END tile.
struct SectionMap {
    WalkGrid grid;
    GridFrame frame;
    TilePos goal;
    bool hasGoal = false;
};
void MapGround(GroundGenerator& ground, SectionMap& out);

struct PathField {
    static constexpr float kUnreachable = 1e30f;
    TilePos goal;
    TileGrid<float> cost;

    float at(TilePos p) const;
};

// Cost of the cheapest walk from every tile to `goal`.
void BuildPathField(const WalkGrid& grid, TilePos goal, PathField& out);
// The neighbour to step to from `from` on the way to the goal; `from` itself at the goal;
// nothing when the goal cannot be reached from there.
std::optional<TilePos> NextStep(const WalkGrid& grid, const PathField& field, TilePos from);
// The tiles from `from` to `to`, both included; false (and `path` empty) without a way.
bool FindPath(const WalkGrid& grid, TilePos from, TilePos to, std::vector<TilePos>& path);

}  // namespace game
