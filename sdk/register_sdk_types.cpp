/*
 * Ties each SDK class to the type name that scene data uses for it, all in the engine's one shared
 * registry. It has to run before data naming these types is turned into components.
 */
#include "sdk/register_sdk_types.h"

#include "engine/core/type_registry.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/ads/quill_orrin_ads_provider.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/quill_brio_adapter.h"
#include "sdk/brio/quill_skein_att_listener.h"
#include "sdk/cohorts/ab_features_controller.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"
#include "sdk/local_ads/local_ads_presenter.h"
#include "sdk/local_ads/ui_interstitial_ad.h"
#include "sdk/toolkit_ads/ads_controller.h"
#include "sdk/toolkit_ads/fake_ads_provider.h"
#include "sdk/toolkit_ads/orrin_monet_v3_ads_provider.h"
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

namespace sdk {

void registerSdkTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    // The string is what has to match "type" in the data, not the class name: a class can be
    // renamed in C++ without touching scenes as long as its string stays.
    types.add<QuillAdsController>("QuillAdsController");
    types.add<QuillAdsFrequenciesManager>("QuillAdsFrequenciesManager");
    types.add<MetaBrio>("MetaBrio");
    types.add<QuillBrioAdapter>("QuillBrioAdapter");
    types.add<QuillSkeinATTListener>("QuillSkeinATTListener");
    types.add<ToolkitABCohortProvider>("ToolkitABCohortProvider");
    types.add<ABFeaturesController>("ABFeaturesController");
    types.add<QuillOrrinAdsProvider>("QuillOrrinAdsProvider");
    types.add<LocalAdsPresenter>("LocalAdsPresenter");
    types.add<UIInterstitialAd>("UIInterstitialAd");
    // The toolkit_ads namespace is not part of the registered name, so these share one flat set of
    // names with the types above, and a new type needs a string not used in either group.
    types.add<toolkit_ads::AdsController>("AdsController");
    types.add<toolkit_ads::FakeAdsProvider>("FakeAdsProvider");
    types.add<toolkit_ads::OrrinMonetV3AdsProvider>("OrrinMonetV3AdsProvider");
    types.add<toolkit_ads::UIFakeVideoAd>("UIFakeVideoAd");
}

}  // namespace sdk
