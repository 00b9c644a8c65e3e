#pragma once
// Puts the local ad network's ads on screen (engine/platform/ads/local_ad_network.h): the
// interstitial panel with its countdown and close button, the rewarded video panel (a
// UIFakeVideoAd that must run to its end to count as finished; closed early it is skipped),
// and, while the network shows its banner, the banner strip, centred at the network's edge.
// The panels sit on a canvas in front of everything and block touches; the game's sound is
// lowered while an ad shows. Ads run on real time. With another network than the local one it
// shows nothing.
//
//   {"type": "LocalAdsPresenter", "interstitial": "@adInterstitial", "rewarded": "@adRewarded",
//    "banner": "@adBanner", "duckParameter": "MasterVolume", "duckDecibels": -20}
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/ads/ad_network.h"
#include "sdk/local_ads/ui_interstitial_ad.h"
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

namespace engine {
class LocalAdNetwork;
}

namespace sdk {

class LocalAdsPresenter final : public engine::Component {
public:
    engine::Ref<UIInterstitialAd> interstitial;
    engine::Ref<toolkit_ads::UIFakeVideoAd> rewarded;
    engine::Ref<engine::GameObject> banner;
    // The mixer's volume lowered by duckDecibels while an ad shows.
    std::string duckParameter = "MasterVolume";
    float duckDecibels = -20.0f;

    // The show on screen, 0 when none.
    engine::AdShowId presenting() const { return presenting_; }

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void update() override;
    void onDisable() override;

private:
    engine::LocalAdNetwork* network();
    void open(engine::LocalAdNetwork& network);
    void close();
    // At the network's edge, centred.
    void placeBanner(engine::BannerPosition position);
    void duck(bool lowered);

    engine::AdShowId presenting_ = 0;
    bool ducked_ = false;
    float duckedFrom_ = 0;
};

}  // namespace sdk
