/*
 * Tells, in world x and z, whether a point or a straight walk fits the ground a generator has
 * built. BuiltWalls() turns the border pieces into rectangles once, and the caller hands that list
 * to PlacementProblem() and WalkProblem(), which combine it with TileUnder() for the ground
 * itself. Both return the first obstacle as text, or an empty string. Footprints are
 * two-dimensional, so their y component holds a world z.
 */
#include "game/validation/ground_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/config/ground_generation_def.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"

namespace game {
namespace {

// Border pieces stand upright on the ground: only their footprint from above counts.
WallFootprint footprintOf(const engine::GameObject& piece) {
    const engine::Transform& t = piece.transform();
    engine::Vec3 centre = t.position();
    // Without a collider the piece counts as a unit box, so a scale of 2 reaches 1 to each side.
    // The absolute value keeps min below max when a scale is negative.
    engine::Vec3 half = glm::abs(t.lossyScale()) * 0.5f;
    if (const auto* box = piece.getComponent<engine::BoxCollider>()) {
        centre = t.transformPoint(box->center);
        // A box of size 3 under a scale of 2 has a half extent of 3; centred on x = 10 it covers 7
        // to 13.
        half = glm::abs(t.lossyScale() * box->size) * 0.5f;
    }
    WallFootprint wall;
    wall.min = {centre.x - half.x, centre.z - half.z};
    wall.max = {centre.x + half.x, centre.z + half.z};
    return wall;
}

bool inside(const WallFootprint& wall, engine::Vec3 point) {
    // The comparisons are strict, so a point exactly on a wall's edge is not inside it.
    return point.x > wall.min.x && point.x < wall.max.x && point.z > wall.min.y &&
           point.z < wall.max.y;
}

// Whether the segment passes through the inside of the footprint (touching its edge does not
// count), by clipping it against the footprint's two slabs.
bool crosses(const WallFootprint& wall, engine::Vec3 from, engine::Vec3 to) {
    // Fractions of the walk, 0 at its start and 1 at its end, between which it is inside the slabs
    // handled so far. For a wall over x 2 to 3 and z 0 to 4, a walk from (0, 2) to (10, 2) enters
    // at 0.2 and leaves at 0.3, so it crosses.
    float enter = 0, leave = 1;
    const float start[2] = {from.x, from.z}, delta[2] = {to.x - from.x, to.z - from.z};
    const float low[2] = {wall.min.x, wall.min.y}, high[2] = {wall.max.x, wall.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A walk that does not move along this axis would divide by zero. It stays inside the slab
        // or outside it for its whole length, and running along the edge counts as outside.
        if (delta[axis] == 0) {
            if (start[axis] <= low[axis] || start[axis] >= high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - start[axis]) / delta[axis];
        float t1 = (high[axis] - start[axis]) / delta[axis];
        // Walking towards lower coordinates meets the high side first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Equal values mean that the walk only touches a corner.
    return enter < leave;
}

}  // namespace

std::vector<WallFootprint> BuiltWalls(const GroundGenerator& ground) {
    std::vector<WallFootprint> walls;
    for (const GroundPrefab* tile : ground.gameObject().getComponentsInChildren<GroundPrefab>()) {
        const TilePos pos = ground.WorldToTilePos(tile->transform().position());
        // Pointers to the tile's references, so that each piece is paired with the side name used
        // in the messages.
        const std::pair<const engine::Ref<engine::GameObject>*, const char*> sides[] = {
            {&tile->north, "north"},
            {&tile->south, "south"},
            {&tile->east, "east"},
            {&tile->west, "west"}};
        for (const auto& [piece, side] : sides) {
            const engine::GameObject* object = piece->get();
            // A side without a piece, or with one switched off, has no wall there.
            if (!object || !object->activeInHierarchy()) continue;
            WallFootprint wall = footprintOf(*object);
            wall.tile = pos;
            wall.side = side;
            walls.push_back(std::move(wall));
        }
    }
    return walls;
}

std::optional<TilePos> TileUnder(GroundGenerator& ground, engine::Vec3 point) {
    const GroundGenerationDef* def = ground.Def();
    if (!def) return std::nullopt;
    // WorldToTilePos truncates towards zero: a point just outside the grid's near or west edge
    // would read as a tile of the first row or column, so the tile's square is checked too.
    const TilePos pos = ground.WorldToTilePos(point);
    const engine::Vec3 centre = ground.transform().position() + ground.TilePosToLocal(pos.x, pos.y);
    const float halfX = std::abs(def->tilesSize * ground.transform().lossyScale().x) * 0.5f;
    const float halfZ = std::abs(def->tilesSize) * 0.5f;
    // The edges belong to the square: with its centre at 5 and a half width of 1, a point at 6
    // passes and one at 6.1 does not.
    if (std::abs(point.x - centre.x) > halfX || std::abs(point.z - centre.z) > halfZ)
        return std::nullopt;
    const GroundTile* tile = ground.GetCachedTile(pos);
    if (!tile || !tile->full || !ground.IsTileValid(*tile)) return std::nullopt;
    return pos;
}

std::string PlacementProblem(GroundGenerator& ground, const std::vector<WallFootprint>& walls,
                             engine::Vec3 point) {
    // The ground is tested first, so a point off the ground is reported as such even if it is also
    // inside a wall.
    if (!TileUnder(ground, point)) return "stands on no ground tile";
    for (const WallFootprint& wall : walls)
        if (inside(wall, point))
            return "stands inside the " + wall.side + " wall of tile " + TileText(wall.tile);
    return "";
}

std::string WalkProblem(GroundGenerator& ground, const std::vector<WallFootprint>& walls,
                        engine::Vec3 from, engine::Vec3 to) {
    const GroundGenerationDef* def = ground.Def();
    // Without a definition there is no tile size to derive the sampling step from, so nothing is
    // reported.
    if (!def) return "";
    const engine::Vec3 flat(to.x - from.x, 0, to.z - from.z);
    // Rounded up, so samples are never further apart than an eighth of a tile. With tiles of size
    // 2 the step is 0.25, and a walk of length 3 takes 12 steps and 13 samples, both ends
    // included.
    const int steps = static_cast<int>(std::ceil(glm::length(flat) / (def->tilesSize / 8)));
    for (int i = 0; i <= steps; ++i) {
        // When both ends share x and z there are no steps, and the guard avoids 0/0 by sampling
        // the start alone. Since flat has no height, reported points keep the height of the start.
        const engine::Vec3 at = from + flat * (steps ? float(i) / float(steps) : 0.0f);
        if (!TileUnder(ground, at)) return "leaves the ground at " + PointText(at);
    }
    // Walls are tested against the exact segment and not the samples, because a thin wall could
    // lie between two samples.
    for (const WallFootprint& wall : walls)
        if (crosses(wall, from, to))
            return "crosses the " + wall.side + " wall of tile " + TileText(wall.tile);
    return "";
}

std::string NumberText(float value) {
    char text[32];
    // %g drops trailing zeros, so 7.0 gives "7", and it keeps six significant digits.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string PointText(engine::Vec3 point) {
    return "(" + NumberText(point.x) + ", " + NumberText(point.y) + ", " + NumberText(point.z) +
           ")";
}

std::string TileText(TilePos tile) {
    return "(" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
}

}  // namespace game
