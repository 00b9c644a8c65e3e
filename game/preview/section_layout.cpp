/*
 * Builds a section in a throwaway scene and copies what a picture needs out of it: first the
 * ground with its walls, then the spawners with their routes. The configuration sits on a holder
 * object that becomes the section's parent, so it has to be in place before the section is
 * instantiated. The layout holds only values and no pointers into the scene, which is destroyed on
 * return. Both readers also widen the layout's shared bounds as they go.
 */
#include "game/preview/section_layout.h"

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/config/core_behaviour.h"
#include "game/config/core_def.h"
#include "game/config/ground_generation_def.h"
#include "game/enemies/ai_patrol.h"
#include "game/enemies/ai_spawner.h"
#include "game/level/ground_generator.h"
#include "game/level/section.h"

namespace game {
namespace {

// The colour of the enemy's body: its first renderer's material.
engine::Color bodyColor(const engine::Template& enemy, engine::Color fallback) {
    const auto* body = enemy.root().getComponentInChildren<engine::MeshRenderer>(true);
    // The caller passes the spawner's default grey, so an enemy without a renderer or material
    // still gets a visible colour.
    if (!body || !body->sharedMaterial()) return fallback;
    return body->sharedMaterial()->color();
}

void readGround(GroundGenerator& ground, SectionLayout& layout) {
    const GroundGenerationDef* def = ground.Def();
    // Without a definition the size is the one a default-constructed definition carries.
    layout.tileSize = def ? def->tilesSize : GroundGenerationDef{}.tilesSize;
    const float half = layout.tileSize * 0.5f;
    const engine::Vec3 origin = ground.transform().position();
    // The neighbours whose ground continues a tile's: a side without one gets its wall.
    const std::array<TilePos, 4> kSides = {TilePos{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const GroundTile& tile : ground.tiles) {
        // A skipped tile adds no walls and does not widen the bounds either.
        if (!tile.full || !ground.IsTileValid(tile)) continue;
        const engine::Vec3 local = ground.TilePosToLocal(tile.x, tile.y);
        const engine::Vec3 centre = origin + local;
        layout.tiles.push_back({tile.Pos(), centre, tile.type});
        // Both outer corners are added, since the centre alone would cut off half a tile: a centre
        // at (4, 0, 6) with size 2 adds (3, 0, 5) and (5, 0, 7).
        layout.bounds.encapsulate(centre - engine::Vec3(half, 0.0f, half));
        layout.bounds.encapsulate(centre + engine::Vec3(half, 0.0f, half));
        for (TilePos side : kSides) {
            const TilePos next{tile.x + side.x, tile.y + side.y};
            // A side shared by two full tiles gets no wall from either, while a full tile standing
            // alone gets four. `next` may lie outside the grid, and its position is still
            // converted below to find the direction, so TilePosToLocal has to work there too.
            const GroundTile* neighbour = ground.GetCachedTile(next);
            if (neighbour && neighbour->full) continue;
            // Towards the neighbour's centre, so that a mirrored section keeps its walls.
            const engine::Vec3 outward =
                glm::normalize(ground.TilePosToLocal(next.x, next.y) - local);
            layout.walls.push_back({centre + outward * half, outward});
        }
    }
}

void readSpawners(const engine::GameObject& root, SectionLayout& layout) {
    std::vector<AiSpawner*> spawners;
    root.getComponentsInChildren(spawners);
    for (const AiSpawner* spawner : spawners) {
        // Added before anything is known about the enemy, so a spawner without one still appears,
        // with the default colour and an empty path. The reference holds only until the next entry
        // is added.
        LayoutSpawner& s = layout.spawners.emplace_back();
        s.position = spawner->transform().position();
        // There may be no reference at all, or one that is empty; both are checked before the
        // template is used.
        if (const engine::AssetRef<engine::Template>* enemy = spawner->GetPrefab();
            enemy && *enemy) {
            s.enemy = enemy->path();
            s.color = bodyColor(**enemy, s.color);
        }
        layout.bounds.encapsulate(s.position);
        const AIPatrol* patrol = spawner->patrol.get();
        if (!patrol) continue;
        for (size_t i = 0; i < patrol->patrolPoints.size(); ++i) {
            const PatrolPoint& point = patrol->patrolPoints[i];
            // Route and headings grow together and must stay equal in length, because the drawing
            // code indexes both with the same number.
            s.route.push_back(point.position);
            s.headings.push_back(lookDirection(point.lookAngle));
            layout.bounds.encapsulate(point.position);
        }
    }
}

}  // namespace

bool ReadSectionLayout(const SectionTemplate& section, const engine::AssetRef<CoreDef>& def,
                       SectionLayout& layout, std::string& error) {
    // Cleared first, and filled only after the checks below have passed, so a false return leaves
    // an empty layout rather than a previous section's.
    layout = {};
    if (!section) {
        error = "an empty section entry";
        return false;
    }
    engine::Scene scratch;
    engine::GameObject& holder = scratch.createObject("Preview");
    holder.addComponent<CoreDefProvider>().coreDef.assign(def);
    // Where the game plays it: at the world origin, unturned.
    engine::GameObject& root = engine::instantiate(*section, scratch, &holder.transform(),
                                                   engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    const std::string where = section.path() + ": the section " + root.name() + " ";
    // The Section has to sit on the root itself, whereas the ground may be anywhere beneath it.
    const Section* component = root.getComponent<Section>();
    if (!component) {
        error = where + "has no Section component";
        return false;
    }
    GroundGenerator* ground = root.getComponentInChildren<GroundGenerator>();
    if (!ground) {
        error = where + "has no active GroundGenerator";
        return false;
    }
    layout.name = root.name();
    layout.difficulty = component->difficulty;
    readGround(*ground, layout);
    readSpawners(root, layout);
    return true;
}

}  // namespace game
