// The player's cohort through the facade: drawn once and kept in the preference store across
// launches (a player who drew none included), replaced on request, and the features that
// cohorts switch with their cache.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/cohorts/ab_features_controller.h"
#include "tests/sdk/sdk_world.h"

namespace {

using engine::log::Level;

constexpr const char* kKey = "QuillBrioAdapter_Current_Cohort";

class CohortProviderTest : public sdk_test::SdkWorld {};

TEST_F(CohortProviderTest, AFreshPlayerDrawsOnceSavesAndKeepsTheCohortAcrossLaunches) {
    build();
    EXPECT_FALSE(preferences->hasKey(kKey)) << "nothing is drawn before a cohort is asked for";
    engine::log::Capture capture;
    const std::string drawn = brio->GetPlayerCohort();
    EXPECT_EQ(capture.texts(Level::Info).at(0), "Saved cohort was : ");
    EXPECT_TRUE(capture.contains(Level::Info, "Draw cohort result : " + drawn));
    EXPECT_EQ(preferences->getString(kKey), drawn.empty() ? "none" : drawn);
    EXPECT_EQ(analytics.cohort, drawn);
    EXPECT_EQ(brio->GetPlayerCohort(), drawn);
    EXPECT_EQ(capture.count(Level::Info), 3u) << "the second query answers from memory";

    relaunch();
    capture.clear();
    EXPECT_EQ(brio->GetPlayerCohort(), drawn);
    EXPECT_EQ(capture.texts(Level::Info),
              std::vector<std::string>{"Saved cohort was : " + (drawn.empty() ? "none" : drawn)});
}

TEST_F(CohortProviderTest, ASavedCohortIsReturnedWithoutADraw) {
    build();
    preferences->setString(kKey, "B");
    engine::log::Capture capture;
    EXPECT_EQ(brio->GetPlayerCohort(), "B");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"Saved cohort was : B"});
}

// A player who drew no cohort is saved as "none" and is not drawn again at the next launch,
// where the old behaviour drew every launch until a cohort came out.
TEST_F(CohortProviderTest, APlayerWhoDrewNoCohortKeepsThatAnswerAcrossLaunches) {
    cohorts = sdk::ABCohortsDef{0, {"A"}};  // the whole range gives no cohort
    build();
    EXPECT_EQ(brio->GetPlayerCohort(), "");
    EXPECT_EQ(preferences->getString(kKey), "none");

    cohorts = sdk::ABCohortsDef{0.5f, {"A"}};  // a later configuration would give everyone a cohort
    relaunch();
    engine::log::Capture capture;
    EXPECT_EQ(brio->GetPlayerCohort(), "");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"Saved cohort was : none"});
    EXPECT_EQ(preferences->getString(kKey), "none");
}

TEST_F(CohortProviderTest, SettingACohortReplacesAndSavesIt) {
    build();
    brio->GetPlayerCohort();
    engine::log::Capture capture;
    brio->SetPlayerCohort("B");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"New cohort B set"});
    EXPECT_EQ(brio->GetPlayerCohort(), "B");
    EXPECT_EQ(preferences->getString(kKey), "B");
    EXPECT_EQ(analytics.cohort, "B");
}

class FeaturesTest : public sdk_test::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        build();
        sdk::ABFeaturesDef def;
        def.features = {
            {"shop", false, {{"A", true}}},
            {"hints", true, {{"A", false}, {"B", false}, {"A", true}}},  // the last for A wins
            {"night", true, {{"Control", false}}},
            {"shop", true, {}},  // a second entry of an id is never read
        };
        features = &scene->createObject("Features").addComponent<sdk::ABFeaturesController>();
        features->cohortProvider = cohortProvider;
        features->def = engine::AssetRef<sdk::ABFeaturesDef>(
            std::make_shared<sdk::ABFeaturesDef>(def), "config/ABFeatures.json");
    }
    sdk::ABFeaturesController* features = nullptr;
};

TEST_F(FeaturesTest, EachCohortSeesItsModifiersTheLastOneWinning) {
    const struct {
        const char* cohort;
        bool shop, hints, night;
    } cases[] = {
        {"A", true, true, true},
        {"B", false, false, true},
        {"Control", false, true, false},
        {"", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cohort);
        brio->SetPlayerCohort(c.cohort);
        EXPECT_EQ(features->IsFeatureActive("shop", false), c.shop);
        EXPECT_EQ(features->IsFeatureActive("hints", false), c.hints);
        EXPECT_EQ(features->IsFeatureActive("night", false), c.night);
        EXPECT_FALSE(features->IsFeatureActive("unknown", false));
        EXPECT_FALSE(features->IsFeatureActive("Shop", false)) << "ids are case-sensitive";
    }
}

TEST_F(FeaturesTest, TheCacheKeepsAnAnswerUntilCleared) {
    brio->SetPlayerCohort("A");
    EXPECT_TRUE(features->IsFeatureActive("shop"));
    brio->SetPlayerCohort("B");
    EXPECT_TRUE(features->IsFeatureActive("shop")) << "cached";
    EXPECT_FALSE(features->IsFeatureActive("shop", false)) << "computed afresh";
    EXPECT_TRUE(features->IsFeatureActive("shop")) << "the uncached query left the cache alone";
    features->ClearCache();
    EXPECT_FALSE(features->IsFeatureActive("shop"));
}

}  // namespace
