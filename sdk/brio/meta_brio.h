#pragma once
// The facade game code calls, as MetaBrio::Instance(scene): it forwards to the adapter set in the
// scene (`source`) and sends progression events of its own. Without a source every operation
// writes one error line and answers as if nothing could be shown: no rewarded video, an
// interstitial that completes at once; its own progression events are still sent.
#include <string>

#include "engine/core/ref.h"
#include "sdk/brio/ibrio.h"
#include "toolkit/core/unique_instance.h"

namespace sdk {

class QuillBrioAdapter;

class MetaBrio : public toolkit::UniqueInstance<MetaBrio>, public IBrio {
public:
    engine::Ref<QuillBrioAdapter> source;

    void visitFields(engine::FieldVisitor& v) override;

    // An error line: the full type name of the instance's source, " : ", then `error`.
    static void LogError(const engine::Scene& scene, const std::string& error);

    std::vector<std::string> GetAbTests() override;
    std::string GetPlayerCohort() override;
    void SetPlayerCohort(const std::string& cohortName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           const std::string& rewardedType = "") override;
    void ShowInterstitial(std::function<void()> onComplete) override;
    void OnGameStarted(const std::string& levelNumber) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) override;
    void RequestGdprApplicability(std::function<void(bool)> gdprApplicabilityCallback) override;
    void ShowGDPRSettings() override;
    void ShowGDPRBanner() override;
    void ShowBanner() override;
    // Beyond the facade's interface: the banner put away, for a screen that needs its band.
    void HideBanner();
    void ShowCrossPromo() override;
    void HideCrossPromo() override;

private:
    // The source when set, else null after one error line saying what `operation` lacks.
    QuillBrioAdapter* requireSource(const char* operation);
};

}  // namespace sdk
