#pragma once
// A button: a click on it (press and release over it, no drag) calls `onClick`, when it is
// interactable and no group above it says otherwise. Its target graphic shows the normal,
// pressed and disabled looks. Every button on an object, shown or not, is in the scene's set of
// Button (see component_set.h).
//
//   {"type": "Button", "onClick": [{"target": "@Menu", "method": "Play"}]}
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/widget_looks.h"

namespace engine {

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on its own object
    WidgetLooks looks;
    Event<> onClick;

    Button();
    void visitFields(FieldVisitor& v) override;
    void update() override;
    // "Click": clicks it from data.
    bool invoke(std::string_view method) override;

    bool takesPointer() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

    // Clicks it as a finger would, if it is interactable.
    void click();
    WidgetState state() const { return look_.state(); }

private:
    WidgetLook look_;
};

}  // namespace engine
