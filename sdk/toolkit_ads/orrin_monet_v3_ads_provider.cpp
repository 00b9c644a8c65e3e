/*
 * Answers interstitial and rewarded shows with Failed inside the call itself, so a caller must be
 * prepared for its callback to run before the show method returns. Banner calls fall to the base
 * class defaults: never ready, nothing shown.
 */
#include "sdk/toolkit_ads/orrin_monet_v3_ads_provider.h"

#include "engine/core/fields.h"

namespace sdk::toolkit_ads {

void OrrinMonetV3AdsProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "rewardedPlacementId", rewardedPlacementId);
    engine::visit(v, "simplePlacementId", simplePlacementId);
    engine::visit(v, "bannerPlacementId", bannerPlacementId);
    engine::visit(v, "androidGameId", androidGameId);
    engine::visit(v, "iosGameId", iosGameId);
    engine::visit(v, "debugMode", debugMode);
}

void OrrinMonetV3AdsProvider::ShowInterstitialAd(AdCallback callback) {
    if (callback) callback(AdResult::Failed);
}

void OrrinMonetV3AdsProvider::ShowRewardedAd(AdCallback callback) {
    if (callback) callback(AdResult::Failed);
}

}  // namespace sdk::toolkit_ads
