/*
 * Connects the ad controller's calls to the scene's ad network. onCreate starts the network and a
 * routine that loads the banner once initialization is reported. Each full-screen show goes
 * through ShowAd, which gives it a listener and a deadline that update() watches. The banner has
 * its own path: ShowBanner starts a poller that waits for both the network's readiness and the
 * load callback.
 */
#include "sdk/ads/quill_orrin_ads_provider.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace sdk {

void QuillOrrinAdsProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "quillBrioDef", quillBrioDef);
    engine::visit(v, "bannerPlacementId", bannerPlacementId, engine::kFieldRuntime);
    engine::visit(v, "simplePlacementId", simplePlacementId, engine::kFieldRuntime);
    engine::visit(v, "rewardedPlacementId", rewardedPlacementId, engine::kFieldRuntime);
    engine::visit(v, "orrinAdsIsInitialized", orrinAdsIsInitialized, engine::kFieldRuntime);
    engine::visit(v, "bannerIsLoaded", bannerIsLoaded, engine::kFieldRuntime);
}

engine::AdNetwork& QuillOrrinAdsProvider::network() {
    return engine::adNetwork(scene());
}

void QuillOrrinAdsProvider::onCreate() {
    engine::AdNetwork& ads = network();
    // Each of these early returns leaves the network unstarted, the placement ids unset and the
    // banner never loaded.
    if (!ads.isSupported()) return;
    if (!quillBrioDef) return;
    const QuillBrioPlatformConf& conf = quillBrioDef->platformConf();
    if (conf.gameId.empty()) return;
    // Cleared before initialize, which receives this listener, so that a completion reported
    // during the call is not overwritten.
    orrinAdsIsInitialized = false;
    bannerIsLoaded = false;
    engine::log::info("Waiting for initialize ads " + conf.gameId);
    ads.initialize(conf.gameId, quillBrioDef->testMode, quillBrioDef->enablePerPlacementLoad, this);
    bannerPlacementId = conf.bannerPlacementId;
    simplePlacementId = conf.simplePlacementId;
    rewardedPlacementId = conf.rewardedPlacementId;
    // Started after the placement ids are copied, because the routine reads bannerPlacementId.
    startRoutine(LoadBanner());
}

void QuillOrrinAdsProvider::onDestroy() {
    if (startedOn_) startedOn_->forgetInitializationListener(*this);
    listener_.reset();
    retired_.clear();
}

void QuillOrrinAdsProvider::update() {
    // Done before any answer below: a callback that starts a new show puts the current listener in
    // retired_, where it must stay until its answer() has returned.
    retired_.clear();
    if (!listener_ || listener_->answered()) return;
    // Unscaled time keeps the deadline running while the game is paused or slowed.
    if (time().unscaledTime < showDeadline_) return;
    engine::log::info("Orrin Ads Error : no result from the ad network in time");
    listener_->answer(AdResult::Failed);
}

void QuillOrrinAdsProvider::OnInitializationComplete() {
    engine::log::info("QuillBrio : Orrin Ads initialization complete.");
    orrinAdsIsInitialized = true;
}

// Only logs: orrinAdsIsInitialized stays false, so LoadBanner goes on polling and requests no
// banner.
void QuillOrrinAdsProvider::OnInitializationFailed(engine::AdInitError error,
                                                   const std::string& message) {
    engine::log::info("Orrin Ads initialization failed : " +
                      std::string(engine::adInitErrorName(error)) + " - " + message);
}

engine::Routine QuillOrrinAdsProvider::LoadBanner() {
    engine::log::info("Waiting for load banner " + bannerPlacementId);
    while (!orrinAdsIsInitialized) co_await engine::waitSeconds(kBannerPollSeconds);
    engine::AdNetwork& ads = network();
    ads.setBannerPosition(engine::BannerPosition::BottomCenter);
    // The load may end after this component is gone, so the callbacks hold a Ref and test it
    // instead of using a bare this.
    const engine::Ref<QuillOrrinAdsProvider> self(this);
    ads.loadBanner(
        bannerPlacementId,
        [self] {
            if (self) self->OnBannerLoaded();
        },
        [self](const std::string& error) {
            if (self) self->OnBannerError(error);
        });
}

void QuillOrrinAdsProvider::OnBannerLoaded() {
    engine::log::info("QuillBrio : Banner Loaded");
    bannerIsLoaded = true;
}

void QuillOrrinAdsProvider::OnBannerError(const std::string& error) {
    engine::log::info("QuillBrio : Banner Error: " + error);
}

bool QuillOrrinAdsProvider::InterstitialReady() {
    return network().isReady(simplePlacementId);
}

bool QuillOrrinAdsProvider::RewardedReady() {
    return network().isReady(rewardedPlacementId);
}

bool QuillOrrinAdsProvider::BannerReady() {
    return network().isReady(bannerPlacementId);
}

void QuillOrrinAdsProvider::ShowInterstitialAd(AdCallback callback) {
    ShowAd(simplePlacementId, std::move(callback));
}

void QuillOrrinAdsProvider::ShowRewardedAd(AdCallback callback) {
    ShowAd(rewardedPlacementId, std::move(callback));
}

// Replaces the current listener before answering the older one, because that answer may call back
// into ShowAd. The nested call then finds the new listener in place and retires it in turn, so the
// latest show keeps listener_.
void QuillOrrinAdsProvider::ShowAd(const std::string& placementId, AdCallback callback) {
    engine::AdNetwork& ads = network();
    std::unique_ptr<QuillAdsListener> older = std::move(listener_);
    listener_ = std::make_unique<QuillAdsListener>(ads, placementId, std::move(callback));
    // With a longest show of 60 seconds, a show started at 100 fails from 190 on (100 + 60 + 30).
    showDeadline_ = time().unscaledTime + ads.longestShowSeconds() + kShowTimeoutMargin;
    // If the id is 0, no notice can match, and the show is left to the deadline or to the next
    // show.
    listener_->listenTo(ads.show(placementId));
    if (!older) return;
    // The older show can no longer be answered by the network: it fails, once.
    if (!older->answered()) older->answer(AdResult::Failed);
    // Kept, not destroyed, since this call may come from the older listener's own callback, with
    // its answer() still on the stack.
    retired_.push_back(std::move(older));
}

void QuillOrrinAdsProvider::ShowBanner() {
    // Only a poller still waiting blocks a new one; after it has shown the banner, another call
    // starts a fresh poller.
    if (scene().routines().isRunning(bannerPoller_)) return;
    bannerPoller_ = startRoutine(ShowBannerWhenReady());
}

engine::Routine QuillOrrinAdsProvider::ShowBannerWhenReady() {
    engine::log::info("Waiting for show banner " + bannerPlacementId);
    while (!(BannerReady() && bannerIsLoaded)) co_await engine::waitSeconds(kBannerPollSeconds);
    engine::log::info("QuillBrio : Banner ready");
    network().showBanner(bannerPlacementId);
}

void QuillOrrinAdsProvider::HideBanner() {
    // Stopped before hiding, otherwise a poller still waiting would show the banner again later.
    stopRoutine(bannerPoller_);
    bannerPoller_ = {};
    network().hideBanner();
}

}  // namespace sdk
