// A/B cohorts on their own: the draw over the available cohorts, the order they are offered in,
// the names the configuration refuses, and the provider used before its set-up.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "sdk/cohorts/toolkit_ab_cohort_provider.h"

namespace {

using engine::log::Level;
using sdk::ToolkitABCohortProvider;

TEST(CohortDrawTest, EachCohortTakesTheNextChanceOfTheRangeBoundsIncluded) {
    const sdk::ABCohortsDef def{0.3f, {"A", "B"}};
    const struct {
        double draw;
        const char* cohort;
    } cases[] = {
        {0.0, "Control"}, {0.3, "Control"}, {0.30000002, "A"}, {0.6, "A"},
        {0.6000001, "B"}, {0.9, "B"},       {0.9000001, ""},   {0.9999999, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(c.draw, def), c.cohort) << c.draw;
    // A chance a float holds exactly puts the bounds where they are written.
    const sdk::ABCohortsDef quarters{0.25f, {"A", "B"}};
    EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(0.25, quarters), "Control");
    EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(0.5, quarters), "A");
    EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(0.75, quarters), "B");
    EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(0.75000001, quarters), "");
}

// With a chance of 0.5 the control cohort and A fill the whole range: B is never drawn.
TEST(CohortDrawTest, ACohortPastTheWholeRangeIsNeverDrawn) {
    const sdk::ABCohortsDef def{0.5f, {"A", "B"}};
    for (int i = 0; i < 1000; ++i) {
        const double draw = i / 1000.0;
        EXPECT_EQ(ToolkitABCohortProvider::CohortOfDraw(draw, def), draw <= 0.5 ? "Control" : "A");
    }
    ToolkitABCohortProvider::Random random(7);
    engine::log::Capture capture;
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(ToolkitABCohortProvider::DrawRandomCohort(random, def), "B");
    const std::string first = capture.texts(Level::Info).at(0);
    EXPECT_TRUE(first == "Draw cohort result : Control" || first == "Draw cohort result : A")
        << first;
}

TEST(CohortDrawTest, TheControlCohortComesFirst) {
    EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(sdk::ABCohortsDef{0.3f, {"A", "B"}}),
              (std::vector<std::string>{"Control", "A", "B"}));
    EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(sdk::ABCohortsDef{0, {}}),
              std::vector<std::string>{"Control"});
}

// A test cohort may not take a name the provider gives a meaning of its own.
TEST(CohortDrawTest, TheConfigurationRefusesNamesTheProviderReserves) {
    engine::Assets assets(std::filesystem::temp_directory_path());
    for (const char* name : {"none", "Control", ""}) {
        std::string error;
        sdk::ABCohortsDef def;
        const std::string text =
            R"({"cohortPercentageChance": 0.2, "cohorts": ["A", ")" + std::string(name) + R"("]})";
        EXPECT_FALSE(engine::readRecord(
            *engine::parseJson(text, error), assets,
            [&](engine::FieldVisitor& v) { def.visitFields(v); }, error))
            << name;
        EXPECT_NE(error.find("cohorts[1]"), std::string::npos) << error;
    }
}

TEST(CohortSetupTest, UsedBeforeSetupTheProviderAnswersEmptyAndChangesNothing) {
    engine::Scene scene;
    auto& provider = scene.createObject("P").addComponent<ToolkitABCohortProvider>();
    engine::log::Capture capture;
    EXPECT_EQ(provider.GetPlayerCohort(), "");
    provider.SetCurrentCohort("A");
    EXPECT_EQ(provider.GetPlayerCohort(), "") << "nothing was cached or set";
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

}  // namespace
