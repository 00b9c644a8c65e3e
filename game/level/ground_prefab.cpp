/*
 * Switches a tile's parts on and off through its pooled life: Setup picks the borders for its
 * place in the grid, and OnReset brings back what a merge switched off. ForceWorldScale separately
 * cancels a mirrored parent.
 */
#include "game/level/ground_prefab.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/level/combined_mesh.h"

namespace game {
namespace {
void setActive(const engine::Ref<engine::GameObject>& piece, bool active) {
    if (engine::GameObject* object = piece.get()) object->setActive(active);
}
}  // namespace

void GroundPrefab::Setup(bool linkNorth, bool linkSouth, bool linkEast, bool linkWest) {
    setActive(north, !linkNorth);
    setActive(south, !linkSouth);
    setActive(east, !linkEast);
    setActive(west, !linkWest);
}

void GroundPrefab::SetVisible(bool value) {
    setActive(graphic, value);
}

void GroundPrefab::OnReset() {
    // Kept between calls to reuse its capacity, with one list for each thread.
    static thread_local std::vector<CombinedMesh*> pieces;
    pieces.clear();
    // The search has to reach inactive objects, because MarkMerged deactivated the pieces.
    gameObject().getComponentsInChildren(pieces, true);
    for (CombinedMesh* piece : pieces) piece->Restore();
    SetVisible(true);
}

void GroundPrefab::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "north", north);
    engine::visit(v, "south", south);
    engine::visit(v, "east", east);
    engine::visit(v, "west", west);
    engine::visit(v, "graphic", graphic);
}

void ForceWorldScale::SetCorrectScale() {
    // Local x 1 under a parent of -1 becomes -1, giving world 1. A second call then returns here,
    // so onCreate and onStart do not flip it twice.
    if (transform().lossyScale().x >= 0) return;
    engine::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().setLocalScale(scale);
}

}  // namespace game
