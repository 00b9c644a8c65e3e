/*
 * Converts between tile coordinates and world positions, and keeps a grid of pointers for
 * neighbour lookups and painting. The cells point at entries of `tiles` or, once SetTile has
 * filled an empty cell, of painted_. SaveCache copies the full cells back into `tiles` and drops
 * the grid. The random and closest searches walk `tiles` directly, so a tile added by SetTile
 * reaches them after SaveCache.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/config/core_def.h"
#include "game/config/ground_generation_def.h"
#include "game/level/ground_generator.h"

namespace game {
namespace {

// Far off the grid (or not a number) a coordinate saturates instead of overflowing the int.
int saturatingInt(float value) {
    // The bound fits a 32-bit int, so the cast stays defined; converting an out-of-range float is
    // undefined behaviour. NaN is tested first because clamp would pass it through.
    constexpr float kBound = 1e9f;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kBound, kBound));
}

// Keeps a stray coordinate from growing the cache: x + 1 is at most kMaxGridSide for a tile that
// passes, and cannot overflow.
bool onLargestGrid(const GroundTile& tile) {
    return tile.x >= 0 && tile.y >= 0 && tile.x < kMaxGridSide && tile.y < kMaxGridSide;
}

}  // namespace

const GroundGenerationDef* GroundGenerator::Def() const {
    const game::CoreDef* def = CoreDef();
    return def ? &def->ground : nullptr;
}

// Without a configuration the definition's default size is used, so the conversions still work.
float GroundGenerator::tilesSize() const {
    const GroundGenerationDef* def = Def();
    return def ? def->tilesSize : GroundGenerationDef{}.tilesSize;
}

// The 0.5 gives the tile's centre. With size 2 and sx -1, tile (2, 0) lies at x = 2.5 * 2 * -1 =
// -5 and z = 0.5 * 2 = 1.
engine::Vec3 GroundGenerator::TilePosToLocal(int x, int y) const {
    const float size = tilesSize();
    const float sx = transform().lossyScale().x;
    return {(static_cast<float>(x) + 0.5f) * size * sx, 0.0f,
            (static_cast<float>(y) + 0.5f) * size};
}

TilePos GroundGenerator::WorldToTilePos(engine::Vec3 worldPos, bool round) const {
    const engine::Vec3 d = worldPos - transform().position();
    const float size = tilesSize();
    // For a scale of 1 or -1, multiplying undoes the mirror: -5 / 2 * -1 = 2.5, which truncates to
    // column 2 again.
    const float x = d.x / size * transform().lossyScale().x;
    const float y = d.z / size;
    if (round) return {saturatingInt(std::nearbyint(x)), saturatingInt(std::nearbyint(y))};
    return {saturatingInt(x), saturatingInt(y)};
}

// Uses the declared size, not the cache's, so a tile that only the widened cache covers is not
// valid.
bool GroundGenerator::IsTileValid(TilePos pos) const {
    return pos.x >= 0 && pos.x < width && pos.y >= 0 && pos.y < lenght;
}

bool GroundGenerator::cacheIsCurrent() const {
    // The cells point into `tiles`: a list that moved or changed size needs a new cache.
    return hasCache_ && cache_.sizeX == width && cache_.sizeY == lenght &&
           cachedFrom_ == tiles.data() && cachedCount_ == tiles.size();
}

const GroundGenerator::Cache& GroundGenerator::GetCache() {
    if (cacheIsCurrent()) return cache_;
    // Loaded content stays within the largest grid; values set in code are held to it here.
    int sizeX = std::clamp(width, 0, kMaxGridSide);
    int sizeY = std::clamp(lenght, 0, kMaxGridSide);
    // Widening example: with width 5, a tile at x = 6 makes the cache 7 columns wide.
    for (const GroundTile& tile : tiles) {
        if (!onLargestGrid(tile)) continue;
        sizeX = std::max(sizeX, tile.x + 1);
        sizeY = std::max(sizeY, tile.y + 1);
    }
    cache_.reset(sizeX, sizeY, nullptr);
    // When two entries share coordinates, the cell keeps the later one.
    for (GroundTile& tile : tiles) {
        // Tiles painted at negative coordinates, or beyond the largest grid, have no cell.
        if (cache_.contains(tile.x, tile.y)) cache_.at(tile.x, tile.y) = &tile;
    }
    hasCache_ = true;
    cachedFrom_ = tiles.data();
    cachedCount_ = tiles.size();
    return cache_;
}

GroundTile* GroundGenerator::GetCachedTile(TilePos pos) {
    const Cache& cache = GetCache();
    if (!cache.contains(pos.x, pos.y)) return nullptr;
    return cache.at(pos.x, pos.y);
}

bool GroundGenerator::IsTileFull(TilePos pos) {
    const GroundTile* tile = GetCachedTile(pos);
    return tile && tile->full;
}

// The result points into `tiles`, as does that of GetClosestTile, so it must not be kept across a
// change of the list or a SaveCache.
const GroundTile* GroundGenerator::GetRandomTile() const {
    std::vector<const GroundTile*> candidates;
    for (const GroundTile& tile : tiles)
        if (tile.full && IsTileValid(tile)) candidates.push_back(&tile);
    if (candidates.empty()) {
        engine::log::error("GroundGenerator.GetRandomTile: the ground has no valid full tile",
                           this);
        return nullptr;
    }
    return candidates[static_cast<size_t>(
        engine::sharedRandom().range(0, static_cast<int>(candidates.size())))];
}

const GroundTile* GroundGenerator::GetClosestTile(engine::Vec3 position) const {
    const engine::Vec3 d = position - transform().position();
    const GroundTile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const GroundTile& tile : tiles) {
        if (!tile.full || !IsTileValid(tile)) continue;
        const engine::Vec3 offset = TilePosToLocal(tile.x, tile.y) - d;
        // Squared distances give the same order without a square root. A height difference adds
        // the same amount for every tile, so it does not affect the choice.
        const float distance = glm::dot(offset, offset);
        // The first candidate is taken whatever its distance, even one that is not below the
        // starting maximum. On a tie the earlier tile in the list stays.
        if (!best || distance < bestDistance) {
            best = &tile;
            bestDistance = distance;
        }
    }
    if (!best)
        engine::log::error("GroundGenerator.GetClosestTile: the ground has no valid full tile",
                           this);
    return best;
}

bool GroundGenerator::SetTile(TilePos pos, bool value) {
    GetCache();
    if (!cache_.contains(pos.x, pos.y)) {
        if (value)
            engine::log::error("GroundGenerator.SetTile: (" + std::to_string(pos.x) + ", " +
                                   std::to_string(pos.y) + ") is outside the grid",
                               this);
        return false;
    }
    GroundTile*& cell = cache_.at(pos.x, pos.y);
    if (!cell && value) {
        // A deque keeps references to its elements valid through push_back, so cells set earlier
        // still point at their tiles. The new tile is DEFAULT, even where a START or END was
        // emptied before.
        painted_.push_back(GroundTile{pos.x, pos.y, true, TileType::DEFAULT});
        cell = &painted_.back();
        return true;
    }
    // Only the pointer is cleared; the tile leaves the list when SaveCache skips the empty cell.
    if (cell && !value) {
        cell = nullptr;
        return true;
    }
    if (cell && !cell->full && value) {
        cell->full = true;
        return true;
    }
    return false;
}

void GroundGenerator::SaveCache() {
    GetCache();
    std::vector<GroundTile> saved;
    // The cache can be wider than the declared width, or narrower when width exceeds kMaxGridSide.
    // The smaller value stays inside both, so tiles outside the declared grid are dropped.
    const int sizeX = std::min(width, cache_.sizeX);
    const int sizeY = std::min(lenght, cache_.sizeY);
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            if (const GroundTile* tile = cache_.at(x, y); tile && tile->full)
                saved.push_back(*tile);
    tiles = std::move(saved);
    hasCache_ = false;  // the cells pointed into the old list
    painted_.clear();
}

}  // namespace game
