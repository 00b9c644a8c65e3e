/*
 * Keeps an on/off value and makes one graphic's enabled state follow it. Clicks and calls by name
 * all end in setIsOn, while a value written straight into isOn is picked up by the next update
 * without notifying listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::visitFields(FieldVisitor& v) {
    visit(v, "isOn", isOn);
    visit(v, "interactable", interactable);
    visit(v, "graphic", graphic);
    visit(v, "targetGraphic", targetGraphic);
    visit(v, "looks", looks);
    visit(v, "onValueChanged", onValueChanged);
}

void Toggle::onStart() {
    showGraphic();
}

void Toggle::update() {
    look_.refresh(gameObject(), interactable, targetGraphic, looks);
    showGraphic();  // follows isOn when it is set directly
}

bool Toggle::invoke(std::string_view method) {
    if (method != "Toggle") return Component::invoke(method);
    setIsOn(!isOn);
    return true;
}

bool Toggle::invokeWith(std::string_view method, const CallArgument& argument) {
    // Null when the argument holds another type, so "SetIsOn" without a bool is refused and not
    // read as false.
    const bool* on = std::get_if<bool>(&argument);
    if (method != "SetIsOn" || !on) return false;
    setIsOn(*on);
    return true;
}

bool Toggle::takesPointer() const {
    return widgetInteractable(gameObject(), interactable);
}

void Toggle::onPointerDown(const PointerEvent&) {
    look_.pressed = true;
}

void Toggle::onPointerUp(const PointerEvent&) {
    look_.pressed = false;
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (takesPointer()) setIsOn(!isOn);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn) return;
    // Stored before the listeners run: they read the new value, and one that sets the same value
    // again returns at once.
    isOn = on;
    showGraphic();
    if (notify) onValueChanged.invoke(isOn);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->setEnabled(isOn);
}

}  // namespace engine
