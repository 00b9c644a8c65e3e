#pragma once
// Flies a screen element to a target along two curves (horizontal and vertical progress over
// normalised time), after an initial delay; fires onMoveDone at the end and, with
// destroyOnEnd, gives the object back to its pool (or destroys it). A move starts when the
// object is activated, on the first frame with autoStart, and with each StartMove; moves run
// side by side and all stop when the object is deactivated. The element and the target are
// expected under the same parent with the same anchors. The last step lands on the target.
//
//   {"type": "UIMoveToTarget", "target": "@CoinIcon", "animDuration": 0.6,
//    "xCurve": [[0, 0], [1, 1]], "yCurve": [[0, 0], [1, 1]], "destroyOnEnd": true}
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "engine/ui/screen_rect.h"
#include "toolkit/core/pooled_object.h"

namespace toolkit {

class UIMoveToTarget : public engine::Component, public PooledObjectListener {
public:
    engine::Ref<engine::ScreenRect> rectTransform;  // none: its own
    engine::Ref<engine::ScreenRect> target;
    float initialDelay = 0;  // seconds of game time
    float animDuration = 0;
    engine::AnimationCurve xCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve yCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    bool autoStart = true;
    bool destroyOnEnd = false;
    engine::Event<> onMoveDone;

    void StartMove();
    void OnRelease() override {}
    void OnReset() override {}

    void onEnable() override;
    void onStart() override;
    void visitFields(engine::FieldVisitor& v) override;
    // "StartMove" from data.
    bool invoke(std::string_view method) override;

private:
    engine::Routine move();
};

}  // namespace toolkit
