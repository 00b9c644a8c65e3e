/*
 * Finds the buttons it knows by name and taps them with finger 0, one at a time. Each look()
 * renews the button list when due, updates a record for every button that can be tapped now, and
 * picks the most urgent one that has waited long enough. tap() then presses that choice on one
 * call and lifts on the next. The records last across frames, so look() has to come before tap()
 * for the choice to be current.
 */
#include "game/autoplay/screen_taps.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"

namespace game {
namespace {

// Room for every button of the screens, so that looking allocates nothing in play.
constexpr size_t kReservedButtons = 64;

}  // namespace

ScreenTaps::ScreenTaps(ReviveChoice revive)
    // The revive offer first (it is timed), then the result screens, the pause, the menu.
    : order_{revive == ReviveChoice::Take ? ScreenButtonNames::Revive : ScreenButtonNames::NoThanks,
             ScreenButtonNames::Continue, ScreenButtonNames::Retry, ScreenButtonNames::Resume,
             ScreenButtonNames::Play} {
    named_.reserve(kReservedButtons);
    shown_.reserve(kReservedButtons);
}

// The index in order_ is the priority, lower being more urgent: Continue gives 1, Retry 2. A name
// outside the list gives -1.
int ScreenTaps::priorityOf(std::string_view name) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == name) return static_cast<int>(i);
    return -1;
}

bool ScreenTaps::tappableAt(const engine::Scene& scene, engine::Button& button,
                            engine::Vec2& centre) {
    engine::GameObject& object = button.gameObject();
    if (!button.isActiveAndEnabled() || !button.takesPointer()) return false;
    // The negated comparison also turns away a NaN alpha.
    if (!(engine::groupStateOf(object).alpha > 0)) return false;
    const engine::ScreenRect* rect = object.getComponent<engine::ScreenRect>();
    if (!rect) return false;
    const engine::UiRect& onScreen = rect->screenRect();
    if (!(onScreen.size().x > 0 && onScreen.size().y > 0)) return false;
    centre = onScreen.center();
    // Nothing in front of it there: the tap reaches this button.
    engine::hitTestAll(scene, centre, hits_);
    return !hits_.empty() && hits_.front().object &&
           engine::pointerHandlerFor(*hits_.front().object) == &button;
}

void ScreenTaps::search(const engine::Scene& scene) {
    named_.clear();
    for (engine::Button* button : scene.componentSet<engine::Button>()) {
        const std::string_view name = button->gameObject().name();
        // Pause has no priority and so is never tapped, but keeping it here makes present_ true.
        if (priorityOf(name) >= 0 || name == ScreenButtonNames::Pause) named_.emplace_back(*button);
    }
    searchedAt_ = scene.time().frameCount;
    searched_ = true;
}

void ScreenTaps::look(const engine::Scene& scene) {
    const int frame = scene.time().frameCount;
    const bool lost = std::any_of(named_.begin(), named_.end(),
                                  [](const engine::Ref<engine::Button>& b) { return !b; });
    // A frame count below the last search's also forces a search, as the negative difference would
    // otherwise hold off the interval.
    if (!searched_ || lost || frame - searchedAt_ >= kSearchInterval || frame < searchedAt_)
        search(scene);
    present_ = !named_.empty();
    // Unscaled time lets the delay run out even while game time is slowed or stopped.
    const float now = scene.time().unscaledTime;
    for (Shown& s : shown_) s.seen = false;
    for (const engine::Ref<engine::Button>& ref : named_) {
        engine::Button* button = ref.get();
        if (!button) continue;
        const int priority = priorityOf(button->gameObject().name());
        engine::Vec2 centre;
        if (priority < 0 || !tappableAt(scene, *button, centre)) continue;
        Shown* entry = nullptr;
        for (Shown& s : shown_)
            if (s.button.get() == button) entry = &s;
        if (!entry) entry = &shown_.emplace_back(Shown{button, priority, now});
        entry->seen = true;
        entry->centre = centre;
    }
    // A button no longer shown is forgotten: its next appearance is tapped again.
    std::erase_if(shown_, [](const Shown& s) { return !s.seen; });
    ready_ = -1;
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Shown& s = shown_[i];
        // A tapped button keeps its record while it stays tappable, so it is not pressed twice.
        if (s.tapped || now - s.since < kHumanDelay) continue;
        if (ready_ < 0 || s.priority < shown_[size_t(ready_)].priority)
            ready_ = static_cast<int>(i);
    }
}

bool ScreenTaps::tap(engine::Input& input) {
    // The lift comes before any new press and uses the stored position, so it works even if the
    // button has vanished since.
    if (pressed_) {
        input.pointerUp(0, pressedAt_);
        pressed_ = false;
        return true;
    }
    if (ready_ < 0) return false;
    Shown& s = shown_[size_t(ready_)];
    s.tapped = true;
    ready_ = -1;
    pressedAt_ = s.centre;
    input.pointerDown(0, pressedAt_);
    pressed_ = true;
    lastTapped_ = order_[size_t(s.priority)];
    return true;
}

}  // namespace game
