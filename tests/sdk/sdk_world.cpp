/*
 * Builds the SDK object afresh for a test and turns the recorded analytics into strings that are
 * easy to compare. SetUp fills in the folder and the cohorts, a test may then change the
 * definitions, and build() copies them into new components, so later changes need another build.
 * The preference file stays in the test's folder between builds, which is what lets relaunch() act
 * as a second launch.
 */
#include "tests/sdk/sdk_world.h"

#include "engine/core/game_object.h"
#include "tests/support/test_folder.h"

namespace sdk_test {

void FakeAdsProvider::answer(sdk::AdResult result) {
    ASSERT_TRUE(pending) << "no show is waiting for its result";
    // The callback is taken out and the slot cleared before the call, so a callback that starts
    // another show can store its own without losing it.
    sdk::AdCallback callback = std::move(pending);
    pending = nullptr;
    callback(result);
}

sdk::QuillBrioDef capDef(int maxNoAdsGames, float minDelayBetweenAds) {
    sdk::QuillBrioDef def;
    def.maxNoAdsGames = maxNoAdsGames;
    def.minDelayBetweenAds = minDelayBetweenAds;
    return def;
}

void SdkWorld::SetUp() {
    folder = testing_support::freshTestFolder("sdk-");
    cohorts.cohortPercentageChance = 0.3f;
    cohorts.cohorts = {"A", "B"};
}

void SdkWorld::build(bool withProvider, float startTime) {
    // The old scene goes first because it was given pointers to the analytics and preferences
    // replaced below.
    scene.reset();
    analytics = engine::RecordingAnalytics();
    preferences.emplace(folder / "prefs.json");
    scene = std::make_unique<engine::Scene>();
    scene->setService<engine::Analytics>(&analytics);
    scene->setService<engine::Preferences>(&*preferences);
    engine::GameObject& object = scene->createObject("Sdk");
    // Kept inactive until the components are wired to each other, so they become active with their
    // references set.
    object.setActive(false);
    network = &object.addComponent<FakeAdsProvider>();
    ads = &object.addComponent<sdk::QuillAdsController>();
    if (withProvider) ads->provider = network;
    frequencies = &object.addComponent<sdk::QuillAdsFrequenciesManager>();
    frequencies->quillBrioDef = engine::AssetRef<sdk::QuillBrioDef>(
        std::make_shared<sdk::QuillBrioDef>(brioDef), "config/QuillBrio.json");
    cohortProvider = &object.addComponent<sdk::ToolkitABCohortProvider>();
    cohortProvider->cohortsDef = engine::AssetRef<sdk::ABCohortsDef>(
        std::make_shared<sdk::ABCohortsDef>(cohorts), "config/ABCohorts.json");
    adapter = &object.addComponent<sdk::QuillBrioAdapter>();
    adapter->cohortProvider = cohortProvider;
    adapter->quillAdsController = ads;
    adapter->quillAdsFrequenciesManager = frequencies;
    brio = &object.addComponent<sdk::MetaBrio>();
    brio->source = adapter;
    object.setActive(true);
    // The time is set before the first frame, and a frame of 0 s adds nothing to it.
    setTime(startTime);
    scene->frame(0);
}

void SdkWorld::relaunch() {
    // Uses the defaults: the provider is set and time starts at 0, whatever the earlier build was
    // given.
    build();
}

std::vector<std::string> SdkWorld::progression() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events) {
        if (e.kind != "progression") continue;
        std::string line = std::string(engine::progressionStatusName(e.status)) + " " + e.name;
        if (e.score) line += " " + std::to_string(*e.score);
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> SdkWorld::adEvents() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events)
        if (e.kind == "ad") out.push_back(e.name + " " + e.result);
    return out;
}

}  // namespace sdk_test
