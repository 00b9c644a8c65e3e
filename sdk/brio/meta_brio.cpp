/*
 * Passes game calls on to the adapter held in source, looked up afresh through requireSource on
 * each such call. A missing adapter turns into a neutral answer: an empty list or string, false,
 * or the caller's callback run on the spot, so a game waiting for it can go on. Level starts and
 * ends go to the adapter first and then straight to the scene's analytics service. LogError is
 * static because the adapter reports through it too, with only a scene at hand.
 */
#include "sdk/brio/meta_brio.h"

#include <typeinfo>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "sdk/brio/progression_score.h"
#include "sdk/brio/quill_brio_adapter.h"

namespace sdk {
namespace {

// The facade's own progression events, sent after the adapter's.
constexpr const char* kGameProgression = "game";

}  // namespace

void MetaBrio::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "source", source);
}

// Works with no instance and with no source, since requireSource calls it in just that case;
// calling requireSource from here would recurse without end. typeid on the dereferenced adapter
// gives its run-time type, so a subclass is logged under its own name; with no adapter the name of
// QuillBrioAdapter itself is used.
void MetaBrio::LogError(const engine::Scene& scene, const std::string& error) {
    const MetaBrio* instance = Instance(scene);
    const QuillBrioAdapter* adapter = instance ? instance->source.get() : nullptr;
    const std::string type = adapter ? toolkit::detail::fullTypeName(typeid(*adapter))
                                     : toolkit::detail::fullTypeName(typeid(QuillBrioAdapter));
    engine::log::error(type + " : " + error);
}

// Callers must test the result for null and supply their own fallback; `operation` only fills in
// the error line.
QuillBrioAdapter* MetaBrio::requireSource(const char* operation) {
    if (QuillBrioAdapter* adapter = source.get()) return adapter;
    LogError(scene(), std::string("MetaBrio has no source: ") + operation + " goes on without it");
    return nullptr;
}

std::vector<std::string> MetaBrio::GetAbTests() {
    QuillBrioAdapter* adapter = requireSource("GetAbTests");
    return adapter ? adapter->GetAbTests() : std::vector<std::string>{};
}

std::string MetaBrio::GetPlayerCohort() {
    QuillBrioAdapter* adapter = requireSource("GetPlayerCohort");
    return adapter ? adapter->GetPlayerCohort() : std::string();
}

void MetaBrio::SetPlayerCohort(const std::string& cohortName) {
    if (QuillBrioAdapter* adapter = requireSource("SetPlayerCohort"))
        adapter->SetPlayerCohort(cohortName);
}

// The null test comes first, so a missing adapter reads as no video rather than being
// dereferenced.
bool MetaBrio::IsRewardedVideoAvailable() {
    QuillBrioAdapter* adapter = requireSource("IsRewardedVideoAvailable");
    return adapter && adapter->IsRewardedVideoAvailable();
}

// The callback is moved only in the branch that has an adapter, so the other branch still holds it
// and answers false, which grants no reward. An empty callback is skipped there because calling an
// empty std::function throws.
void MetaBrio::ShowRewardedVideo(std::function<void(bool)> callback,
                                 const std::string& rewardedType) {
    if (QuillBrioAdapter* adapter = requireSource("ShowRewardedVideo"))
        adapter->ShowRewardedVideo(std::move(callback), rewardedType);
    else if (callback)
        callback(false);
}

void MetaBrio::ShowInterstitial(std::function<void()> onComplete) {
    if (QuillBrioAdapter* adapter = requireSource("ShowInterstitial"))
        adapter->ShowInterstitial(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void MetaBrio::OnGameStarted(const std::string& levelNumber) {
    if (QuillBrioAdapter* adapter = requireSource("OnGameStarted"))
        adapter->OnGameStarted(levelNumber);
    engine::Analytics& analytics = engine::analytics(scene());
    analytics.addProgressionEvent(engine::ProgressionStatus::Start, kGameProgression);
    analytics.addProgressionEvent(engine::ProgressionStatus::Start, levelNumber);
}

void MetaBrio::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    if (QuillBrioAdapter* adapter = requireSource("OnGameFinished"))
        adapter->OnGameFinished(levelComplete, score, levelNumber);
    const auto status =
        levelComplete ? engine::ProgressionStatus::Complete : engine::ProgressionStatus::Fail;
    // Converted once so that both events below carry the same number: a score of 12.7 gives 12.
    // The adapter was handed the unconverted float and does its own conversion.
    const std::int32_t points = ProgressionScore(score);
    engine::Analytics& analytics = engine::analytics(scene());
    analytics.addProgressionEvent(status, kGameProgression, points);
    analytics.addProgressionEvent(status, "level_" + levelNumber, points);
}

// Without an adapter the answer is false and comes before this returns.
void MetaBrio::RequestGdprApplicability(std::function<void(bool)> gdprApplicabilityCallback) {
    if (QuillBrioAdapter* adapter = requireSource("RequestGdprApplicability"))
        adapter->RequestGdprApplicability(std::move(gdprApplicabilityCallback));
    else if (gdprApplicabilityCallback)
        gdprApplicabilityCallback(false);
}

void MetaBrio::ShowGDPRSettings() {
    if (QuillBrioAdapter* adapter = requireSource("ShowGDPRSettings")) adapter->ShowGDPRSettings();
}

// Does nothing, but the interface declares it pure virtual, so the class needs a definition to be
// instantiated.
void MetaBrio::ShowGDPRBanner() {}

void MetaBrio::ShowBanner() {
    if (QuillBrioAdapter* adapter = requireSource("ShowBanner")) adapter->ShowBanner();
}

void MetaBrio::HideBanner() {
    if (QuillBrioAdapter* adapter = requireSource("HideBanner")) adapter->HideBanner();
}

void MetaBrio::ShowCrossPromo() {}

void MetaBrio::HideCrossPromo() {}

}  // namespace sdk
