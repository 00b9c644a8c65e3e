/*
 * Drives a bar from a level and a fraction. Setters store the target; update first closes the gap
 * in levels, one per frame at most, and only when the levels match moves the fraction towards
 * targetValue. SetRawValue is the single place that stores CurrentValue and writes it to the
 * rectangle and image, so the state and the display change together.
 */
#include "toolkit/ui/ui_incrementable_gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace toolkit {

namespace {

float orZero(float value) {
    return std::isnan(value) ? 0.0f : value;
}

}  // namespace

void UIIncrementableGauge::SetTargetValue(float value, int level) {
    // Done first because NaN equals nothing and passes through clamp unchanged.
    value = orZero(value);
    if (value == targetValue && level == targetLevel) return;
    targetValue = std::clamp(value, 0.0f, 1.0f);
    targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
    value = orZero(value);
    // Unlike SetTargetValue this keeps the value unclamped; only what is displayed is limited to
    // 0..1.
    targetValue = value;
    currentLevel = targetLevel = level;
    SetRawValue(value);
}

void UIIncrementableGauge::onCreate() {
    currentLevel = 0;
    CurrentValue = targetValue = 0;
    SetRawValue(0);
}

void UIIncrementableGauge::update() {
    // From level 1 to level 3 with a target of 0.4 and smoothLevelUp, the bar fills to 1, restarts
    // at 0 in level 2, fills again, restarts in level 3 and then rises to 0.4.
    if (currentLevel < targetLevel)
        LevelTransition(smoothLevelUp, +1, 1, 0);
    else if (currentLevel > targetLevel)
        LevelTransition(smoothLevelDown, -1, 0, 1);
    else
        IncValueToTarget(targetValue, CurrentValue < targetValue ? incSpeed : decSpeed);
}

void UIIncrementableGauge::SetRawValue(float value) {
    CurrentValue = value;
    const float shown = std::clamp(value, 0.0f, 1.0f);
    // An axis whose flag is off keeps its present anchor; with both off the rectangle does not
    // change.
    if (engine::ScreenRect* rect = gaugeRect.get())
        rect->anchorMax = {x ? shown : rect->anchorMax.x, y ? shown : rect->anchorMax.y};
    // With a ratio of 0.75, a half-full gauge gives a fill amount of 0.375.
    if (engine::Image* image = gaugeImage.get()) image->fillAmount = shown * imageMaxFillRatio;
}

bool UIIncrementableGauge::IncValueToTarget(float target, float speed) {
    const float sign = target - CurrentValue >= 0 ? 1.0f : -1.0f;
    const float v = CurrentValue + sign * time().deltaTime * orZero(speed);
    // Tested in the direction of travel, so a step past the target lands on it: 0.95 plus a step
    // of 0.1 is 1.05, stored as 1. Already at the target, the sign is positive and this is true at
    // once.
    const bool reached = sign > 0 ? v >= target : v <= target;
    SetRawValue(reached ? target : v);
    return reached;
}

void UIIncrementableGauge::LevelTransition(bool smooth, int deltaLevel, float target,
                                           float afterValue) {
    if (!smooth) {
        currentLevel += deltaLevel;
        // Without animation the final fraction shows from the first step on, while the level still
        // counts one per frame.
        SetRawValue(targetValue);
    } else if (IncValueToTarget(target, levelincSpeed)) {
        currentLevel += deltaLevel;
        // Replaces the full or empty value within the same call, so the next frame starts from the
        // other end of the bar.
        SetRawValue(afterValue);
    }
}

void UIIncrementableGauge::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "incSpeed", incSpeed);
    engine::visit(v, "decSpeed", decSpeed);
    engine::visit(v, "levelincSpeed", levelincSpeed);
    engine::visit(v, "gaugeRect", gaugeRect);
    engine::visit(v, "gaugeImage", gaugeImage);
    engine::visit(v, "imageMaxFillRatio", imageMaxFillRatio);
    engine::visit(v, "x", x);
    engine::visit(v, "y", y);
    engine::visit(v, "smoothLevelUp", smoothLevelUp);
    engine::visit(v, "smoothLevelDown", smoothLevelDown);
    engine::visit(v, "currentLevel", currentLevel, engine::kFieldRuntime);
    engine::visit(v, "targetLevel", targetLevel, engine::kFieldRuntime);
    engine::visit(v, "CurrentValue", CurrentValue, engine::kFieldRuntime);
    engine::visit(v, "targetValue", targetValue, engine::kFieldRuntime);
}

}  // namespace toolkit
