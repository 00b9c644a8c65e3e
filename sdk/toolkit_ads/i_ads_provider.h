#pragma once
// An ad source as the toolkit's AdsController sees it. A concrete provider is a component set
// in the scene.
#include "engine/core/component.h"
#include "sdk/toolkit_ads/ad_result.h"

namespace sdk::toolkit_ads {

class IAdsProvider : public engine::Component {
public:
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace sdk::toolkit_ads
