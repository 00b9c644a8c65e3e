#pragma once
// A section's ground: a grid of square tiles painted in the section template, the conversions
// between tile coordinates and positions, and the building of the tile objects (walls where
// the ground ends, the finish on the END tile), merged 0.1 s later into one mesh.
//
// Geometry: tile (x, y) is centred at ((x + 0.5) * tilesSize * sx, 0, (y + 0.5) * tilesSize)
// from the generator's world position, along the world axes, where sx is the x component of
// the generator's world scale (a section mirrored by sx = -1 mirrors its layout along x).
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/config/core_behaviour.h"
#include "game/level/ground_tile.h"
#include "game/level/tile_grid.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class GroundPrefab;
struct GroundGenerationDef;

class GroundGenerator : public CoreBehaviour {
public:
    using Cache = TileGrid<GroundTile*>;

    int width = 5;
    int lenght = 12;
    std::vector<GroundTile> tiles;
    bool isVisible = true;

    // The START tile's object (where the player is placed) and the END tile's (the win zone);
    // null until built. With several, the last in list order.
    engine::Transform* StartPos() const;
    engine::Transform* WinZone() const;
    const GroundGenerationDef* Def() const;

    // --- Grid ---
    engine::Vec3 TilePosToLocal(int x, int y) const;
    // Truncates towards zero, or rounds to the nearest integer (halves to even) when `round`.
    TilePos WorldToTilePos(engine::Vec3 worldPos, bool round = false) const;
    bool IsTileValid(TilePos pos) const;
    bool IsTileValid(const GroundTile& tile) const { return IsTileValid(tile.Pos()); }
    // Cells [x][y] pointing at `tiles` (empty cells are null), built on demand. Widened to
    // cover tiles painted beyond width x lenght; never beyond kMaxGridSide on either side.
    const Cache& GetCache();
    GroundTile* GetCachedTile(TilePos pos);
    // Null, with an error line, when the grid has no valid full tile.
    const GroundTile* GetRandomTile() const;
    const GroundTile* GetClosestTile(engine::Vec3 position) const;

    // --- Editing (painting a template) ---
    // Fills or empties a cell of the cache; true when something changed. `tiles` is only
    // written by SaveCache.
    bool SetTile(TilePos pos, bool value);
    // Rewrites `tiles` from the cache: full tiles only, column by column, rows ascending.
    void SaveCache();

    // --- Building ---
    void Generate();
    void Setup() { Generate(); }
    void SetVisible(bool value);
    // The merge itself, which Generate schedules 0.1 s after building: every active
    // CombinedMesh below the generator becomes part of one mesh on the generator, drawn with
    // `material`, and its object is switched off.
    void CombineMeshesNow(std::shared_ptr<engine::Material> material);

    void visitFields(engine::FieldVisitor& v) override;

private:
    bool IsTileFull(TilePos pos);
    bool cacheIsCurrent() const;
    float tilesSize() const;
    GroundPrefab* CreateTile(const GroundTile& tile);
    engine::Routine CombineMeshes(std::shared_ptr<engine::Material> material);

    engine::Ref<engine::GameObject> startPos_;
    engine::Ref<engine::GameObject> winZone_;
    Cache cache_;
    bool hasCache_ = false;
    const GroundTile* cachedFrom_ = nullptr;  // tiles.data() when the cache was built
    size_t cachedCount_ = 0;
    std::deque<GroundTile> painted_;  // tiles created by SetTile (stable addresses)
};

}  // namespace game
