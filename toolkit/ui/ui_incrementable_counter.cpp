/*
 * Rolls a displayed integer towards a target. SetTargetValue records the start time and start
 * value; update derives the current value from these and the clock, instead of adding a step each
 * frame, so uneven frames do not build up error. Every displayed value goes through
 * SetCurrentValue, which skips unchanged integers, asks format() for the plain or localised
 * pattern and writes the label.
 */
#include "toolkit/ui/ui_incrementable_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "toolkit/ui/counter_format.h"
#include "toolkit/ui/localization_manager.h"
#include "toolkit/ui/localization_utils.h"

namespace toolkit {

namespace {

float orZero(float seconds) {
    return std::isnan(seconds) ? 0.0f : seconds;
}

// The roll's float interpolation back to an integer, truncated towards zero and kept between
// the roll's ends (a float near the 64-bit limits would not convert).
std::int64_t rolledValue(std::int64_t from, std::int64_t to, float t) {
    // From 10 to 20 at t = 0.25 the float is 12.5, shown as 12; from 0 to -5 at t = 0.5 it is
    // -2.5, shown as -2.
    const float a = float(from);
    const float shown = a + (float(to) - a) * t;
    const double lo = double(std::min(from, to)), hi = double(std::max(from, to));
    const double clamped = std::clamp(std::trunc(double(shown)), lo, hi);
    // At either end the original integer is returned, since its double form may be rounded for
    // very large values.
    if (clamped <= lo) return std::min(from, to);
    if (clamped >= hi) return std::max(from, to);
    return std::int64_t(clamped);
}

}  // namespace

void UIIncrementableCounter::Init(std::int64_t value) {
    targetValue = value;
    // Forced, so the label is written even if this integer was already shown. With target and
    // current equal, update then has nothing to do.
    SetCurrentValue(value, true);
}

void UIIncrementableCounter::SetTargetValue(std::int64_t value) {
    // Returning before the clock is touched lets a caller repeat the same target every frame
    // without restarting the delay.
    if (value == targetValue) return;
    if (engine::Animator* a = animator.get(); a && a->gameObject().activeSelf()) {
        // The direction compares the new target with the old one, not with the value shown: at 40
        // on the way to 100, a new target of 60 triggers "Decrement" though the number still
        // rises.
        const bool up = value > targetValue;
        // Clears the opposite trigger first, so a pending one does not play as well.
        a->ResetTrigger(up ? "Decrement" : "Increment");
        a->SetTrigger(up ? "Increment" : "Decrement");
    }
    targetValue = value;
    lastTargetChangeTime = time().unscaledTime;
    // A change in mid-roll starts from the number on screen, so it does not jump.
    lastTargetChangeValue = currentValue;
}

void UIIncrementableCounter::update() {
    if (targetValue == currentValue) return;
    const float elapsed = time().unscaledTime - lastTargetChangeTime;
    const float wait = std::max(orZero(delay), 0.0f);
    const float duration = std::max(orZero(incDuration), 0.0f);
    // Finishing here gives the exact target and also covers a duration of 0, which would otherwise
    // be divided by below.
    if (elapsed >= wait + duration) {
        SetCurrentValue(targetValue, false);
        return;
    }
    if (elapsed < wait) return;
    // With a delay of 0.5 and a duration of 1, 0.75 seconds after the change gives t = 0.25.
    const float t = std::clamp((elapsed - wait) / duration, 0.0f, 1.0f);
    SetCurrentValue(rolledValue(lastTargetChangeValue, targetValue, t), false);
}

std::string_view UIIncrementableCounter::format() {
    if (!localized) return strFormat;
    const LocalizationManager* manager = LocalizationManager::Instance(scene());
    const LocaleDef* locale = manager ? manager->CurrentLocale() : nullptr;
    // localizedOnce_ forces the first lookup: a null locale and an empty key would otherwise match
    // the initial cache. The returned view points into a member string, so it is valid only until
    // that string changes.
    if (!localizedOnce_ || locale != localizedLocale_ || localizedKey_ != strFormat) {
        LocalizationUtils::LocalizeInto(locale, strFormat, localizedFormat_);
        localizedKey_ = strFormat;
        localizedLocale_ = locale;
        localizedOnce_ = true;
    }
    return localizedFormat_;
}

// A localised counter shows the new language at once, not at its next roll.
void UIIncrementableCounter::onStart() {
    LocalizationManager* manager = localized ? LocalizationManager::Instance(scene()) : nullptr;
    if (manager)
        manager->OnLangChanged.addListener(*this, [this] {
            // The integer is the same but its text is not, hence the forced call; before anything
            // has been shown there is nothing to refresh.
            if (hasShown_) SetCurrentValue(currentValue, true);
        });
}

void UIIncrementableCounter::SetCurrentValue(std::int64_t value, bool force) {
    currentValue = value;
    if (!force && hasShown_ && value == shownValue_) return;
    hasShown_ = true;
    shownValue_ = value;
    const std::string_view f = format();
    // The formatting runs first on every rebuild, as it fills shownText_; the second test only
    // limits the warning to once per bad format in a row.
    if (!formatCounterText(f, value, shownText_) && warnedFormat_ != f) {
        warnedFormat_.assign(f);
        engine::log::warning(
            "UIIncrementableCounter: malformed format \"" + std::string(f) + "\", shown as it is",
            this);
    }
    if (engine::TextLabel* label = text.get()) label->text = shownText_;
}

void UIIncrementableCounter::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "delay", delay);
    engine::visit(v, "incDuration", incDuration);
    engine::visit(v, "animator", animator);
    engine::visit(v, "text", text);
    engine::visit(v, "localized", localized);
    engine::visit(v, "strFormat", strFormat);
    engine::visit(v, "targetValue", targetValue, engine::kFieldRuntime);
    engine::visit(v, "currentValue", currentValue, engine::kFieldRuntime);
    engine::visit(v, "lastTargetChangeTime", lastTargetChangeTime, engine::kFieldRuntime);
    engine::visit(v, "lastTargetChangeValue", lastTargetChangeValue, engine::kFieldRuntime);
}

}  // namespace toolkit
