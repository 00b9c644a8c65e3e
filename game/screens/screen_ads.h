#pragma once
// How the screens reach the SDK facade. Without one in the scene a call acts as an SDK with no
// ads would (no rewarded video, an interstitial that completes at once, no banner) and logs one
// info line, once for each `reported` flag (a menu keeps one). Info, not an error, while the
// shipped scene has no facade: a run without ads is no fault.
#include <functional>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

bool RewardedVideoAvailable(const engine::Scene& scene, bool& reported);
// `callback(seen)`; false at once without a facade.
void ShowRewardedVideo(const engine::Scene& scene, bool& reported,
                       std::function<void(bool)> callback);
// `onComplete` once the interstitial flow ended, at once without a facade.
void ShowInterstitial(const engine::Scene& scene, bool& reported, std::function<void()> onComplete);
void ShowBanner(const engine::Scene& scene, bool& reported);
void HideBanner(const engine::Scene& scene, bool& reported);

}  // namespace game
