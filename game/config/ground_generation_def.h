#pragma once
// How every section's ground is built: the tile size and the tile and finish templates.
#include "engine/core/assets.h"
#include "engine/core/fields.h"

namespace game {

struct GroundGenerationDef {
    float tilesSize = 2;
    // Root carries a GroundPrefab.
    engine::AssetRef<engine::Template> tilePrefab;
    engine::AssetRef<engine::Template> finishPrefab;

    void visitFields(engine::FieldVisitor& v) {
        // Tiles are metres wide (2 shipped): tinier ones degenerate, huger ones leave the view.
        constexpr engine::Limits<float> kTilesSizeLimits{0.1f, 100.0f};
        engine::visit(v, "tilesSize", tilesSize, kTilesSizeLimits);
        engine::visit(v, "tilePrefab", tilePrefab);
        engine::visit(v, "finishPrefab", finishPrefab);
    }
};

}  // namespace game
