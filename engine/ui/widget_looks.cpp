/*
 * Chooses a widget's state from its own switch, the groups around it and whether it is pressed,
 * and writes that state's tint and sprite into the target graphic. refresh can be called
 * repeatedly: it remembers the target and the state last shown, and touches the graphic only when
 * one of them differs. The image's own sprite is kept aside, because applyLook overwrites it.
 */
#include "engine/ui/widget_looks.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {
// In the order of WidgetState's values, so that a value can serve as index.
constexpr std::string_view kStates[] = {"Normal", "Pressed", "Disabled"};
}

std::span<const std::string_view> enumNames(WidgetState) {
    return kStates;
}

void WidgetLooks::visitFields(FieldVisitor& v) {
    visit(v, "normalColor", normalColor);
    visit(v, "pressedColor", pressedColor);
    visit(v, "disabledColor", disabledColor);
    visit(v, "pressedSprite", pressedSprite);
    visit(v, "disabledSprite", disabledSprite);
}

void applyLook(const WidgetLooks& looks, WidgetState state, Graphic& target,
               const std::string& normalSprite) {
    const Color* tint = &looks.normalColor;
    const std::string* sprite = &normalSprite;
    if (state == WidgetState::Pressed) {
        tint = &looks.pressedColor;
        if (!looks.pressedSprite.empty()) sprite = &looks.pressedSprite;
    } else if (state == WidgetState::Disabled) {
        tint = &looks.disabledColor;
        if (!looks.disabledSprite.empty()) sprite = &looks.disabledSprite;
    }
    target.tint = *tint;
    if (auto* image = dynamic_cast<Image*>(&target); image && image->sprite != *sprite)
        image->sprite = *sprite;
}

void WidgetLook::refresh(GameObject& widget, bool interactable, Ref<Graphic>& target,
                         const WidgetLooks& looks) {
    if (!target) target = widget.getComponent<Graphic>();
    Graphic* graphic = target.get();
    if (!graphic) return;
    // Disabled comes before pressed: a held button whose group stops being interactable shows
    // disabled at the next refresh.
    const WidgetState state = !widgetInteractable(widget, interactable) ? WidgetState::Disabled
                              : pressed                                 ? WidgetState::Pressed
                                                                        : WidgetState::Normal;
    if (graphic != target_) {
        // A new target: its own sprite is the normal look.
        target_ = graphic;
        const auto* image = dynamic_cast<const Image*>(graphic);
        // Must be read before applyLook, which may put the pressed sprite in its place and lose
        // the original.
        normalSprite_ = image ? image->sprite : std::string();
    } else if (state == shown_) {
        return;
    }
    shown_ = state;
    applyLook(looks, state, *graphic, normalSprite_);
}

bool widgetInteractable(const GameObject& object, bool interactable) {
    // A widget switched off itself skips the climb through its parents' groups.
    return interactable && groupStateOf(object).interactable;
}

}  // namespace engine
