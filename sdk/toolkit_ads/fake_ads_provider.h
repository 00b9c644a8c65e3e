#pragma once
// A provider without an ad network: interstitials and rewarded videos are fake videos on
// screen panels (UIFakeVideoAd); no banner.
//
//   {"type": "FakeAdsProvider", "fakeVideoAdObj": "@video", "fakeRewardedVideoAdObj": "@reward"}
#include "engine/core/ref.h"
#include "sdk/toolkit_ads/i_ads_provider.h"
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

namespace sdk::toolkit_ads {

class FakeAdsProvider final : public IAdsProvider {
public:
    engine::Ref<UIFakeVideoAd> fakeVideoAdObj;
    engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;

    bool InterstitialReady() override { return bool(fakeVideoAdObj); }
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override { return bool(fakeRewardedVideoAdObj); }
    void ShowRewardedAd(AdCallback callback) override;

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace sdk::toolkit_ads
