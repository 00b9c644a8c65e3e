#pragma once
// How the local ad network behaves: content/config/ads.json, whose values an app option can
// override ("fill=0.5,latency=2,fail=0.1,length=5"). Times are seconds of real time.
//
//   {"fillRate": 0.8, "loadLatency": 1.5, "failureRate": 0.05, "adLength": 5, "skipAfter": 3,
//    "placements": [{"id": "video", "kind": "Interstitial"}, ...]}
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldVisitor;

// Under the content folder.
inline constexpr std::string_view kLocalAdsConfigPath = "config/ads.json";

enum class AdKind { Interstitial, Rewarded, Banner };
std::span<const std::string_view> enumNames(AdKind);

struct AdPlacement {
    std::string id;
    AdKind kind = AdKind::Interstitial;

    void visitFields(FieldVisitor& v);
};

struct LocalAdsConfig {
    float initLatency = 0.5f;  // start-up
    float fillRate = 1.0f;     // the chance that a load finds an ad, 0 to 1
    float loadLatency = 1.0f;  // one load
    float retryDelay = 5.0f;   // after a load found no ad
    float failureRate = 0.0f;  // the chance that a show fails with an error, 0 to 1
    float adLength = 5.0f;
    // An interstitial may be closed (skipped) from this time on, and at its end at the latest.
    // A rewarded ad may be closed at any time; closed early, it counts as skipped.
    float skipAfter = 3.0f;
    // Nobody in front of the screen: the ad is closed after this long, as if by the player.
    // Negative: it waits for the player.
    float autoCloseAfter = -1.0f;
    std::int64_t seed = 1;  // one seed, one sequence of fills and failures
    std::vector<AdPlacement> placements = {{"video", AdKind::Interstitial},
                                           {"rewardedVideo", AdKind::Rewarded},
                                           {"banner", AdKind::Banner}};

    void visitFields(FieldVisitor& v);
    const AdPlacement* placement(std::string_view id) const;
};

// The option's keys, as a short text for error messages.
std::string adsOptionHelp();

// Applies "key=value,key=value" over `config`. False, and the reason naming the key or value,
// for an unknown key, a value that is not a number, or one out of its range; `config` is then
// left as it was.
bool applyAdsOption(std::string_view option, LocalAdsConfig& config, std::string& error);

}  // namespace engine
