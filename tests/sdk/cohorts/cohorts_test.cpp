// A/B cohorts: the draw over the available cohorts, the cohort kept in the preference store
// across launches (a player who drew none included), the provider used before its set-up, the
// cohorts' configuration, and the features that cohorts switch with their cache.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "sdk/cohorts/ab_features_controller.h"
#include "tests/sdk/sdk_world.h"

namespace {

using engine::log::Level;
using sdk::ToolkitABCohortProvider;

// The tests read and write the store through this key directly, so it must equal the one the
// provider saves under. With another key the check that nothing is stored before the first query
// would pass without proving anything.
constexpr const char* kKey = "QuillBrioAdapter_Current_Cohort";

// The chance is a share of the range from 0 to 1, not a percentage: 0.3 gives Control and each
// named cohort 30 % of the draws.
sdk::ABCohortsDef cohortsOf(float chance, std::vector<std::string> names) {
    sdk::ABCohortsDef def;
    def.cohortPercentageChance = chance;
    def.cohorts = std::move(names);
    return def;
}

TEST(CohortDrawTest, EachCohortTakesTheNextChanceOfTheRangeBoundsIncluded) {
    // The upper bounds add up to 0.3 for Control, 0.6 for A and 0.9 for B, and a draw above the
    // last gives the empty cohort. The bound 0.3f is about 0.300000012 as a double, so 0.30000002
    // lies just above it. Rounded to float that draw would fall back onto the bound and come out
    // as Control.
    const sdk::ABCohortsDef def = cohortsOf(0.3f, {"A", "B"});
    const struct {
        double draw;
        const char* cohort;
    } cases[] = {
        {0.0, "Control"}, {0.3, "Control"}, {0.30000002, "A"}, {0.6, "A"},
        {0.6000001, "B"}, {0.9, "B"},       {0.9000001, ""},   {0.9999999, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(c.draw, def), c.cohort) << c.draw;
}

// With a chance of 0.5 the control cohort and A fill the whole range: B is never drawn.
TEST(CohortDrawTest, ACohortPastTheWholeRangeIsNeverDrawn) {
    const sdk::ABCohortsDef def = cohortsOf(0.5f, {"A", "B"});
    // Draw 500 is exactly 0.5 and still gives Control, while 501 gives A. A's bound is 1.0, so B's
    // share would start where the draws end.
    for (int i = 0; i < 1000; ++i) {
        const double draw = i / 1000.0;
        EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(draw, def), draw <= 0.5 ? "Control" : "A");
    }
    // The fixed seed repeats the same 200 draws on each run. The capture has to be open before the
    // first of them, since the log line checked below is that draw's.
    ToolkitABCohortProvider::Random random(7);
    engine::log::Capture capture;
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(ToolkitABCohortProvider::DrawRandomCohort(random, def), "B");
    const std::string first = capture.texts(Level::Info).at(0);
    EXPECT_TRUE(first == "Draw cohort result : Control" || first == "Draw cohort result : A")
        << first;
}

TEST(CohortDrawTest, TheControlCohortComesFirst) {
    // The chance plays no part in this list: with a chance of 0 and no names, Control is still
    // there.
    EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(cohortsOf(0.3f, {"A", "B"})),
              (std::vector<std::string>{"Control", "A", "B"}));
    EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(cohortsOf(0, {})),
              std::vector<std::string>{"Control"});
}

// A test cohort may not take a name the provider gives a meaning of its own.
TEST(CohortDrawTest, TheConfigurationRefusesNamesTheProviderReserves) {
    engine::Assets assets(std::filesystem::temp_directory_path());
    // "none" is what the store holds for a player without a cohort, "Control" is put in front of
    // the configured names, and the empty string is the answer for no cohort.
    for (const char* name : {"none", "Control", ""}) {
        std::string error;
        sdk::ABCohortsDef def;
        const std::string text =
            R"({"cohortPercentageChance": 0.2, "cohorts": ["A", ")" + std::string(name) + R"("]})";
        EXPECT_FALSE(engine::readRecord(
            *engine::parseJson(text, error), assets,
            [&](engine::FieldVisitor& v) { def.visitFields(v); }, error))
            << name;
        // The valid "A" sits at index 0, so the error must point at the refused name at index 1.
        EXPECT_NE(error.find("cohorts[1]"), std::string::npos) << error;
    }
}

class CohortProviderTest : public sdk_test::SdkWorld {};

TEST_F(CohortProviderTest, AFreshPlayerDrawsOnceSavesAndKeepsTheCohortAcrossLaunches) {
    build();
    EXPECT_FALSE(preferences->hasKey(kKey)) << "nothing is drawn before a cohort is asked for";
    engine::log::Capture capture;
    // Which cohort comes out is left open, so the expectations are written in terms of the drawn
    // one, the empty one included.
    const std::string drawn = brio->GetPlayerCohort();
    EXPECT_EQ(capture.texts(Level::Info).at(0), "Saved cohort was : ");
    EXPECT_TRUE(capture.contains(Level::Info, "Draw cohort result : " + drawn));
    EXPECT_EQ(preferences->getString(kKey), drawn.empty() ? "none" : drawn);
    EXPECT_EQ(analytics.cohort, drawn);
    EXPECT_EQ(brio->GetPlayerCohort(), drawn);
    EXPECT_EQ(capture.count(Level::Info), 3u) << "the second query answers from memory";

    relaunch();
    // Clearing after the relaunch leaves only what the query logs; the single line expected then
    // shows that no second draw took place.
    capture.clear();
    EXPECT_EQ(brio->GetPlayerCohort(), drawn);
    EXPECT_EQ(capture.texts(Level::Info),
              std::vector<std::string>{"Saved cohort was : " + (drawn.empty() ? "none" : drawn)});
}

TEST_F(CohortProviderTest, ASavedCohortIsReturnedWithoutADraw) {
    build();
    // Writing after the build is early enough, because the provider reads the store at the first
    // query.
    preferences->setString(kKey, "B");
    engine::log::Capture capture;
    EXPECT_EQ(brio->GetPlayerCohort(), "B");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"Saved cohort was : B"});
}

// A player who drew no cohort is saved as "none" and is not drawn again at the next launch,
// where the old behaviour drew every launch until a cohort came out.
TEST_F(CohortProviderTest, APlayerWhoDrewNoCohortKeepsThatAnswerAcrossLaunches) {
    cohorts = cohortsOf(0, {"A"});  // the whole range gives no cohort
    build();
    EXPECT_EQ(brio->GetPlayerCohort(), "");
    EXPECT_EQ(preferences->getString(kKey), "none");

    // Control and A at 0.5 each fill the whole range, so only the saved "none" can explain an
    // empty answer after the relaunch.
    cohorts = cohortsOf(0.5f, {"A"});  // a later configuration would give everyone a cohort
    relaunch();
    engine::log::Capture capture;
    EXPECT_EQ(brio->GetPlayerCohort(), "");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"Saved cohort was : none"});
    EXPECT_EQ(preferences->getString(kKey), "none");
}

TEST_F(CohortProviderTest, SettingACohortReplacesAndSavesIt) {
    build();
    // This query caches and saves a cohort first, so the set below has to replace both copies. It
    // runs before the capture to keep its lines out of the expected log.
    brio->GetPlayerCohort();
    engine::log::Capture capture;
    brio->SetPlayerCohort("B");
    EXPECT_EQ(capture.texts(Level::Info), std::vector<std::string>{"New cohort B set"});
    EXPECT_EQ(brio->GetPlayerCohort(), "B");
    EXPECT_EQ(preferences->getString(kKey), "B");
    EXPECT_EQ(analytics.cohort, "B");
}

TEST(CohortSetupTest, UsedBeforeSetupTheProviderAnswersEmptyAndChangesNothing) {
    engine::Scene scene;
    auto& provider = scene.createObject("P").addComponent<ToolkitABCohortProvider>();
    engine::log::Capture capture;
    EXPECT_EQ(provider.GetPlayerCohort(), "");
    provider.SetCurrentCohort("A");
    EXPECT_EQ(provider.GetPlayerCohort(), "") << "nothing was cached or set";
    // One error per call, in call order. The third shows that the second query tried the store
    // again instead of using a remembered answer.
    EXPECT_EQ(capture.texts(Level::Error),
              (std::vector<std::string>{
                  "Please call setup of ToolkitABCohortProvider with a valid "
                  "getSavedCohortDelegate",
                  "Please call setup of ToolkitABCohortProvider with a valid set "
                  "saveCohortDelegate",
                  "Please call setup of ToolkitABCohortProvider with a valid "
                  "getSavedCohortDelegate",
              }));
}

class FeaturesTest : public sdk_test::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        build();
        sdk::ABFeaturesDef def;
        // Each entry holds an id, the default state and the modifiers by cohort; a cohort without
        // a modifier gets the default.
        def.features = {
            {"shop", false, {{"A", true}}},
            {"hints", true, {{"A", false}, {"B", false}, {"A", true}}},  // the last for A wins
            {"night", true, {{"Control", false}}},
            {"shop", true, {}},  // a second entry of an id is never read
        };
        features = &scene->createObject("Features").addComponent<sdk::ABFeaturesController>();
        // Sharing the world's provider lets a cohort set through the facade reach the features.
        features->cohortProvider = cohortProvider;
        features->def = engine::AssetRef<sdk::ABFeaturesDef>(
            std::make_shared<sdk::ABFeaturesDef>(def), "config/ABFeatures.json");
    }
    sdk::ABFeaturesController* features = nullptr;
};

TEST_F(FeaturesTest, EachCohortSeesItsModifiersTheLastOneWinning) {
    // For A, hints goes to false and then to true, so it ends true. Control has no modifier for
    // shop and gets false from the first entry, not true from the second. The empty cohort matches
    // no modifier and shows the three defaults.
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
        // Passing false goes round the cache. With cached answers, the states found for A would be
        // repeated for the cohorts after it.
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
    // Changing the cohort does not empty the cache, so a caller that needs the new cohort's
    // answers must call ClearCache. For B, shop then falls back to its default, false.
    brio->SetPlayerCohort("B");
    EXPECT_TRUE(features->IsFeatureActive("shop")) << "cached";
    EXPECT_FALSE(features->IsFeatureActive("shop", false)) << "computed afresh";
    EXPECT_TRUE(features->IsFeatureActive("shop")) << "the uncached query left the cache alone";
    features->ClearCache();
    EXPECT_FALSE(features->IsFeatureActive("shop"));
}

}  // namespace
