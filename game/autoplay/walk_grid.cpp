/*
 * Turns a section's ground into a grid of walkable tiles and finds the cheapest walks over it.
 * MapGround fills the grid, its frame and the goal; BuildPathField then spreads costs outwards
 * from a goal, and NextStep reads them to pick a move. One field serves any number of steps, but
 * it must be built again when the grid or the goal changes. Both sides use the same canStep and
 * stepCost, and must go on doing so, or the steps chosen would not follow the costs stored.
 * FindPath chains the two into a whole walk.
 */
#include "game/autoplay/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "engine/core/transform.h"
#include "game/level/ground_generator.h"

namespace game {
namespace {

// A step onto a tile beside water costs this much more than one in the open.
constexpr float kWaterSidePenalty = 0.75f;
constexpr float kDiagonal = 1.41421356f;

struct Step {
    int dx;
    int dy;
    float length;
};
// NextStep keeps the first of equally cheap steps, so this order settles ties: straight steps win
// over diagonal ones, and +x over -x.
constexpr Step kSteps[] = {{1, 0, 1},          {-1, 0, 1},         {0, 1, 1},
                           {0, -1, 1},         {1, 1, kDiagonal},  {1, -1, kDiagonal},
                           {-1, 1, kDiagonal}, {-1, -1, kDiagonal}};

// The order the search takes tiles of equal cost in: row by row.
size_t rowMajorIndex(const WalkGrid& grid, TilePos p) {
    // The tile must lie inside the grid, since a negative coordinate would wrap to a huge index.
    // With sizeX 10, tile (3, 2) gives 23, which BuildPathField splits back into 23 % 10 and 23 /
    // 10.
    return static_cast<size_t>(p.y) * static_cast<size_t>(grid.cells.sizeX) +
           static_cast<size_t>(p.x);
}

// A step from `from` by `step` lands on a walkable tile and, diagonally, passes between two.
bool canStep(const WalkGrid& grid, TilePos from, const Step& step) {
    const TilePos to{from.x + step.dx, from.y + step.dy};
    if (!grid.walkable(to)) return false;
    if (step.dx == 0 || step.dy == 0) return true;
    return grid.walkable({from.x + step.dx, from.y}) && grid.walkable({from.x, from.y + step.dy});
}

// A straight step in the open costs 1; a diagonal one onto a tile beside water costs 1.414 * 1.75,
// about 2.47.
float stepCost(const WalkGrid& grid, TilePos to, const Step& step) {
    return step.length * (grid.besideWater(to) ? 1 + kWaterSidePenalty : 1);
}

}  // namespace

bool WalkGrid::walkable(TilePos p) const {
    return contains(p) && cells.at(p.x, p.y) != 0;
}

void WalkGrid::set(TilePos p, bool value) {
    if (contains(p)) cells.at(p.x, p.y) = value ? 1 : 0;
}

// Positions outside the grid count as not walkable, so a tile on the grid's border is beside water
// whatever lies around it.
bool WalkGrid::besideWater(TilePos p) const {
    for (const Step& step : kSteps)
        if (!walkable({p.x + step.dx, p.y + step.dy})) return true;
    return false;
}

TilePos GridFrame::tileAt(engine::Vec3 world) const {
    const engine::Vec3 d = world - origin;
    // Floor rather than a bare cast, which rounds towards zero: with size 2 and sx 1, d.x = -1
    // must give tile -1, outside the grid, and not tile 0. Multiplying by sx undoes the mirroring,
    // as sx is 1 or -1.
    return {static_cast<int>(std::floor(d.x * sx / size)),
            static_cast<int>(std::floor(d.z / size))};
}

engine::Vec3 GridFrame::centre(TilePos tile) const {
    return origin + engine::Vec3((static_cast<float>(tile.x) + 0.5f) * size * sx, 0.0f,
                                 (static_cast<float>(tile.y) + 0.5f) * size);
}

// Reuses `out`, but leaves its old goal in place when no END tile is found, so read the goal only
// when hasGoal is set. Of several full END tiles the last one scanned wins: the highest x, then
// the highest y.
void MapGround(GroundGenerator& ground, SectionMap& out) {
    const GroundGenerator::Cache& cache = ground.GetCache();
    out.grid.reset(cache.sizeX, cache.sizeY);
    out.hasGoal = false;
    for (int x = 0; x < cache.sizeX; ++x) {
        for (int y = 0; y < cache.sizeY; ++y) {
            const GroundTile* tile = cache.at(x, y);
            if (!tile || !tile->full) continue;
            out.grid.set({x, y}, true);
            if (tile->type == TileType::END) {
                out.goal = {x, y};
                out.hasGoal = true;
            }
        }
    }
    const engine::Vec3 first = ground.TilePosToLocal(0, 0);
    // Matches centre(), which puts the middle of tile (0, 0) half a tile from the origin: a local
    // z of 1 means tiles of size 2, and the sign of x tells whether the ground is mirrored.
    out.frame.size = 2 * std::abs(first.z);
    out.frame.sx = first.x < 0 ? -1.0f : 1.0f;
    out.frame.origin = ground.transform().position();
}

float PathField::at(TilePos p) const {
    return cost.contains(p.x, p.y) ? cost.at(p.x, p.y) : kUnreachable;
}

void BuildPathField(const WalkGrid& grid, TilePos goal, PathField& out) {
    out.goal = goal;
    out.cost.reset(grid.cells.sizeX, grid.cells.sizeY, PathField::kUnreachable);
    // With a goal off the grid or on water, the whole field stays unreachable.
    if (!grid.walkable(goal)) return;
    // Dijkstra from the goal; steps are symmetric but their cost is that of the tile entered,
    // so the walk goes backwards: the cost of `from` is what stepping from it towards the
    // goal costs, entering `to` on the way.
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    out.cost.at(goal.x, goal.y) = 0;
    open.push({0.0f, rowMajorIndex(grid, goal)});
    const size_t width = static_cast<size_t>(grid.cells.sizeX);
    while (!open.empty()) {
        const auto [cost, index] = open.top();
        open.pop();
        const TilePos to{static_cast<int>(index % width), static_cast<int>(index / width)};
        // A tile whose cost improves is pushed again and its older entry stays in the queue. That
        // entry costs more than the field now records, so it is dropped here.
        if (cost > out.cost.at(to.x, to.y)) continue;
        for (const Step& step : kSteps) {
            const TilePos from{to.x - step.dx, to.y - step.dy};
            // canStep checks the tile entered and the two beside a diagonal, not the one left, so
            // `from` needs its own check; that check also keeps the access to out.cost below in
            // bounds.
            if (!grid.walkable(from) || !canStep(grid, from, step)) continue;
            const float through = cost + stepCost(grid, to, step);
            float& best = out.cost.at(from.x, from.y);
            if (through < best) {
                best = through;
                open.push({through, rowMajorIndex(grid, from)});
            }
        }
    }
}

std::optional<TilePos> NextStep(const WalkGrid& grid, const PathField& field, TilePos from) {
    if (from == field.goal) return from;
    std::optional<TilePos> best;
    float bestCost = PathField::kUnreachable;
    for (const Step& step : kSteps) {
        const TilePos to{from.x + step.dx, from.y + step.dy};
        // Off the walkable tiles (pushed to an edge) any walkable neighbour will do.
        if (grid.walkable(from) ? !canStep(grid, from, step) : !grid.walkable(to)) continue;
        // The field holds the cost from the neighbour onwards, so the price of getting onto it is
        // added before neighbours are compared.
        const float cost = field.at(to) + stepCost(grid, to, step);
        if (field.at(to) < PathField::kUnreachable && cost < bestCost) {
            best = to;
            bestCost = cost;
        }
    }
    return best;
}

bool FindPath(const WalkGrid& grid, TilePos from, TilePos to, std::vector<TilePos>& path) {
    path.clear();
    PathField field;
    BuildPathField(grid, to, field);
    // NextStep would also lead off a tile that is not walkable; a whole path, however, has to
    // start on a walkable one.
    if (!grid.walkable(from) || field.at(from) >= PathField::kUnreachable) return false;
    path.push_back(from);
    while (!(path.back() == to)) {
        const std::optional<TilePos> next = NextStep(grid, field, path.back());
        // A cheapest walk enters no tile twice, so it cannot hold more tiles than the grid has.
        // The bound guarantees that the loop ends.
        if (!next || path.size() > grid.cells.cells.size()) {
            path.clear();
            return false;
        }
        path.push_back(*next);
    }
    return true;
}

}  // namespace game
