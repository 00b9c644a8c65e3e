#pragma once
// Where a point of a built section stands: on which tile of its ground, and whether inside one
// of the border walls the ground put up where it ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "game/level/ground_tile.h"

namespace game {

class GroundGenerator;

// The horizontal footprint of one border wall, in world coordinates.
struct WallFootprint {
    engine::Vec2 min{0.0f};  // x, z
    engine::Vec2 max{0.0f};
    TilePos tile;
    std::string side;  // "north", "south", "east" or "west"
};

// The footprints of the active border pieces of the built tiles under `ground`: the box of the
// piece's BoxCollider, or the piece itself taken as a unit box when it has none.
std::vector<WallFootprint> BuiltWalls(const GroundGenerator& ground);

// The built tile (full, inside the grid) whose square holds the point, seen from above.
std::optional<TilePos> TileUnder(GroundGenerator& ground, engine::Vec3 point);

// Empty when the point stands on a built tile and outside every wall; else why not, as in
// "stands on no ground tile" or "stands inside the north wall of tile (3, 6)".
std::string PlacementProblem(GroundGenerator& ground, const std::vector<WallFootprint>& walls,
                             engine::Vec3 point);

// Empty when a straight walk from `from` to `to`, seen from above, stays on built tiles and
// crosses no wall; else why not, as in "leaves the ground at (15, 0, 15)" or "crosses the east
// wall of tile (8, 7)". The ground is sampled every eighth of a tile.
std::string WalkProblem(GroundGenerator& ground, const std::vector<WallFootprint>& walls,
                        engine::Vec3 from, engine::Vec3 to);

// "13.5", "(7, 0, 13.5)", "(3, 6)".
std::string NumberText(float value);
std::string PointText(engine::Vec3 point);
std::string TileText(TilePos tile);

}  // namespace game
