/*
 * Turns pointer events and the data method "Click" into calls of onClick. Both routes end in
 * click(), which checks that the button may be clicked at that moment. Press and release only
 * record a flag in look_; update() hands it on to the target graphic's look.
 */
#include "engine/ui/button.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Button::Button() {
    keepInSet<Button>(SetMembership::WhileAttached);
}

void Button::visitFields(FieldVisitor& v) {
    visit(v, "interactable", interactable);
    visit(v, "targetGraphic", targetGraphic);
    visit(v, "looks", looks);
    visit(v, "onClick", onClick);
}

void Button::update() {
    look_.refresh(gameObject(), interactable, targetGraphic, looks);
}

bool Button::invoke(std::string_view method) {
    // Other names go to the base class. "Click" counts as handled even when click() then declines
    // to fire.
    if (method != "Click") return Component::invoke(method);
    click();
    return true;
}

bool Button::takesPointer() const {
    return widgetInteractable(gameObject(), interactable);
}

void Button::onPointerDown(const PointerEvent&) {
    look_.pressed = true;
}

void Button::onPointerUp(const PointerEvent&) {
    look_.pressed = false;
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::click() {
    if (isActiveAndEnabled() && takesPointer()) onClick.invoke();
}

}  // namespace engine
