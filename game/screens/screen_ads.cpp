/*
 * Passes the screens' ad requests to the SDK facade, or answers them itself when the scene has
 * none. Each call looks the facade up anew through one helper, which also keeps the log to one
 * line per flag.
 */
#include "game/screens/screen_ads.h"

#include <string>

#include "engine/core/log.h"
#include "sdk/brio/meta_brio.h"

namespace game {
namespace {

sdk::MetaBrio* facade(const engine::Scene& scene, bool& reported, std::string_view asked) {
    sdk::MetaBrio* brio = sdk::MetaBrio::Instance(scene);
    // Once the flag is set this returns null silently; a facade that appears later is still found
    // and used.
    if (brio || reported) return brio;
    reported = true;
    engine::log::info("Screens: no MetaBrio in the scene for " + std::string(asked) +
                      ", going on without ads");
    return nullptr;
}

}  // namespace

bool RewardedVideoAvailable(const engine::Scene& scene, bool& reported) {
    sdk::MetaBrio* brio = facade(scene, reported, "IsRewardedVideoAvailable");
    return brio && brio->IsRewardedVideoAvailable();
}

void ShowRewardedVideo(const engine::Scene& scene, bool& reported,
                       std::function<void(bool)> callback) {
    // The callback is moved only when there is a facade, so the other branch still holds it and
    // can answer at once.
    if (sdk::MetaBrio* brio = facade(scene, reported, "ShowRewardedVideo")) {
        brio->ShowRewardedVideo(std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

void ShowInterstitial(const engine::Scene& scene, bool& reported,
                      std::function<void()> onComplete) {
    if (sdk::MetaBrio* brio = facade(scene, reported, "ShowInterstitial")) {
        brio->ShowInterstitial(std::move(onComplete));
    } else if (onComplete) {
        // Runs before ShowInterstitial returns, so callers must have their own state ready before
        // they call.
        onComplete();
    }
}

void ShowBanner(const engine::Scene& scene, bool& reported) {
    if (sdk::MetaBrio* brio = facade(scene, reported, "ShowBanner")) brio->ShowBanner();
}

void HideBanner(const engine::Scene& scene, bool& reported) {
    if (sdk::MetaBrio* brio = facade(scene, reported, "HideBanner")) brio->HideBanner();
}

}  // namespace game
