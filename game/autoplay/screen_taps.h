#pragma once
// The bot's finger on the game's screens: it finds the buttons it knows by the names of their
// objects, and taps one as a player would, through the touch input at the centre of its screen
// rectangle: only a button that is active, interactable, visible (its group alpha above 0) and
// the first thing the UI's hit test finds there; once per appearance (a button hidden and shown
// again is new), after a short human delay. It never taps the pause button; at a revive offer
// it takes it or declines, as told.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/types.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"

namespace engine {
class Scene;
}

namespace game {

enum class ReviveChoice { Decline, Take };

// The buttons of the screens, by the names of their objects.
struct ScreenButtonNames {
    static constexpr std::string_view Play = "PlayButton";
    static constexpr std::string_view Pause = "PauseButton";
    static constexpr std::string_view Resume = "ResumeButton";
    static constexpr std::string_view Revive = "ReviveButton";
    static constexpr std::string_view NoThanks = "NoThanksButton";
    static constexpr std::string_view Retry = "RetryButton";
    static constexpr std::string_view Continue = "ContinueButton";
};

class ScreenTaps {
public:
    // Unscaled seconds a button shows before it is tapped.
    static constexpr float kHumanDelay = 0.4f;
    // The scene is searched for the buttons again after this many frames (or when one of those
    // found is gone); in between only the buttons found are looked at.
    static constexpr int kSearchInterval = 30;

    explicit ScreenTaps(ReviveChoice revive = ReviveChoice::Decline);

    // Once a frame, before the finger moves: which buttons show, and since when.
    void look(const engine::Scene& scene);
    // A button of the screens is in the scene, shown or not: outside play taps go to buttons.
    bool screensPresent() const { return present_; }
    // Finger 0 is wanted: a button waits for its tap, or the last tap is still down.
    bool wantsFinger() const { return pressed_ || ready_ >= 0; }
    // Presses finger 0 on the waiting button, or lifts it the frame after; false when neither.
    bool tap(engine::Input& input);
    // The name of the button last pressed; empty before any.
    std::string_view lastTapped() const { return lastTapped_; }

private:
    struct Shown {
        engine::Ref<engine::Button> button;
        int priority = 0;  // lower first
        float since = 0;   // unscaled time it appeared
        bool tapped = false;
        bool seen = false;  // in this frame's look
        engine::Vec2 centre{0.0f};
    };

    // The button's place in the order of taps, or -1 for a button the bot leaves alone.
    int priorityOf(std::string_view name) const;
    // Where a tap lands on it, when it may be tapped now.
    bool tappableAt(const engine::Scene& scene, engine::Button& button, engine::Vec2& centre);
    // The buttons of the known names in the scene, shown or not.
    void search(const engine::Scene& scene);

    std::array<std::string_view, 5> order_;
    std::vector<engine::Ref<engine::Button>> named_;  // found by the last search
    int searchedAt_ = 0;                              // frame of the last search
    bool searched_ = false;
    std::vector<engine::UiHit> hits_;
    std::vector<Shown> shown_;
    int ready_ = -1;  // index in shown_ of the button to tap now
    bool present_ = false;
    bool pressed_ = false;
    engine::Vec2 pressedAt_{0.0f};
    std::string_view lastTapped_;
};

}  // namespace game
