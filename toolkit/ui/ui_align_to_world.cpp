/*
 * Places a screen element over a world point, through one helper that both components own an
 * instance of. Each component runs it in onStart and, with keepAligned, again in every update; one
 * takes the point from a field, the other from a target object's position. The helper keeps the
 * element's rectangle and whether it has already reported a failure.
 */
#include "toolkit/ui/ui_align_to_world.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_fields.h"
#include "engine/core/transform.h"
#include "toolkit/ui/ui_utils.h"

namespace toolkit {

void UIWorldAligner::align(engine::Component& owner, engine::Vec3 worldPosition) {
    // Looked up on the first call and kept; while it is missing, each call tries again.
    if (!rect_) rect_ = owner.getComponent<engine::ScreenRect>();
    engine::ScreenRect* rect = rect_.get();
    if (rect && UIUtils::AlignToWorldPosition(worldPosition, *rect)) return;
    if (reported_) return;
    // Set once and not cleared, so a failure repeated every frame logs one line; alignment itself
    // is still tried on each call.
    reported_ = true;
    engine::log::error(std::string(owner.gameObject().name()) +
                           " cannot follow the world: it needs a screen rectangle under a canvas "
                           "and a main camera",
                       &owner);
}

void UIAlignToWorldPosition::AlignNow() {
    aligner_.align(*this, targetPosition);
}

void UIAlignToWorldPosition::onStart() {
    AlignNow();
}

void UIAlignToWorldPosition::update() {
    if (keepAligned) AlignNow();
}

void UIAlignToWorldPosition::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "targetPosition", targetPosition);
    engine::visit(v, "keepAligned", keepAligned);
}

bool UIAlignToWorldPosition::invoke(std::string_view method) {
    if (method == "AlignNow") {
        AlignNow();
        return true;
    }
    return Component::invoke(method);
}

void UIAlignToWorldTarget::alignToTarget() {
    // Without a target the element stays put and nothing is reported, since align is not reached.
    if (const engine::GameObject* t = target.get())
        aligner_.align(*this, t->transform().position());
}

void UIAlignToWorldTarget::onStart() {
    alignToTarget();
}

void UIAlignToWorldTarget::update() {
    if (keepAligned) alignToTarget();
}

void UIAlignToWorldTarget::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "target", target);
    engine::visit(v, "keepAligned", keepAligned);
}

}  // namespace toolkit
