/*
 * Stops and restarts game time by moving between running, paused and counting down. Pausing saves
 * the time scale and sets it to 0; resuming starts a countdown that update() follows in unscaled
 * time, since game time stands still. Every way back to play ends in run(), which restores the
 * saved scale. update() also pauses on lost focus and drops the pause when the run is no longer
 * being played.
 */
#include "game/screens/game_pause.h"

#include <cmath>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/ui_pause_menu.h"

namespace game {

void GamePause::Pause() {
    if (state_ == State::Paused || !playing()) return;
    // Saved only when coming from Running. During a countdown the scale is already 0, and saving
    // that would make run() restore a stopped game.
    if (state_ == State::Running) {
        timeScaleBefore_ = scene().time().timeScale;
        scene().time().timeScale = 0;
    }
    state_ = State::Paused;
    showCountdown(false);
    setSoundHeld(true);
    if (UIPauseMenu* menu = pauseMenu.get()) menu->Show();
}

void GamePause::Resume() {
    if (state_ != State::Paused) return;
    if (UIPauseMenu* menu = pauseMenu.get(); menu && !menu->hiding()) menu->Hide();
    setSoundHeld(false);
    if (countdownSeconds <= 0) {
        run();
        return;
    }
    state_ = State::CountingDown;
    countdownStart_ = time().unscaledTime;
    // No digit equals -1, so the first showDigit of each countdown writes its text.
    shownDigit_ = -1;
    showCountdown(true);
    showDigit(countdownSeconds);
}

void GamePause::onStart() {
    engine::GameObject* shown = countdown.get();
    if (!shown) return;
    std::vector<engine::TextLabel*> labels;
    shown->getComponentsInChildren(labels, true);
    // The search includes inactive children, so the label is found even if the overlay starts
    // hidden.
    if (!labels.empty()) digit_ = engine::Ref<engine::TextLabel>(labels.front());
    showCountdown(false);
}

void GamePause::update() {
    if (state_ == State::Running) {
        const engine::Input* input = scene().service<engine::Input>();
        if (input && input->focusLost()) Pause();
        return;
    }
    if (!playing()) {  // the run left play (a debug action, a reset): nothing to resume
        if (UIPauseMenu* menu = pauseMenu.get(); menu && menu->gameObject().activeSelf())
            menu->Hide();
        run();
        return;
    }
    if (state_ != State::CountingDown) return;
    const engine::Input* input = scene().service<engine::Input>();
    if (input && input->focusLost()) {
        Pause();
        return;
    }
    // With 3 seconds, 0.5 elapsed leaves 2.5 and shows "3"; 2.2 elapsed leaves 0.8 and shows "1".
    // At 3 the game runs, so "0" is not shown.
    const float left = float(countdownSeconds) - (time().unscaledTime - countdownStart_);
    if (left <= 0) {
        run();
        return;
    }
    showDigit(int(std::ceil(left)));
}

// A missing app or core counts as not playing: Pause then does nothing, and update() ends a pause
// under way.
bool GamePause::playing() const {
    AppController* app = appController.get();
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    return core && core->GameStateMachine.CurrentState() == &core->GS_STARTED;
}

void GamePause::setSoundHeld(bool held) {
    if (engine::AudioListener* ears = listener.get()) ears->paused = held;
}

void GamePause::showCountdown(bool shown) {
    engine::GameObject* overlay = countdown.get();
    if (overlay && overlay->activeSelf() != shown) overlay->setActive(shown);
}

// One digit: the text fits the string's own buffer, so changing it allocates nothing.
void GamePause::showDigit(int digit) {
    engine::TextLabel* label = digit_.get();
    if (!label || digit == shownDigit_) return;
    shownDigit_ = digit;
    label->text.assign(1, char('0' + (digit < 0 ? 0 : digit > 9 ? 9 : digit)));
}

void GamePause::run() {
    // The old state is tested before it is overwritten; while already running, the saved scale may
    // be out of date and is left alone.
    if (state_ != State::Running) scene().time().timeScale = timeScaleBefore_;
    state_ = State::Running;
    setSoundHeld(false);
    showCountdown(false);
}

void GamePause::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "appController", appController);
    engine::visit(v, "pauseMenu", pauseMenu);
    engine::visit(v, "listener", listener);
    engine::visit(v, "countdown", countdown);
    // The upper limit fits the single digit of the label; 0 resumes without a countdown.
    engine::visit(v, "countdownSeconds", countdownSeconds, engine::Limits<int>{0, 9});
}

bool GamePause::invoke(std::string_view method) {
    if (method == "Pause") {
        Pause();
    } else if (method == "Resume") {
        Resume();
    } else {
        return Component::invoke(method);
    }
    return true;
}

}  // namespace game
