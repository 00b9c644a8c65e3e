#include "sdk/register_sdk_types.h"

#include "engine/core/type_registry.h"
#include "sdk/ads/quill_orrin_ads_provider.h"
#include "sdk/local_ads/local_ads_presenter.h"
#include "sdk/local_ads/ui_interstitial_ad.h"
#include "sdk/toolkit_ads/ads_controller.h"
#include "sdk/toolkit_ads/fake_ads_provider.h"
#include "sdk/toolkit_ads/orrin_monet_v3_ads_provider.h"
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

namespace sdk {

void registerSdkTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<QuillOrrinAdsProvider>("QuillOrrinAdsProvider");
    types.add<LocalAdsPresenter>("LocalAdsPresenter");
    types.add<UIInterstitialAd>("UIInterstitialAd");
    types.add<toolkit_ads::AdsController>("AdsController");
    types.add<toolkit_ads::FakeAdsProvider>("FakeAdsProvider");
    types.add<toolkit_ads::OrrinMonetV3AdsProvider>("OrrinMonetV3AdsProvider");
    types.add<toolkit_ads::UIFakeVideoAd>("UIFakeVideoAd");
}

}  // namespace sdk
