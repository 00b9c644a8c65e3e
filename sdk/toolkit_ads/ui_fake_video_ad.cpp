/*
 * Runs one fake video from Show to Finish or Skip. Show stores the callback and the start time,
 * update derives the gauge and the finish button from Progress, and both endings go through Close,
 * which answers a callback once at most. Reaching the end does not close the panel; it stays until
 * one of the two is called.
 */
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace sdk::toolkit_ads {

void UIFakeVideoAd::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "duration", duration, engine::Limits<float>{0.0f, 3600.0f});
    engine::visit(v, "canSkip", canSkip);
    engine::visit(v, "gaugeImage", gaugeImage);
    engine::visit(v, "finishButton", finishButton);
    engine::visit(v, "startTime", startTime, engine::kFieldRuntime);
}

bool UIFakeVideoAd::invoke(std::string_view method) {
    if (method == "Finish") {
        Finish();
    } else if (method == "Skip") {
        Skip();
    } else {
        return Component::invoke(method);
    }
    return true;
}

void UIFakeVideoAd::Show(AdCallback done) {
    gameObject().setActive(true);
    callback = std::move(done);
    startTime = time().unscaledTime;
    if (engine::Image* gauge = gaugeImage.get()) gauge->fillAmount = 0;
}

float UIFakeVideoAd::Progress() const {
    // A video of no length is over at once.
    if (duration <= 0) return 1;
    // Not capped: with a start at 100 and a duration of 5, time 102.5 gives 0.5 and time 106 gives
    // 1.2.
    return (time().unscaledTime - startTime) / duration;
}

void UIFakeVideoAd::update() {
    const float progress = Progress();
    if (engine::Image* gauge = gaugeImage.get()) gauge->fillAmount = progress;
    if (engine::GameObject* button = finishButton.get()) {
        const bool ended = progress >= 1;
        if (button->activeSelf() != ended) button->setActive(ended);
    }
}

void UIFakeVideoAd::Finish() {
    // Progress is not checked here; what holds the player back is the button, which update keeps
    // hidden until the video ended.
    Close(AdResult::Finished);
}

void UIFakeVideoAd::Skip() {
    if (!canSkip) return;
    Close(AdResult::Skipped);
}

void UIFakeVideoAd::Close(AdResult result) {
    // Taken first: the callback may show the panel again.
    AdCallback done = std::exchange(callback, nullptr);
    // Hidden before the callback runs; the other way round, a panel shown again by the callback
    // would vanish at once.
    gameObject().setActive(false);
    if (done) done(result);
}

}  // namespace sdk::toolkit_ads
