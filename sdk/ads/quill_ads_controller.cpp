/*
 * Guards the calls made to the ad provider set in the scene. Interstitial and rewarded shows share
 * one path, show(), which takes the readiness check and the provider's method as member pointers;
 * banner calls and readiness queries test the provider and forward directly. Readiness is asked
 * afresh on each call and not remembered.
 */
#include "sdk/ads/quill_ads_controller.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk {

void QuillAdsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "provider", provider);
}

// Logs on each failed call, so readiness queries repeated without a provider repeat the error
// line.
bool QuillAdsController::CheckProvider() {
    if (provider) return true;
    engine::log::error("No video provider defined", this);
    return false;
}

bool QuillAdsController::CheckProvider(const AdCallback& callback) {
    if (CheckProvider()) return true;
    if (callback) callback(AdResult::Failed);
    return false;
}

void QuillAdsController::ShowVideoAd(AdCallback callback) {
    show(std::move(callback), &QuillAdsController::VideoAdReady,
         &QuillIAdsProvider::ShowInterstitialAd, "Interstitial ad provider not ready");
}

bool QuillAdsController::VideoAdReady() {
    return CheckProvider() && provider->InterstitialReady();
}

void QuillAdsController::ShowRewardedAd(AdCallback callback) {
    show(std::move(callback), &QuillAdsController::RewardedVideoReady,
         &QuillIAdsProvider::ShowRewardedAd, "Rewarded ad provider not ready");
}

bool QuillAdsController::RewardedVideoReady() {
    return CheckProvider() && provider->RewardedReady();
}

void QuillAdsController::show(AdCallback callback, bool (QuillAdsController::*ready)(),
                              void (QuillIAdsProvider::*showAd)(AdCallback), const char* notReady) {
    // Leaving here keeps a missing provider to one error line, since `ready` runs CheckProvider
    // again. The callback is lent by reference up to the last step, so it can still be answered
    // with Failed; only the provider's show takes it over.
    if (!CheckProvider(callback)) return;
    if (!(this->*ready)()) {
        engine::log::info(notReady, this);
        if (callback) callback(AdResult::Failed);
        return;
    }
    (provider.get()->*showAd)(std::move(callback));
}

bool QuillAdsController::BannerReady() {
    return CheckProvider() && provider->BannerReady();
}

void QuillAdsController::ShowBanner() {
    if (CheckProvider()) provider->ShowBanner();
}

void QuillAdsController::HideBanner() {
    if (CheckProvider()) provider->HideBanner();
}

}  // namespace sdk
