/*
 * Follows the first touch from press to release and passes it to the current receiver as
 * InputDown, InputMove and InputUp. Each update makes at most one of these calls. downValid links
 * the frames: an accepted press sets it, and moves and the release are passed on only while it is
 * set.
 */
#include "game/flow/touch/input_controller.h"

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/flow/run/core_controller.h"
#include "toolkit/ui/ui_utils.h"

namespace game {
namespace {

const engine::Touch* firstTouch(const engine::Scene& scene) {
    const engine::Input* input = scene.service<engine::Input>();
    return input && input->touchCount() > 0 ? &input->touch(0) : nullptr;
}

bool inPhase(const engine::Touch* touch, engine::TouchPhase a, engine::TouchPhase b) {
    return touch && (touch->phase == a || touch->phase == b);
}

}  // namespace

void InputController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "core", core);
    engine::visit(v, "downValid", downValid, engine::kFieldRuntime);
}

engine::Vec2 InputController::GetTouchPos() const {
    const engine::Touch* touch = firstTouch(scene());
    return touch ? touch->position : engine::Vec2(0.0f);
}

bool InputController::IsInputBlocked(engine::Vec2 inputPos) const {
    return toolkit::UIUtils::IsInputBlocked(scene(), inputPos);
}

bool InputController::TouchDown() const {
    using engine::TouchPhase;
    return inPhase(firstTouch(scene()), TouchPhase::Began, TouchPhase::Began);
}

bool InputController::TouchHold() const {
    using engine::TouchPhase;
    return inPhase(firstTouch(scene()), TouchPhase::Moved, TouchPhase::Stationary);
}

bool InputController::TouchUp() const {
    using engine::TouchPhase;
    return inPhase(firstTouch(scene()), TouchPhase::Ended, TouchPhase::Ended);
}

void InputController::update() {
    // Without a touch this is (0, 0), which reaches no receiver because the three phase tests
    // below are then false.
    const engine::Vec2 pos = GetTouchPos();
    const engine::Vec3 screenPos(pos.x, pos.y, 0.0f);
    // The receiver is asked for at each call: a press made in one run state and released in
    // another reaches whoever receives at that moment.
    auto receiver = [this]() -> IInputsListener* {
        return core ? core->GetCurrentInputsListener() : nullptr;
    };
    // The block test decides only about the press. A drag that began on free screen and then
    // passes over a button fails this condition but still goes on in the branch below.
    if (!IsInputBlocked(pos) && TouchDown()) {
        if (IInputsListener* listener = receiver()) listener->InputDown(screenPos);
        // Set even when nobody receives the press, so a receiver that appears during the touch
        // gets its moves and release without an InputDown before them.
        downValid = true;
    } else if (downValid) {
        if (TouchHold()) {
            if (IInputsListener* listener = receiver()) listener->InputMove(screenPos);
        } else if (TouchUp()) {
            // Cleared before the call, so downValid is already false while InputUp runs.
            downValid = false;
            if (IInputsListener* listener = receiver()) listener->InputUp();
        }
    }
}

}  // namespace game
