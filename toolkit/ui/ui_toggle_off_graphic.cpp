/*
 * Keeps a graphic's object active while a toggle is off and inactive while it is on, by listening
 * to the toggle from creation onwards.
 */
#include "toolkit/ui/ui_toggle_off_graphic.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace toolkit {

void UIToggleOffGraphic::onCreate() {
    if (!toggle) toggle = getComponent<engine::Toggle>();
    engine::Toggle* t = toggle.get();
    if (!t) return;
    t->onValueChanged.addListener(*this, [this](bool) { refresh(); });
    // Applies the starting state without waiting for a first change.
    refresh();
}

void UIToggleOffGraphic::refresh() {
    const engine::Toggle* t = toggle.get();
    engine::Graphic* graphic = offGraphic.get();
    if (t && graphic) graphic->gameObject().setActive(!t->isOn);
}

void UIToggleOffGraphic::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "offGraphic", offGraphic);
    engine::visit(v, "toggle", toggle);
}

}  // namespace toolkit
