#include "sdk/toolkit_ads/ads_controller.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk::toolkit_ads {
namespace {

constexpr const char* kNoProvider = "No video provider defined";

}  // namespace

void AdsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "provider", provider);
}

void AdsController::ShowVideoAd(AdCallback callback) {
    engine::log::info("ShowVideoAd");
    IAdsProvider* p = provider.get();
    if (!p) {
        engine::log::error(kNoProvider, this);
        if (callback) callback(AdResult::Failed);
    } else if (p->InterstitialReady()) {
        p->ShowInterstitialAd(std::move(callback));
    } else {
        engine::log::info("Interstitial ad provider not ready");
        if (callback) callback(AdResult::Failed);
    }
}

void AdsController::ShowRewardedAd(AdCallback callback) {
    engine::log::info("ShowRewardedAd");
    IAdsProvider* p = provider.get();
    if (!p) {
        engine::log::error(kNoProvider, this);
        if (callback) callback(AdResult::Failed);
    } else if (p->RewardedReady()) {
        p->ShowRewardedAd(std::move(callback));
    } else {
        engine::log::info("Rewarded ad provider not ready");
        if (callback) callback(AdResult::Failed);
    }
}

bool AdsController::RewardedVideoReady() {
    IAdsProvider* p = provider.get();
    return p && p->RewardedReady();
}

bool AdsController::BannerReady() {
    IAdsProvider* p = provider.get();
    return p && p->BannerReady();
}

void AdsController::ShowBanner() {
    engine::log::info("ShowBanner");
    IAdsProvider* p = provider.get();
    if (!p) {
        engine::log::error(kNoProvider, this);
    } else if (p->BannerReady()) {
        p->ShowBanner();
    } else {
        engine::log::info("Banner ad provider not ready");
    }
}

void AdsController::HideBanner() {
    engine::log::info("HideBanner");
    IAdsProvider* p = provider.get();
    if (!p) {
        engine::log::error(kNoProvider, this);
    } else {
        p->HideBanner();
    }
}

}  // namespace sdk::toolkit_ads
