#pragma once
// The ad set-up: one network configuration per platform, the network's start-up flags and the
// interstitial frequency cap. A configuration asset; every value comes from the file.
#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace sdk {

struct QuillBrioPlatformConf {
    std::string rewardedPlacementId = "rewardedVideo";
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    std::string gameId;

    void visitFields(engine::FieldVisitor& v);
};

struct QuillBrioDef {
    QuillBrioPlatformConf androidConf;
    QuillBrioPlatformConf iosConf;
    // The desktop's own network settings (the local ad network).
    QuillBrioPlatformConf desktopConf;
    bool testMode = false;
    bool enablePerPlacementLoad = false;
    // An interstitial is allowed once this many games were finished since the last ad...
    std::int32_t maxNoAdsGames = 0;
    // ...or once this many seconds of game time went by since it.
    float minDelayBetweenAds = 0.0f;

    void visitFields(engine::FieldVisitor& v);
    // The settings of the platform this program was built for.
    const QuillBrioPlatformConf& platformConf() const;
};

}  // namespace sdk
