#pragma once
// A label that rolls an integer from the value it shows to a new target: after `delay` seconds
// it moves linearly for `incDuration` seconds and then shows the target exactly. It runs on
// unscaled time, so it keeps its pace while the game is slowed or paused. A new target above
// the old one sets the animator trigger "Increment", one below it "Decrement" (a pulse of the
// label, say), while the animator's object is active.
//
//   {"type": "UIIncrementableCounter", "incDuration": 0.4, "strFormat": "Level {0}",
//    "text": {"ref": "Label"}, "animator": {"ref": "Label"}}
//
// The text is only rebuilt when the shown integer or the language changes, into a buffer kept
// between frames. A localised counter's format is the text of the key strFormat in the current
// locale (the missing-key marker when the locale lacks it).
// A malformed format (see counter_format.h) is shown as it is, with one warning. A delay or
// duration that is not a number counts as 0.
#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text_label.h"

namespace toolkit {

class UIIncrementableCounter : public engine::Component {
public:
    float delay = 0;
    float incDuration = 0.1f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::TextLabel> text;
    bool localized = false;  // strFormat is a localisation key rather than a format
    std::string strFormat;
    std::int64_t targetValue = 0;
    std::int64_t currentValue = 0;  // written by the counter only
    float lastTargetChangeTime = 0;
    std::int64_t lastTargetChangeValue = 0;

    // Shows `value` at once and makes it the target: no trigger, no roll.
    void Init(std::int64_t value);
    // Rolls from the value shown now to `value`; the same target again changes nothing.
    void SetTargetValue(std::int64_t value);

    void onStart() override;
    void update() override;
    void visitFields(engine::FieldVisitor& v) override;

private:
    void SetCurrentValue(std::int64_t value, bool force);
    std::string_view format();

    std::string shownText_;  // reused for every text the counter builds
    std::int64_t shownValue_ = 0;
    bool hasShown_ = false;
    std::string warnedFormat_;  // the malformed format last warned about
    // The localised format, looked up again when the locale or the key changes.
    std::string localizedFormat_;
    std::string localizedKey_;
    const void* localizedLocale_ = nullptr;
    bool localizedOnce_ = false;
};

}  // namespace toolkit
