// Throwaway: replaced by the facade when it lands.
// No ads: no rewarded video is ever available, an interstitial completes at once, the banner
// shows nothing.
#include "engine/core/log.h"
#include "sdk/brio/meta_brio.h"

namespace sdk {

// `source` is left out: its type is not defined until the adapter lands.
void MetaBrio::visitFields(engine::FieldVisitor&) {}

void MetaBrio::LogError(const engine::Scene&, const std::string& error) {
    engine::log::error("MetaBrio : " + error);
}

std::vector<std::string> MetaBrio::GetAbTests() {
    return {};
}

std::string MetaBrio::GetPlayerCohort() {
    return {};
}

void MetaBrio::SetPlayerCohort(const std::string&) {}

bool MetaBrio::IsRewardedVideoAvailable() {
    return false;
}

void MetaBrio::ShowRewardedVideo(std::function<void(bool)> callback, const std::string&) {
    if (callback) callback(false);
}

void MetaBrio::ShowInterstitial(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void MetaBrio::OnGameStarted(const std::string&) {}

void MetaBrio::OnGameFinished(bool, float, const std::string&) {}

void MetaBrio::RequestGdprApplicability(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void MetaBrio::ShowGDPRSettings() {}

void MetaBrio::ShowGDPRBanner() {}

void MetaBrio::ShowBanner() {}

void MetaBrio::ShowCrossPromo() {}

void MetaBrio::HideCrossPromo() {}

}  // namespace sdk
