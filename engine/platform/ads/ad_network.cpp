/*
 * Gives the ad enums their text names and finds the ad network a scene uses: an installed service
 * comes first, otherwise a network kept in the scene and set up on the first request.
 */
#include "engine/platform/ads/ad_network.h"

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/platform/ads/local_ad_network.h"

namespace engine {
namespace {

// In the order of AdInitError, whose value is the index here: Internal is 0 and reads
// "INTERNAL_ERROR".
constexpr std::string_view kInitErrorNames[] = {"INTERNAL_ERROR", "INVALID_ARGUMENT",
                                                "AD_BLOCKER_DETECTED"};

// A scene's own network, for scenes built without one; it joins the scene's frames when made.
struct SceneAdNetwork {
    LocalAdNetwork network;
    bool attached = false;
};

}  // namespace

std::span<const std::string_view> enumNames(AdInitError) {
    return kInitErrorNames;
}

std::string_view adInitErrorName(AdInitError error) {
    return kInitErrorNames[size_t(error)];
}

std::string_view adShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            return "FINISHED";
        case AdShowResult::Skipped:
            return "SKIPPED";
        case AdShowResult::Failed:
            break;
    }
    return "FAILED";
}

AdNetwork& adNetwork(Scene& scene) {
    if (AdNetwork* installed = scene.service<AdNetwork>()) return *installed;
    SceneAdNetwork& own = scene.local<SceneAdNetwork>();
    if (!own.attached) {
        // Set before the load, so a settings file that fails to load is not tried again and the
        // network keeps its defaults.
        own.attached = true;
        std::string error;
        if (auto config = scene.assets().tryLoad<LocalAdsConfig>(kLocalAdsConfigPath, error))
            own.network.setConfig(*config);
        scene.addSystem(own.network);
    }
    return own.network;
}

}  // namespace engine
