#pragma once
// The interstitial frequency cap, in game time (the scene's scaled clock). An interstitial may
// show once `maxNoAdsGames` games were finished since the last ad, or once
// `minDelayBetweenAds` seconds went by since it (inclusive); the app's start counts as an ad
// just seen. The counters live in memory only.
#include <cstdint>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "sdk/ads/quill_brio_def.h"

namespace sdk {

class QuillAdsFrequenciesManager : public engine::Component {
public:
    engine::AssetRef<QuillBrioDef> quillBrioDef;
    // Games finished since the last ad was seen.
    std::int32_t currentNoAdsGames = 0;
    // The game time at which the last ad was seen: a time stamp, despite its name.
    float timeSinceLastAd = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;

    // False, with an error line, without a configuration: no cap is known, so no ad shows.
    bool CanShowInterstitial();
    // One more game finished without an ad (stops at the largest count).
    void UpdateNoAdsGamesNumber();
    void AdsSeen();
};

}  // namespace sdk
