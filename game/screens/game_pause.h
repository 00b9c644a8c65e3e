#pragma once
// Pausing the game while it is played: game time stops (timeScale 0), and with it the run,
// the enemies and the bullets; every sound holds where it is; the pause menu shows. Resuming
// brings the sound back at once and counts down `countdownSeconds` of unscaled time on
// the first text label below `countdown` ("3", "2", "1") before game time runs again, so that play
// never resumes straight into a bullet. The window losing the focus (or being minimised) pauses as
// the pause button does. Only a run being played pauses; the run leaving play ends a pause.
//
//   {"type": "GamePause", "appController": "@app", "pauseMenu": "@PauseMenu",
//    "listener": "@audio", "countdown": "@Countdown", "countdownSeconds": 3}
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text_label.h"
#include "toolkit/core/unique_instance.h"

namespace game {

class AppController;
class UIPauseMenu;

class GamePause : public toolkit::UniqueInstance<GamePause> {
public:
    enum class State { Running, Paused, CountingDown };

    engine::Ref<AppController> appController;
    engine::Ref<UIPauseMenu> pauseMenu;
    engine::Ref<engine::AudioListener> listener;
    engine::Ref<engine::GameObject> countdown;  // active during the countdown only
    int countdownSeconds = 3;

    // Nothing unless a run is being played; again while paused changes nothing.
    void Pause();
    // From the pause menu: the countdown starts.
    void Resume();
    State state() const { return state_; }

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void update() override;
    // "Pause", "Resume" from data.
    bool invoke(std::string_view method) override;

private:
    bool playing() const;
    void setSoundHeld(bool held);
    void showCountdown(bool shown);
    void showDigit(int digit);
    void run();

    engine::Ref<engine::TextLabel> digit_;  // found below `countdown` at start
    State state_ = State::Running;
    float countdownStart_ = 0;
    float timeScaleBefore_ = 1;
    int shownDigit_ = -1;
};

}  // namespace game
