#pragma once
// The toolkit's ads controller: every show is guarded by its provider's readiness, and a show
// that cannot happen calls its callback with Failed at once.
//
//   {"type": "AdsController", "provider": "@ads"}
#include "engine/core/ref.h"
#include "sdk/toolkit_ads/i_ads_provider.h"

namespace sdk::toolkit_ads {

class AdsController final : public engine::Component {
public:
    engine::Ref<IAdsProvider> provider;

    void ShowVideoAd(AdCallback callback);
    void ShowRewardedAd(AdCallback callback);
    bool RewardedVideoReady();
    bool BannerReady();
    void ShowBanner();
    void HideBanner();

    void visitFields(engine::FieldVisitor& v) override;

private:
    void GuardedShow(const char* call, bool (IAdsProvider::*ready)(),
                     void (IAdsProvider::*show)(AdCallback), const char* notReady,
                     AdCallback callback);
};

}  // namespace sdk::toolkit_ads
