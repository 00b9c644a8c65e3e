#pragma once
// The SDK object as the game's scene holds it (facade, adapter, ads controller, frequency cap,
// cohort provider), on a fake ad network, with a recording analytics service and a preference
// store of the test's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preferences.h"
#include "sdk/ads/quill_ads_controller.h"
#include "sdk/ads/quill_ads_frequencies_manager.h"
#include "sdk/ads/quill_iads_provider.h"
#include "sdk/brio/meta_brio.h"
#include "sdk/brio/quill_brio_adapter.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace sdk_test {

// An ad network that is ready when told and keeps each show's callback until the test answers.
struct FakeAdsProvider : sdk::QuillIAdsProvider {
    bool interstitialReady = true;
    bool rewardedReady = true;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int bannerShows = 0;
    sdk::AdCallback pending;

    bool InterstitialReady() override { return interstitialReady; }
    void ShowInterstitialAd(sdk::AdCallback callback) override {
        ++interstitialShows;
        pending = std::move(callback);
    }
    bool RewardedReady() override { return rewardedReady; }
    void ShowRewardedAd(sdk::AdCallback callback) override {
        ++rewardedShows;
        pending = std::move(callback);
    }
    void ShowBanner() override { ++bannerShows; }

    // Delivers the pending show's result.
    void answer(sdk::AdResult result);
};

sdk::QuillBrioDef capDef(int maxNoAdsGames, float minDelayBetweenAds);

class SdkWorld : public ::testing::Test {
protected:
    void SetUp() override;

    // Builds the SDK object (the fake provider set unless `withProvider` is false) and runs
    // its first frame at `startTime` of game time.
    void build(bool withProvider = true, float startTime = 0);
    // The same scene's store and cohort provider as the next launch of the app sees them.
    void relaunch();
    // Game time now.
    void setTime(float seconds) { scene->time().time = seconds; }
    // The analytics' progression events as "start level_1", "complete game 12", ...
    std::vector<std::string> progression() const;
    std::vector<std::string> adEvents() const;

    sdk::QuillBrioDef brioDef = capDef(3, 60);
    sdk::ABCohortsDef cohorts;
    std::filesystem::path folder;
    std::optional<engine::Preferences> preferences;
    engine::RecordingAnalytics analytics;
    std::unique_ptr<engine::Scene> scene;
    sdk::MetaBrio* brio = nullptr;
    sdk::QuillBrioAdapter* adapter = nullptr;
    sdk::QuillAdsController* ads = nullptr;
    sdk::QuillAdsFrequenciesManager* frequencies = nullptr;
    sdk::ToolkitABCohortProvider* cohortProvider = nullptr;
    FakeAdsProvider* network = nullptr;
};

}  // namespace sdk_test
