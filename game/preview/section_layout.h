#pragma once
// What a section template puts into the world, read the way the game reads it when it plays the
// section at the world origin: the tiles its ground builds, the walls on the sides where the
// ground ends, its enemies' spawn points with their enemy type and their patrol routes.
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/math/types.h"
#include "engine/render/mesh.h"
#include "game/config/section_template.h"
#include "game/level/ground_tile.h"

namespace game {

struct CoreDef;

struct LayoutTile {
    TilePos pos;
    engine::Vec3 centre{0.0f};
    TileType type = TileType::DEFAULT;
};

// A wall on one side of a tile: the middle of that side and the direction out of the tile.
struct LayoutWall {
    engine::Vec3 sideCentre{0.0f};
    engine::Vec3 outward{0.0f, 0.0f, 1.0f};
};

struct LayoutSpawner {
    engine::Vec3 position{0.0f};
    std::string enemy;  // the enemy template's path; empty when it has none
    engine::Color color{0.5f, 0.5f, 0.5f, 1.0f};  // of the enemy's body
    // The patrol's points in the order walked (empty without a patrol), each with its heading.
    std::vector<engine::Vec3> route;
    std::vector<engine::Vec3> headings;
};

struct SectionLayout {
    std::string name;  // the template's root name
    int difficulty = 0;
    float tileSize = 1.0f;
    std::vector<LayoutTile> tiles;
    std::vector<LayoutWall> walls;
    std::vector<LayoutSpawner> spawners;
    // Around everything above (the tiles whole, the spawn points and the routes).
    engine::Bounds bounds;
};

// Instantiates `section` in a scratch scene under the configuration `def` (no frame runs, so
// nothing in it moves) and reads its layout. False and why when the template is empty or has no
// Section or no active ground.
bool ReadSectionLayout(const SectionTemplate& section, const engine::AssetRef<CoreDef>& def,
                       SectionLayout& layout, std::string& error);

}  // namespace game
