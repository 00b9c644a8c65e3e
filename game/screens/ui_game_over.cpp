/*
 * Runs the revive offer and the way out of a finished run. Whether an offer is open is not kept in
 * a flag but read from respawnCont being active, and retryCont is switched the opposite way. Show
 * opens the offer if it can, update counts it down, and Revive asks for a video whose answer comes
 * back through OnRewardedResult. The number in offer_ ties an answer to the offer it was asked
 * for.
 */
#include "game/screens/ui_game_over.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "game/config/core_def.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/screen_ads.h"

namespace game {
namespace {

// Accepts null and skips the call when the object is already in the wanted state.
void setActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

void UIGameOver::Show() {
    UIMenu::Show();
    retry_.NewShow();
    CoreController* run = core();
    const ScoreController* scores = run ? run->scoreController.get() : nullptr;
    if (toolkit::UIIncrementableCounter* counter = scoreCounter.get()) {
        counter->Init(0);
        counter->SetTargetValue(scores ? scores->Score() : 0);
    }
    AppController* app = appController.get();
    if (toolkit::UIIncrementableCounter* counter = levelCounter.get(); counter && app)
        counter->Init(app->GetPlayerLevel() + 1);
    const CoreDef* config = run ? run->CoreDef() : nullptr;
    // Must be set before ShowRespawn, which decides on the offer by it; without a config it is 0
    // and no offer opens.
    duration = config ? config->maxReviveDuration : 0;
    ShowRespawn();
}

void UIGameOver::Hide() {
    // Also moves offer_ on, so a video answer that comes after hiding is dropped.
    CloseRespawn();
    UIMenu::Hide();
}

void UIGameOver::ShowRespawn() {
    showTime = time().unscaledTime;
    ++offer_;
    rewardedPending_ = false;
    const CoreController* run = core();
    // An offer that could never run out is no offer; the facade is asked only when a revive
    // is still to be had.
    const bool available = std::isfinite(duration) && duration > 0 && run && !run->ReviveDone() &&
                           RewardedVideoAvailable(scene(), reportedNoFacade_);
    setActive(retryCont.get(), !available);
    setActive(respawnCont.get(), available);
    if (toolkit::UIIncrementableGauge* gauge = respawnGauge.get()) gauge->QuickResetToLevel(0, 1);
}

// Without a respawnCont no offer counts as open: Revive does nothing and Retry is free to leave.
bool UIGameOver::OfferOpen() const {
    const engine::GameObject* offer = respawnCont.get();
    return offer && offer->activeSelf();
}

void UIGameOver::CloseRespawn() {
    // Done even when no offer is open, before the early return, so pending answers are always
    // outdated by a close.
    ++offer_;
    rewardedPending_ = false;
    if (!OfferOpen()) return;
    setActive(respawnCont.get(), false);
    setActive(retryCont.get(), true);
}

void UIGameOver::update() {
    if (!OfferOpen()) return;
    if (rewardedPending_) {
        showTime += time().unscaledDeltaTime;  // the offer holds while the video shows
        return;
    }
    // With a duration of 5, two seconds after showTime leave 1 - 2/5 = 0.6. A 30-second video
    // moves showTime on by as much, so the share is still 0.6 afterwards. An offer opens only with
    // a duration above 0, so the division holds.
    const float remaining = 1 - (time().unscaledTime - showTime) / duration;
    // Written as a negation so that a NaN closes the offer too.
    if (!(remaining > 0)) {
        CloseRespawn();
        return;
    }
    if (toolkit::UIIncrementableGauge* gauge = respawnGauge.get())
        gauge->SetTargetValue(remaining, 0);
}

void UIGameOver::Revive() {
    if (!OfferOpen() || rewardedPending_) return;
    // Set before the video is asked for, so an answer given at once clears it and is not
    // overwritten.
    rewardedPending_ = true;
    const std::uint32_t offer = offer_;
    engine::Ref<UIGameOver> self(this);
    ShowRewardedVideo(scene(), reportedNoFacade_, [self, offer](bool seen) {
        if (UIGameOver* screen = self.get()) screen->OnRewardedResult(offer, seen);
    });
}

void UIGameOver::OnRewardedResult(std::uint32_t offer, bool seen) {
    if (offer != offer_) return;  // the offer it answers has closed
    rewardedPending_ = false;
    CoreController* run = core();
    // Even an answer to the current offer revives only while the run is still in its game-over
    // state.
    if (!seen || !OfferOpen() || !run || run->GameStateMachine.CurrentState() != &run->GS_GAME_OVER)
        return;
    // Closing first changes offer_, so a repeated answer with the same number is ignored.
    CloseRespawn();
    run->Revive();
}

void UIGameOver::NoThanks() {
    CloseRespawn();
}

void UIGameOver::Retry() {
    // While the offer is open, retry waits for NoThanks or the expiry to close it.
    if (OfferOpen()) return;
    retry_.Leave(*this, reportedNoFacade_, [this] { Quit(); });
}

void UIGameOver::Quit() {
    if (AppController* app = appController.get()) app->Quit();
}

void UIGameOver::visitFields(engine::FieldVisitor& v) {
    UIMenu::visitFields(v);
    engine::visit(v, "scoreCounter", scoreCounter);
    engine::visit(v, "levelCounter", levelCounter);
    engine::visit(v, "retryCont", retryCont);
    engine::visit(v, "respawnCont", respawnCont);
    engine::visit(v, "respawnGauge", respawnGauge);
    engine::visit(v, "showTime", showTime, engine::kFieldRuntime);
    engine::visit(v, "duration", duration, engine::kFieldRuntime);
}

bool UIGameOver::invoke(std::string_view method) {
    if (method == "Retry") {
        Retry();
    } else if (method == "Revive") {
        Revive();
    } else if (method == "NoThanks") {
        NoThanks();
    } else {
        return UIMenu::invoke(method);
    }
    return true;
}

}  // namespace game
