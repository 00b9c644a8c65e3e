/*
 * Runs each move as a routine that waits out the delay, then writes the element's anchored
 * position once a frame. Activation, the first frame and data calls all go through StartMove, and
 * each call starts a routine of its own.
 */
#include "toolkit/ui/ui_move_to_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math_fields.h"
#include "engine/core/time.h"
#include "toolkit/core/pools_manager.h"

namespace toolkit {

void UIMoveToTarget::StartMove() {
    startRoutine(move());
}

void UIMoveToTarget::onEnable() {
    StartMove();
}

void UIMoveToTarget::onStart() {
    if (!rectTransform) rectTransform = getComponent<engine::ScreenRect>();
    if (autoStart) StartMove();
}

engine::Routine UIMoveToTarget::move() {
    co_await engine::endOfFrame();
    co_await engine::waitSeconds(initialDelay);
    if (!rectTransform) rectTransform = getComponent<engine::ScreenRect>();
    engine::ScreenRect* element = rectTransform.get();
    const engine::ScreenRect* goal = target.get();
    // Without an element or a target the movement is skipped, but the ending below still runs.
    if (element && goal) {
        // Both ends are read once, after the delay, so a target that moves later is not followed.
        const engine::Vec2 from = element->anchoredPosition;
        const engine::Vec2 to = goal->anchoredPosition;
        float remaining = animDuration;
        // A duration of zero never enters the loop, so it is never divided by. With 0.5 seconds
        // and frames of 0.2, t goes 0.4, 0.8, then 1.2 cut to 1.
        while (remaining > 0) {
            remaining -= time().deltaTime;
            // The last step overshoots the duration: it ends on the curves' last values.
            const float t = std::min(1.0f, 1.0f - remaining / animDuration);
            element->anchoredPosition = {std::lerp(from.x, to.x, xCurve.evaluate(t)),
                                         std::lerp(from.y, to.y, yCurve.evaluate(t))};
            co_await engine::endOfFrame();
            // The element may have gone during the wait; leaving here skips onMoveDone and the
            // release.
            if (!rectTransform) co_return;
        }
    }
    onMoveDone.invoke();
    if (destroyOnEnd) PoolsManager::ReleaseObject(gameObject());
}

void UIMoveToTarget::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "rectTransform", rectTransform);
    engine::visit(v, "target", target);
    engine::visit(v, "initialDelay", initialDelay);
    engine::visit(v, "animDuration", animDuration);
    engine::visit(v, "xCurve", xCurve);
    engine::visit(v, "yCurve", yCurve);
    engine::visit(v, "autoStart", autoStart);
    engine::visit(v, "destroyOnEnd", destroyOnEnd);
    engine::visit(v, "onMoveDone", onMoveDone);
}

bool UIMoveToTarget::invoke(std::string_view method) {
    if (method == "StartMove") {
        StartMove();
        return true;
    }
    return Component::invoke(method);
}

}  // namespace toolkit
