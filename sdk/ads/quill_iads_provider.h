#pragma once
// An ad network as the ads controller sees it: readiness and shows of interstitials and rewarded
// videos, and a banner. A concrete provider is a component set in the scene.
#include "engine/core/component.h"
#include "sdk/ads/ad_result.h"

namespace sdk {

class QuillIAdsProvider : public engine::Component {
public:
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace sdk
