/*
 * Times a press by storing its start time and comparing it in update, so onHold fires during the
 * hold and not on release.
 */
#include "toolkit/ui/ui_hold_button.h"

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace toolkit {

void UIHoldButton::onPointerDown(const engine::PointerEvent&) {
    holdTime = time().time;
}

void UIHoldButton::onPointerUp(const engine::PointerEvent&) {
    holdTime = -1;
}

void UIHoldButton::update() {
    if (holdTime < 0 || !(time().time - holdTime > holdDuration)) return;
    // Cleared before the event, so the next frame does not fire again while the pointer is still
    // down.
    holdTime = -1;
    onHold.invoke();
}

void UIHoldButton::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "holdDuration", holdDuration);
    engine::visit(v, "onHold", onHold);
    engine::visit(v, "holdTime", holdTime, engine::kFieldRuntime);
}

}  // namespace toolkit
