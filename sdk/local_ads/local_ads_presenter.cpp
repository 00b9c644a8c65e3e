/*
 * Makes the screen follow the local ad network, which it polls on each update: first the banner's
 * place and visibility, then the show. presenting_ holds the id of the show on screen, so a change
 * of id closes the old one before the new one opens. An interstitial is timed by the network and
 * only asks it to close; a rewarded panel times itself and reports the result that ends the show.
 * Opening lowers the game's volume, closing puts it back.
 */
#include "sdk/local_ads/local_ads_presenter.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/platform/ads/local_ad_network.h"
#include "engine/ui/screen_rect.h"

namespace sdk {
namespace {

// Failed leaves the switch instead of returning inside it, so a value outside the enum also ends
// as Failed.
engine::AdShowResult showResult(toolkit_ads::AdResult result) {
    switch (result) {
        case toolkit_ads::AdResult::Finished:
            return engine::AdShowResult::Finished;
        case toolkit_ads::AdResult::Skipped:
            return engine::AdShowResult::Skipped;
        case toolkit_ads::AdResult::Failed:
            break;
    }
    return engine::AdShowResult::Failed;
}

void setActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

void LocalAdsPresenter::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "interstitial", interstitial);
    engine::visit(v, "rewarded", rewarded);
    engine::visit(v, "banner", banner);
    engine::visit(v, "duckParameter", duckParameter);
    engine::visit(v, "duckDecibels", duckDecibels, engine::Limits<float>{-100.0f, 0.0f});
}

engine::LocalAdNetwork* LocalAdsPresenter::network() {
    return dynamic_cast<engine::LocalAdNetwork*>(&engine::adNetwork(scene()));
}

void LocalAdsPresenter::onStart() {
    // Nothing shows before the network asks for it.
    if (UIInterstitialAd* panel = interstitial.get()) setActive(&panel->gameObject(), false);
    if (toolkit_ads::UIFakeVideoAd* panel = rewarded.get()) setActive(&panel->gameObject(), false);
    setActive(banner.get(), false);
}

void LocalAdsPresenter::update() {
    engine::LocalAdNetwork* ads = network();
    if (!ads) return;
    placeBanner(ads->bannerPosition());
    setActive(banner.get(), ads->bannerVisible());
    const engine::LocalAdShow* show = ads->currentShow();
    // Closing comes before opening, so when show 7 gives way to show 8 between two updates, 7 is
    // torn down and 8 opened in the same update.
    if (presenting_ != 0 && (!show || show->id != presenting_)) close();
    if (show && presenting_ == 0) open(*ads);
    if (!show || show->kind != engine::AdKind::Interstitial) return;
    if (UIInterstitialAd* panel = interstitial.get())
        panel->Present(show->length - show->elapsed, ads->canClose());
}

void LocalAdsPresenter::placeBanner(engine::BannerPosition position) {
    engine::GameObject* strip = banner.get();
    engine::ScreenRect* rect = strip ? strip->getComponent<engine::ScreenRect>() : nullptr;
    if (!rect) return;
    const float edge = position == engine::BannerPosition::TopCenter ? 1.0f : 0.0f;
    // The pivot stands for the whole placement: when its y is already the wanted edge, 1 for the
    // top and 0 otherwise, the rest is left alone. With anchors and pivot on the same edge, a zero
    // offset puts the strip flush against it.
    if (rect->pivot.y == edge) return;
    rect->anchorMin = {0.5f, edge};
    rect->anchorMax = {0.5f, edge};
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {0.0f, 0.0f};
}

void LocalAdsPresenter::open(engine::LocalAdNetwork& ads) {
    const engine::LocalAdShow& show = *ads.currentShow();
    // Set before the panels are looked up, so a show without a panel still counts as open and the
    // next update does not open it again.
    presenting_ = show.id;
    duck(true);
    if (show.kind == engine::AdKind::Rewarded) {
        toolkit_ads::UIFakeVideoAd* panel = rewarded.get();
        if (!panel) return;
        panel->duration = show.length;
        panel->canSkip = true;
        // The panel timed it: its verdict is the show's.
        panel->Show([&ads](toolkit_ads::AdResult result) { ads.endShow(showResult(result)); });
        return;
    }
    UIInterstitialAd* panel = interstitial.get();
    if (!panel) return;
    // The lambda holds a reference to the network; close() drops it along with the show.
    panel->onClose = [&ads] { ads.closeShow(); };
    setActive(&panel->gameObject(), true);
}

void LocalAdsPresenter::close() {
    presenting_ = 0;
    duck(false);
    if (toolkit_ads::UIFakeVideoAd* panel = rewarded.get()) {
        // Ended by the network (it closed by itself): the panel has nothing left to answer.
        panel->callback = nullptr;
        setActive(&panel->gameObject(), false);
    }
    if (UIInterstitialAd* panel = interstitial.get()) {
        panel->onClose = nullptr;
        setActive(&panel->gameObject(), false);
    }
}

void LocalAdsPresenter::onDisable() {
    // Also resets presenting_, so a show still running when updates resume is opened afresh.
    if (presenting_ != 0) close();
}

void LocalAdsPresenter::duck(bool lowered) {
    // A second lowering would read the lowered volume as the one to return to. From -5 with
    // duckDecibels at -20, lowering stores -5 and sets -25, and raising sets -5 again. If the
    // mixer or its parameter is missing, ducked_ stays false and there is nothing to restore.
    if (lowered == ducked_) return;
    engine::AudioMixer* mixer = scene().service<engine::AudioMixer>();
    if (!mixer) return;
    if (lowered) {
        if (!mixer->getFloat(duckParameter, duckedFrom_)) return;
        mixer->setFloat(duckParameter, duckedFrom_ + duckDecibels);
    } else {
        mixer->setFloat(duckParameter, duckedFrom_);
    }
    ducked_ = lowered;
}

}  // namespace sdk
