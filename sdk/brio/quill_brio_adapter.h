#pragma once
// The maker's SDK adapter behind MetaBrio: the cohort kept in the preference store, rewarded
// videos and capped interstitials through the ads controller and the frequency manager, and
// progression and ad events to the analytics service. Each reference is set in the scene; an
// operation that misses one writes one error line and answers as if nothing could be shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_result.h"
#include "sdk/brio/ibrio.h"

namespace sdk {

class QuillAdsController;
class QuillAdsFrequenciesManager;
class ToolkitABCohortProvider;

class QuillBrioAdapter : public engine::Component, public IBrio {
public:
    static constexpr const char* CURRENT_COHORT_SAVE_KEY = "QuillBrioAdapter_Current_Cohort";

    engine::Ref<ToolkitABCohortProvider> cohortProvider;
    engine::Ref<QuillAdsController> quillAdsController;
    engine::Ref<QuillAdsFrequenciesManager> quillAdsFrequenciesManager;

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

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
    void HideBanner();
    void ShowCrossPromo() override;
    void HideCrossPromo() override;

private:
    // The reference when set, else null after one error line saying what `operation` lacks.
    ToolkitABCohortProvider* requireCohortProvider(const char* operation);
    QuillAdsController* requireAdsController(const char* operation);
    QuillAdsFrequenciesManager* requireFrequenciesManager(const char* operation);
    // What the rewarded video's result means for its caller: true when watched to the end.
    void ConvertCallback(AdResult result, const std::function<void(bool)>& callback);
    void MarkAdSeen(const char* operation);
    void reportAd(const char* kind, AdResult result);
};

}  // namespace sdk
