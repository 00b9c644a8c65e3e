#pragma once
// A provider stub for an ad network it does not reach: it holds the ids, is never ready, and
// fails every show at once.
//
//   {"type": "OrrinMonetV3AdsProvider", "androidGameId": "1234567"}
#include <string>

#include "sdk/toolkit_ads/i_ads_provider.h"

namespace sdk::toolkit_ads {

class OrrinMonetV3AdsProvider final : public IAdsProvider {
public:
    std::string rewardedPlacementId = "rewardedVideo";
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    std::string androidGameId;
    std::string iosGameId;
    bool debugMode = false;

    bool InterstitialReady() override { return false; }
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override { return false; }
    void ShowRewardedAd(AdCallback callback) override;

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace sdk::toolkit_ads
