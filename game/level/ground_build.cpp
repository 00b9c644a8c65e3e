/*
 * Builds the ground's objects from the painted tiles. Generate walks `tiles`, has CreateTile place
 * a pooled tile for each full one inside the grid, and keeps references to the START and END
 * objects. CreateTile asks the grid cache about the four neighbours to choose the borders. The
 * material found along the way is handed to a delayed routine, which passes it to
 * CombineMeshesNow.
 */
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/config/ground_generation_def.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_merge.h"
#include "game/level/ground_prefab.h"
#include "toolkit/core/pools_manager.h"

namespace game {
namespace {
constexpr float kMergeDelay = 0.1f;

engine::Transform* transformOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? &o->transform() : nullptr;
}
}  // namespace

engine::Transform* GroundGenerator::StartPos() const {
    return transformOf(startPos_);
}
engine::Transform* GroundGenerator::WinZone() const {
    return transformOf(winZone_);
}

void GroundGenerator::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "width", width, engine::Limits<int>{0, kMaxGridSide});
    engine::visit(v, "lenght", lenght, engine::Limits<int>{0, kMaxGridSide});
    engine::visit(v, "tiles", tiles);
    engine::visit(v, "isVisible", isVisible);
}

void GroundGenerator::Generate() {
    const GroundGenerationDef* def = Def();
    if (!def || !def->tilePrefab) {
        engine::log::error(
            std::string("GroundGenerator: ") +
                (def ? "the ground definition has no tilePrefab" : "no configuration") +
                ", the ground of " + gameObject().path() + " cannot be built",
            this);
        return;
    }
    GetCache();
    std::shared_ptr<engine::Material> material;
    for (const GroundTile& tile : tiles) {
        // Validity is tested against width x lenght, while the cache can be wider. A full tile
        // beyond the width gets no object but still counts as ground when its neighbour's border
        // is chosen.
        if (!IsTileValid(tile) || !tile.full) continue;
        GroundPrefab* created = CreateTile(tile);
        if (!created) return;  // the tile template is broken: logged by the pools
        // Taken from the first tile that yields one, and before SetVisible(false) below, because
        // sharedMaterialOf looks for an active renderer and a hidden graphic would give none.
        if (!material && created->graphic) material = sharedMaterialOf(*created->graphic);
        if (tile.type == TileType::START)
            startPos_ = engine::Ref<engine::GameObject>(created->gameObject());
        if (tile.type == TileType::END)
            winZone_ = engine::Ref<engine::GameObject>(created->gameObject());
        if (!isVisible) created->SetVisible(false);
    }
    startRoutine(CombineMeshes(std::move(material)));
}

GroundPrefab* GroundGenerator::CreateTile(const GroundTile& tile) {
    const GroundGenerationDef& def = *Def();
    // The offset already carries the mirror sign, so it is added in world space. Used as a local
    // position it would go through the generator's scale a second time.
    const engine::Vec3 pos = transform().position() + TilePosToLocal(tile.x, tile.y);
    auto* created =
        toolkit::PoolsManager::InstantiatePrefab<GroundPrefab>(def.tilePrefab, &transform());
    if (!created) return nullptr;
    engine::Transform& placed = created->transform();
    placed.setPosition(pos);
    placed.setLocalScale(engine::Vec3(def.tilesSize));
    // A neighbour outside the cache counts as not full, so tiles on the rim get their outer
    // border.
    created->Setup(IsTileFull({tile.x, tile.y + 1}), IsTileFull({tile.x, tile.y - 1}),
                   IsTileFull({tile.x + 1, tile.y}), IsTileFull({tile.x - 1, tile.y}));
    created->gameObject().setActive(true);
    if (tile.type == TileType::END) {
        // The finish is an extra object beside the tile; when none can be instantiated, the tile
        // is still returned.
        if (engine::GameObject* finish =
                toolkit::PoolsManager::InstantiatePrefab(def.finishPrefab, &transform())) {
            finish->transform().setPosition(pos);
            finish->setActive(true);
        }
    }
    return created;
}

// The stored flag also decides how tiles of a later Generate start out.
void GroundGenerator::SetVisible(bool value) {
    isVisible = value;
    std::vector<GroundPrefab*> built;
    gameObject().getComponentsInChildren(built);
    for (GroundPrefab* tile : built) tile->SetVisible(value);
}

// The material is taken by value so that the coroutine owns it across the wait; a reference to the
// caller's local would dangle.
engine::Routine GroundGenerator::CombineMeshes(std::shared_ptr<engine::Material> material) {
    co_await engine::waitSeconds(kMergeDelay);
    CombineMeshesNow(std::move(material));
}

}  // namespace game
