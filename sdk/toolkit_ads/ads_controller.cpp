/*
 * Passes ad requests on to the configured provider once it exists and reports itself ready.
 * Interstitial and rewarded shows share GuardedShow, which takes the readiness check and the show
 * as pointers to IAdsProvider members, so both log and fail in the same way. Once a show is handed
 * over, answering the callback is up to the provider. Banner calls have no callback, so their
 * failures only reach the log.
 */
#include "sdk/toolkit_ads/ads_controller.h"

#include <utility>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace sdk::toolkit_ads {
namespace {

constexpr const char* kNoProvider = "No video provider defined";

}  // namespace

void AdsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "provider", provider);
}

// Both shows: the log of the call, then the provider's show when it is ready, else Failed.
void AdsController::GuardedShow(const char* call, bool (IAdsProvider::*ready)(),
                                void (IAdsProvider::*show)(AdCallback), const char* notReady,
                                AdCallback callback) {
    engine::log::info(call);
    IAdsProvider* p = provider.get();
    if (!p) {
        engine::log::error(kNoProvider, this);
        if (callback) callback(AdResult::Failed);
    } else if ((p->*ready)()) {
        (p->*show)(std::move(callback));
    } else {
        // An ad that is not ready is an ordinary state and logged as info, while a missing
        // provider is a setup mistake and logged as an error.
        engine::log::info(notReady);
        if (callback) callback(AdResult::Failed);
    }
}

void AdsController::ShowVideoAd(AdCallback callback) {
    // The pointers name virtual members, so the call through them reaches the concrete provider's
    // override.
    GuardedShow("ShowVideoAd", &IAdsProvider::InterstitialReady, &IAdsProvider::ShowInterstitialAd,
                "Interstitial ad provider not ready", std::move(callback));
}

void AdsController::ShowRewardedAd(AdCallback callback) {
    GuardedShow("ShowRewardedAd", &IAdsProvider::RewardedReady, &IAdsProvider::ShowRewardedAd,
                "Rewarded ad provider not ready", std::move(callback));
}

bool AdsController::RewardedVideoReady() {
    IAdsProvider* p = provider.get();
    // A missing provider reads as not ready and is not logged, so this can be asked often without
    // filling the log.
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
        // Readiness is not asked here: a banner already on screen can be hidden even when no
        // further one is ready.
        p->HideBanner();
    }
}

}  // namespace sdk::toolkit_ads
