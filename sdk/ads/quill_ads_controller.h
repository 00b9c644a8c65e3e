#pragma once
// Every ad show goes through here: it checks that a provider is set and ready first, and when
// nothing can be shown it calls the callback with Failed before returning.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_result.h"
#include "sdk/ads/quill_iads_provider.h"

namespace sdk {

class QuillAdsController : public engine::Component {
public:
    engine::Ref<QuillIAdsProvider> provider;

    void visitFields(engine::FieldVisitor& v) override;

    void ShowVideoAd(AdCallback callback);
    bool VideoAdReady();
    void ShowRewardedAd(AdCallback callback);
    bool RewardedVideoReady();
    bool BannerReady();
    // Without a provider: the error line of a missing provider, and nothing is shown.
    void ShowBanner();
    void HideBanner();

private:
    // False, with the error line "No video provider defined", when no provider is set.
    bool CheckProvider();
    // The same, and then callback(Failed).
    bool CheckProvider(const AdCallback& callback);
    // The steps every show takes: a provider, then its readiness (else the `notReady` line and
    // Failed), then the provider's show.
    void show(AdCallback callback, bool (QuillAdsController::*ready)(),
              void (QuillIAdsProvider::*showAd)(AdCallback), const char* notReady);
};

}  // namespace sdk
