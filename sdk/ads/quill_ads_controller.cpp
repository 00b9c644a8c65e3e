#include "sdk/ads/quill_ads_controller.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk {

void QuillAdsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "provider", provider);
}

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
    if (!CheckProvider(callback)) return;
    if (!VideoAdReady()) {
        engine::log::info("Interstitial ad provider not ready", this);
        if (callback) callback(AdResult::Failed);
        return;
    }
    provider->ShowInterstitialAd(std::move(callback));
}

bool QuillAdsController::VideoAdReady() {
    return CheckProvider() && provider->InterstitialReady();
}

void QuillAdsController::ShowRewardedAd(AdCallback callback) {
    if (!CheckProvider(callback)) return;
    if (!RewardedVideoReady()) {
        engine::log::info("Rewarded ad provider not ready", this);
        if (callback) callback(AdResult::Failed);
        return;
    }
    provider->ShowRewardedAd(std::move(callback));
}

bool QuillAdsController::RewardedVideoReady() {
    return CheckProvider() && provider->RewardedReady();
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
