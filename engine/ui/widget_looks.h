#pragma once
// How a widget looks in each of its states: a tint over its target graphic's colour, and
// optionally another sprite when the target is an image.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Graphic;

enum class WidgetState { Normal, Pressed, Disabled };
std::span<const std::string_view> enumNames(WidgetState);

struct WidgetLooks {
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;  // empty: the normal sprite
    std::string disabledSprite;

    void visitFields(FieldVisitor& v);
};

// Puts the state's look on the target: its tint, and its sprite when it is an image
// (`normalSprite` is the image's own, remembered by the widget).
void applyLook(const WidgetLooks& looks, WidgetState state, Graphic& target,
               const std::string& normalSprite);

// Whether the widget on `object` may be used: its own switch and every group above it.
bool widgetInteractable(const GameObject& object, bool interactable);

// What a pressable widget (a button, a toggle) keeps between frames: whether a finger holds it
// down, and the look last put on its target graphic.
class WidgetLook {
public:
    bool pressed = false;

    // Puts the look of the widget's state on its target graphic (the graphic on the widget's
    // own object when none is set) when the state changed.
    void refresh(GameObject& widget, bool interactable, Ref<Graphic>& target,
                 const WidgetLooks& looks);
    WidgetState state() const { return shown_; }

private:
    Graphic* target_ = nullptr;
    std::string normalSprite_;
    WidgetState shown_ = WidgetState::Normal;
};

}  // namespace engine
