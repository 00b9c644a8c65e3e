/*
 * Turns a press and its release into one call on the application controller, with the run's state
 * at the press held in pressedIn_ until the release.
 */
#include "game/flow/shell/tap_to_continue.h"

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/flow/shell/app_controller.h"

namespace game {

void TapToContinue::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "app", app);
}

void TapToContinue::lateUpdate() {
    const engine::Input* input = scene().service<engine::Input>();
    AppController* application = app.get();
    CoreController* run = application ? application->coreGame.get() : nullptr;
    if (!input || !run || input->touchCount() == 0) return;
    const GameStateType* state = run->GameStateMachine.CurrentState();
    const engine::TouchPhase phase = input->touch(0).phase;
    if (phase == engine::TouchPhase::Began) pressedIn_ = state;
    if (phase != engine::TouchPhase::Ended) return;
    const bool tapped = pressedIn_ == state;
    // Cleared whether or not the tap counts, so a later release without its own press matches
    // neither the warm-up nor a result state.
    pressedIn_ = nullptr;
    if (!tapped) return;
    if (state == &run->GS_WARMUP) {
        application->Go();
    } else if (state == &run->GS_GAME_OVER || state == &run->GS_WON) {
        application->Quit();
    }
}

}  // namespace game
