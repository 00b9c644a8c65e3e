// The validator's checks of the ambiance assets: special colours naming no special material,
// decorations without a template, an empty list, a missing theme file and a section count
// below 1, each one clear line.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/validation/content_validation.h"
#include "tests/game/game_world.h"

namespace {

// Keeps the lines about the ambiance files and the scene, in the report's order, so that problems
// with the rest of this minimal content do not disturb the counts. The first prefix covers both
// config/ambiances.json and the theme files under config/ambiances/.
std::vector<std::string> ambianceProblems(const game::ContentReport& report) {
    std::vector<std::string> out;
    std::copy_if(report.problems.begin(), report.problems.end(), std::back_inserter(out),
                 [](const std::string& p) {
                     return p.starts_with("config/ambiances") || p.starts_with("scene.json");
                 });
    return out;
}

class AmbianceValidationTest : public ::testing::Test {
protected:
    // Writes the valid pieces the tests refer to, so that a reported problem comes from the
    // ambiance files a test adds itself.
    void SetUp() override {
        game_test::registerTypes();
        content.write("config/layers.json", R"({"layers": ["Default"]})");
        content.write("materials/ground.json", R"({"name": "Ground", "shader": "Lit"})");
        content.write("templates/rock.json", R"({"name": "Rock"})");
    }
    game_test::TempContent content;
};

TEST_F(AmbianceValidationTest, EachFaultOfTheAmbianceAssetsIsOneLine) {
    // Each list pairs a good entry with a bad one: "ground" and "deco" are defined and must give
    // no line, while "lava" has no special material and "tree" has no template.
    content.write("config/ambiances/a.json",
                  R"({"specialColors": [{"id": "ground"}, {"id": "lava"}],
                      "specialPrefabs": [{"id": "deco", "prefab": "templates/rock.json"},
                                         {"id": "tree"}],
                      "fireAmbiance": "config/ambiances/fire.json"})");
    // The list does not name this theme; it is reached through a.json's fireAmbiance, so its fault
    // shows that variants are checked as well.
    content.write("config/ambiances/fire.json", R"({"specialColors": [{"id": "embers"}]})");
    // The empty second path is reported by its position, ambiances[1], as there is no file name to
    // give.
    content.write("config/ambiances.json",
                  R"({"ambiances": ["config/ambiances/a.json", ""],
                      "specialsMatRef": [{"id": "ground", "materialRef": "materials/ground.json"}]})");
    content.write("scene.json", R"({"objects": [{"name": "Ambiance", "components": [
        {"type": "AmbianceController", "ambiancesDef": "config/ambiances.json",
         "changeAmbianceSectionCount": 0}]}]})");
    const std::vector<std::string> problems =
        ambianceProblems(game::ValidateContent(content.root()));
    // Five faults, five lines. The assertion stops the test here on a mismatch, because the lines
    // below index the vector directly and depend on the order of the report.
    ASSERT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "config/ambiances.json: ambiance config/ambiances/a.json colours the special "
              "material \"lava\", which specialsMatRef does not define");
    EXPECT_EQ(problems[1],
              "config/ambiances.json: ambiance config/ambiances/a.json names no template for its "
              "decoration \"tree\"");
    EXPECT_EQ(problems[2],
              "config/ambiances.json: ambiance config/ambiances/fire.json colours the special "
              "material \"embers\", which specialsMatRef does not define");
    EXPECT_EQ(problems[3], "config/ambiances.json: ambiances[1] names no ambiance");
    EXPECT_NE(problems[4].find("changeAmbianceSectionCount"), std::string::npos) << problems[4];
}

TEST_F(AmbianceValidationTest, AnEmptyListAndAMissingTemplateAreSaid) {
    // No list names this theme, yet its missing template must still be reported, so the check of
    // template paths does not depend on the list.
    content.write("config/ambiances/a.json",
                  R"({"specialPrefabs": [{"id": "deco", "prefab": "templates/gone.json"}]})");
    content.write("config/ambiances.json", R"({"ambiances": []})");
    const game::ContentReport report = game::ValidateContent(content.root());
    const std::vector<std::string> problems = ambianceProblems(report);
    // The two lines are independent: the empty list does not hide the missing template.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "config/ambiances.json: lists no ambiance; at least one is needed");
    EXPECT_NE(problems[1].find("templates/gone.json"), std::string::npos) << problems[1];
}

}  // namespace
