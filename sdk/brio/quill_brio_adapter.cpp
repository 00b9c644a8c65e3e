/*
 * Carries out the facade's calls on three scene references: the cohort provider, the ads
 * controller and the frequency manager. onCreate hands the provider its load and save functions
 * and forwards a known cohort to analytics, so it has to run before the cohort is first asked for.
 * An ad request goes to the controller, and its result comes back in a lambda that reports the ad
 * event, answers the caller and tells the frequency manager. Those lambdas hold a Ref to the
 * adapter instead of a bare pointer, because the adapter may be gone when the ad ends.
 */
#include "sdk/brio/quill_brio_adapter.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preferences.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/progression_score.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace sdk {
namespace {

constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";

// Shared by the three require methods below, which differ only in the reference and the name they
// log. A null result has already been logged, so callers just take their fallback.
template <class T>
T* require(const engine::Ref<T>& ref, const char* reference, const char* operation,
           const engine::EngineObject* adapter) {
    if (T* target = ref.get()) return target;
    engine::log::error(std::string("QuillBrioAdapter has no ") + reference + ": " + operation +
                           " goes on without it",
                       adapter);
    return nullptr;
}

}  // namespace

void QuillBrioAdapter::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "cohortProvider", cohortProvider);
    engine::visit(v, "quillAdsController", quillAdsController);
    engine::visit(v, "quillAdsFrequenciesManager", quillAdsFrequenciesManager);
}

// Setup comes before the listener is added, and no notice is lost between the two: Setup only
// stores the functions and clears the cached cohort, and loading waits for the first
// GetPlayerCohort.
void QuillBrioAdapter::onCreate() {
    ToolkitABCohortProvider* provider = requireCohortProvider("the cohort's set-up");
    if (!provider) return;
    // The two preference functions capture the scene and not this adapter, so they don't depend on
    // the adapter while the provider keeps them. They do need the scene to outlive the provider's
    // use of them.
    engine::Scene* owner = &scene();
    provider->Setup(
        [owner] { return engine::preferences(*owner).getString(CURRENT_COHORT_SAVE_KEY); },
        [owner](const std::string& cohort) {
            engine::preferences(*owner).setString(CURRENT_COHORT_SAVE_KEY, cohort);
        });
    provider->onCohortKnown.add(
        *this, [this](const std::string& cohort) { engine::analytics(scene()).setCohort(cohort); });
}

std::vector<std::string> QuillBrioAdapter::GetAbTests() {
    ToolkitABCohortProvider* provider = requireCohortProvider("GetAbTests");
    return provider ? provider->GetAvailableCohorts() : std::vector<std::string>{};
}

std::string QuillBrioAdapter::GetPlayerCohort() {
    ToolkitABCohortProvider* provider = requireCohortProvider("GetPlayerCohort");
    return provider ? provider->GetPlayerCohort() : std::string();
}

void QuillBrioAdapter::SetPlayerCohort(const std::string& cohortName) {
    if (ToolkitABCohortProvider* provider = requireCohortProvider("SetPlayerCohort"))
        provider->SetCurrentCohort(cohortName);
}

bool QuillBrioAdapter::IsRewardedVideoAvailable() {
    QuillAdsController* ads = requireAdsController("IsRewardedVideoAvailable");
    return ads && ads->RewardedVideoReady();
}

// The rewarded type is accepted for the interface's sake and has no effect here.
void QuillBrioAdapter::ShowRewardedVideo(std::function<void(bool)> callback,
                                         const std::string& /*rewardedType*/) {
    QuillAdsController* ads = requireAdsController("ShowRewardedVideo");
    if (!ads) {
        if (callback) callback(false);
        return;
    }
    // The Ref is checked when the result arrives, not now.
    engine::Ref<QuillBrioAdapter> self(this);
    ads->ShowRewardedAd([self, callback = std::move(callback)](AdResult result) {
        if (QuillBrioAdapter* adapter = self.get()) {
            adapter->reportAd(kRewarded, result);
            adapter->ConvertCallback(result, callback);
        } else if (callback) {
            // With the adapter gone the caller still gets its answer, but no ad event is sent and
            // the frequency manager isn't told.
            callback(result == AdResult::Finished);
        }
    });
}

// The frequency manager is told before the callback runs, so game code that asks for an
// interstitial from inside the callback meets the updated state. The callback comes last also
// because it may destroy this adapter; no member is touched after it. A skipped or failed video
// doesn't count as an ad seen.
void QuillBrioAdapter::ConvertCallback(AdResult result, const std::function<void(bool)>& callback) {
    const bool finished = result == AdResult::Finished;
    if (finished) MarkAdSeen("a finished rewarded video");
    if (callback) callback(finished);
}

// The completion runs on each path here: at once when a reference is missing or the frequency
// manager refuses, otherwise when the controller delivers its result.
void QuillBrioAdapter::ShowInterstitial(std::function<void()> onComplete) {
    QuillAdsFrequenciesManager* frequencies = requireFrequenciesManager("ShowInterstitial");
    // The controller is looked up only when the frequency manager exists, so one call logs at most
    // one missing reference. It also means that a non-null `ads` implies a non-null `frequencies`,
    // which the next condition relies on.
    QuillAdsController* ads = frequencies ? requireAdsController("ShowInterstitial") : nullptr;
    if (!ads || !frequencies->CanShowInterstitial()) {
        if (onComplete) onComplete();
        return;
    }
    engine::log::info("Show interstitial", this);
    engine::Ref<QuillBrioAdapter> self(this);
    // Unlike a rewarded video, an interstitial is marked as seen whatever its result, and only
    // after the caller's completion has run.
    ads->ShowVideoAd([self, onComplete = std::move(onComplete)](AdResult result) {
        if (QuillBrioAdapter* adapter = self.get()) adapter->reportAd(kInterstitial, result);
        if (onComplete) onComplete();
        // The caller's completion may have torn the scene's objects down.
        if (QuillBrioAdapter* adapter = self.get()) adapter->MarkAdSeen("an interstitial");
    });
}

void QuillBrioAdapter::OnGameStarted(const std::string& levelNumber) {
    engine::analytics(scene()).addProgressionEvent(engine::ProgressionStatus::Start, levelNumber);
}

// The event is sent even when the frequency manager is missing; that reference matters only for
// the update at the end, which is made for won and lost games alike.
void QuillBrioAdapter::OnGameFinished(bool levelComplete, float score,
                                      const std::string& levelNumber) {
    engine::analytics(scene()).addProgressionEvent(
        levelComplete ? engine::ProgressionStatus::Complete : engine::ProgressionStatus::Fail,
        levelNumber, ProgressionScore(score));
    if (QuillAdsFrequenciesManager* frequencies = requireFrequenciesManager("OnGameFinished"))
        frequencies->UpdateNoAdsGamesNumber();
}

// Answers false before returning, with no consent service involved.
void QuillBrioAdapter::RequestGdprApplicability(
    std::function<void(bool)> gdprApplicabilityCallback) {
    if (gdprApplicabilityCallback) gdprApplicabilityCallback(false);
}

// Logged through the facade, so the line starts with the type name of the facade's source.
void QuillBrioAdapter::ShowGDPRSettings() {
    MetaBrio::LogError(scene(), "Trying to show GDPR settings is not supported.");
}

void QuillBrioAdapter::ShowGDPRBanner() {}

void QuillBrioAdapter::ShowBanner() {
    if (QuillAdsController* ads = requireAdsController("ShowBanner")) ads->ShowBanner();
}

void QuillBrioAdapter::HideBanner() {
    if (QuillAdsController* ads = requireAdsController("HideBanner")) ads->HideBanner();
}

void QuillBrioAdapter::ShowCrossPromo() {}

void QuillBrioAdapter::HideCrossPromo() {}

ToolkitABCohortProvider* QuillBrioAdapter::requireCohortProvider(const char* operation) {
    return require(cohortProvider, "cohortProvider", operation, this);
}

QuillAdsController* QuillBrioAdapter::requireAdsController(const char* operation) {
    return require(quillAdsController, "quillAdsController", operation, this);
}

QuillAdsFrequenciesManager* QuillBrioAdapter::requireFrequenciesManager(const char* operation) {
    return require(quillAdsFrequenciesManager, "quillAdsFrequenciesManager", operation, this);
}

// `operation` describes the ad for the error line only; it isn't passed to the frequency manager.
void QuillBrioAdapter::MarkAdSeen(const char* operation) {
    if (QuillAdsFrequenciesManager* frequencies = requireFrequenciesManager(operation))
        frequencies->AdsSeen();
}

void QuillBrioAdapter::reportAd(const char* kind, AdResult result) {
    engine::analytics(scene()).addAdEvent(kind, adResultName(result));
}

}  // namespace sdk
