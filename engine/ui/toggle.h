#pragma once
// A toggle: a click flips `isOn` and calls `onValueChanged` with the new value; its check
// graphic shows while it is on. Interactable and looks as a button's.
//
//   {"type": "Toggle", "isOn": true, "graphic": "@Check",
//    "onValueChanged": [{"target": "@Settings", "method": "SetSound"}]}
#include "engine/core/component.h"
#include "engine/core/value_event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/widget_looks.h"

namespace engine {

class Toggle final : public Component, public PointerHandler, public TakesArguments {
public:
    bool isOn = false;
    bool interactable = true;
    Ref<Graphic> graphic;        // shown while on
    Ref<Graphic> targetGraphic;  // takes the looks; none: the graphic on its own object
    WidgetLooks looks;
    ValueEvent<bool> onValueChanged;

    void visitFields(FieldVisitor& v) override;
    void onStart() override;
    void update() override;
    // "Toggle" flips it; "SetIsOn" with a bool sets it.
    bool invoke(std::string_view method) override;
    bool invokeWith(std::string_view method, const CallArgument& argument) override;

    bool takesPointer() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

    // Sets the value; a change calls onValueChanged unless `notify` is false.
    void setIsOn(bool on, bool notify = true);
    WidgetState state() const { return look_.state(); }

private:
    void showGraphic();
    WidgetLook look_;
};

}  // namespace engine
