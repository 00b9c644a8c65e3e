/*
 * Numbers the connected parts of the built ground by flood fill. The grid starts as kNone, built
 * tiles are marked as unvisited, and each unvisited tile met in the scan starts a region that
 * spreads over its side neighbours. Afterwards two tiles can be compared by number alone.
 */
#include "game/validation/ground_regions.h"

#include <vector>

#include "game/level/ground_generator.h"

namespace game {
namespace {
// Must differ from kNone and from the region numbers, which start at 0.
constexpr int kUnvisited = -2;  // built, not yet given a region
}

int GroundRegions::of(TilePos pos) const {
    return region.contains(pos.x, pos.y) ? region.at(pos.x, pos.y) : kNone;
}

GroundRegions FindGroundRegions(GroundGenerator& ground) {
    GroundRegions regions;
    TileGrid<int>& cells = regions.region;
    cells.reset(ground.width, ground.lenght, GroundRegions::kNone);
    for (const GroundTile& tile : ground.tiles)
        if (tile.full && ground.IsTileValid(tile)) cells.at(tile.x, tile.y) = kUnvisited;

    const TilePos steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int next = 0;
    std::vector<TilePos> open;
    for (int x = 0; x < cells.sizeX; ++x) {
        for (int y = 0; y < cells.sizeY; ++y) {
            if (cells.at(x, y) != kUnvisited) continue;
            // Tiles are numbered when they are put on the stack, not when taken off, so none is
            // pushed twice and the loop ends.
            cells.at(x, y) = next;
            open.assign(1, TilePos{x, y});
            while (!open.empty()) {
                const TilePos at = open.back();
                open.pop_back();
                for (const TilePos step : steps) {
                    const int nx = at.x + step.x, ny = at.y + step.y;
                    if (!cells.contains(nx, ny) || cells.at(nx, ny) != kUnvisited) continue;
                    cells.at(nx, ny) = next;
                    open.push_back({nx, ny});
                }
            }
            ++next;
        }
    }
    return regions;
}

}  // namespace game
