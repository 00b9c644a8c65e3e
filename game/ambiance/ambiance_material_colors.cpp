/*
 * Puts the controller's special materials into the slots of the renderer on the same object. Both
 * Apply methods copy the renderer's material list, replace slots in the copy and hand the whole
 * list back, so untouched slots keep their materials. What goes in is the controller's own shared
 * material, not a copy, and that is why later theme colours show without another Apply. The
 * controller must have made its materials before Apply runs, or the id is not found.
 */
#include "game/ambiance/ambiance_material_colors.h"

#include <memory>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderable.h"
#include "game/ambiance/ambiance_controller.h"

namespace game {
namespace {

std::string slotError(std::string_view who, int index, size_t count) {
    // The count is made signed before 1 is taken off, so a renderer with no materials reports a
    // max index of -1 and not a huge unsigned number; 3 materials report 2.
    return std::string(who) + " failed to set material at index " + std::to_string(index) +
           ", renderer max index is " + std::to_string(static_cast<long long>(count) - 1);
}

bool inRange(int index, size_t count) {
    // The sign is tested first, so only a non-negative index is cast and compared as size_t.
    return index >= 0 && static_cast<size_t>(index) < count;
}

}  // namespace

void AmbianceSpecialBase::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "autoApply", autoApply);
}

void AmbianceSpecialBase::onStart() {
    // With autoApply off the slots stay as they are until other code calls Apply.
    if (autoApply) Apply();
}

void AmbianceSpecialColor::visitFields(engine::FieldVisitor& v) {
    AmbianceSpecialBase::visitFields(v);
    engine::visit(v, "id", id);
    engine::visit(v, "matIdx", matIdx);
}

void AmbianceSpecialColor::Apply() {
    auto* renderer = getComponent<engine::Renderable>();
    const AmbianceController* controller = AmbianceController::Instance(scene());
    if (!renderer || !controller) return;
    std::shared_ptr<engine::Material> mat = controller->GetSpecialMat(id);
    if (!mat) {
        engine::log::error("AmbianceSpecialColor failed to find special material id " + id, this);
        return;
    }
    const auto shared = renderer->sharedMaterials();
    if (!inRange(matIdx, shared.size())) {
        engine::log::error(slotError("AmbianceSpecialColor", matIdx, shared.size()), this);
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> materials(shared.begin(), shared.end());
    materials[static_cast<size_t>(matIdx)] = std::move(mat);
    renderer->setSharedMaterials(std::move(materials));
}

void AmbianceSpecialColorArray::MaterialOverride::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "rendererIdx", rendererIdx);
    engine::visit(v, "specialMatId", specialMatId);
}

void AmbianceSpecialColorArray::visitFields(engine::FieldVisitor& v) {
    AmbianceSpecialBase::visitFields(v);
    engine::visit(v, "ids", ids);
}

void AmbianceSpecialColorArray::Apply() {
    auto* renderer = getComponent<engine::Renderable>();
    const AmbianceController* controller = AmbianceController::Instance(scene());
    if (!renderer || !controller) return;
    const auto shared = renderer->sharedMaterials();
    std::vector<std::shared_ptr<engine::Material>> materials(shared.begin(), shared.end());
    // Entries are written in order, so the later of two for the same slot wins. With 2 materials
    // and entries for slots 0, 5 and 1, slot 5 is logged and the other two are set.
    for (const MaterialOverride& entry : ids) {
        std::shared_ptr<engine::Material> mat = controller->GetSpecialMat(entry.specialMatId);
        if (!mat) {
            engine::log::error("AmbianceSpecialColorArray failed to find special material id " +
                                   entry.specialMatId,
                               this);
            // Returning before setSharedMaterials drops the replacements made so far, which exist
            // only in the local list.
            return;
        }
        if (!inRange(entry.rendererIdx, materials.size())) {
            engine::log::error(
                slotError("AmbianceSpecialColorArray", entry.rendererIdx, materials.size()), this);
            continue;
        }
        materials[static_cast<size_t>(entry.rendererIdx)] = std::move(mat);
    }
    renderer->setSharedMaterials(std::move(materials));
}

}  // namespace game
