#include "sdk/register_sdk_types.h"

#include "engine/core/type_registry.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/quill_brio_adapter.h"
#include "sdk/brio/quill_skein_att_listener.h"
#include "sdk/cohorts/ab_features_controller.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace sdk {

void registerSdkTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<QuillAdsController>("QuillAdsController");
    types.add<QuillAdsFrequenciesManager>("QuillAdsFrequenciesManager");
    types.add<MetaBrio>("MetaBrio");
    types.add<QuillBrioAdapter>("QuillBrioAdapter");
    types.add<QuillSkeinATTListener>("QuillSkeinATTListener");
    types.add<ToolkitABCohortProvider>("ToolkitABCohortProvider");
    types.add<ABFeaturesController>("ABFeaturesController");
}

}  // namespace sdk
