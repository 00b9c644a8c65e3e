#pragma once
// A button held down: once the press has lasted longer than holdDuration (game time) it fires
// onHold, once per press; releasing earlier fires nothing.
//
//   {"type": "UIHoldButton", "holdDuration": 1, "onHold": [{"target": "@Debug", "method": "Open"}]}
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace toolkit {

class UIHoldButton : public engine::Component, public engine::PointerHandler {
public:
    float holdDuration = 0;
    engine::Event<> onHold;
    float holdTime = -1;  // game time the press began; -1 without one

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void update() override;
    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace toolkit
