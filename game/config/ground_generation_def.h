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
        engine::visit(v, "tilesSize", tilesSize);
        engine::visit(v, "tilePrefab", tilePrefab);
        engine::visit(v, "finishPrefab", finishPrefab);
    }
};

}  // namespace game
