#pragma once
// The one door through which the game reaches ads, analytics and A/B cohorts.
#include <functional>
#include <string>
#include <vector>

namespace sdk {

class IBrio {
public:
    virtual ~IBrio() = default;

    virtual std::vector<std::string> GetAbTests() = 0;
    virtual std::string GetPlayerCohort() = 0;
    virtual void SetPlayerCohort(const std::string& cohortName) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // `callback(true)` once the video was watched to the end; false when skipped or failed.
    virtual void ShowRewardedVideo(std::function<void(bool)> callback,
                                   const std::string& rewardedType = "") = 0;
    // `onComplete` runs whether or not an interstitial was shown, possibly before this returns.
    virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
    virtual void OnGameStarted(const std::string& levelNumber) = 0;
    virtual void OnGameFinished(bool levelComplete, float score,
                                const std::string& levelNumber) = 0;
    virtual void RequestGdprApplicability(std::function<void(bool)> gdprApplicabilityCallback) = 0;
    virtual void ShowGDPRSettings() = 0;
    virtual void ShowGDPRBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowCrossPromo() = 0;
    virtual void HideCrossPromo() = 0;
};

}  // namespace sdk
