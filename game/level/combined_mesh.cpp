/*
 * Switches a piece's object and its merged_ flag together, so Restore reactivates a piece that
 * MarkMerged switched off and leaves one that was never merged as it is.
 */
#include "game/level/combined_mesh.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

void CombinedMesh::MarkMerged() {
    merged_ = true;
    gameObject().setActive(false);
}

void CombinedMesh::Restore() {
    if (!merged_) return;
    merged_ = false;
    gameObject().setActive(true);
}

void CombinedMesh::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "meshFilter", meshFilter);
    engine::visit(v, "materialIndex", materialIndex, engine::Limits<int>{0, kMaxMergedSlot});
}

}  // namespace game
