// Sections that cannot be played: the problems a section template reports, and the game's
// scene refusing to start with one of them in its configuration.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/flow/shell/game_setup.h"
#include "game/level/section.h"
#include "tests/game/game_world.h"

namespace {

class SectionProblemsTest : public ::testing::Test {
protected:
    void SetUp() override { game_test::registerTypes(); }
    std::vector<std::string> problemsOf(const std::string& path) {
        std::string error;
        auto loaded = content.assets().tryLoad<engine::Template>(path, error);
        EXPECT_NE(loaded, nullptr) << error;
        content.assets().clear();
        return game::SectionProblems({loaded, path});
    }
    game_test::TempContent content;
};

TEST_F(SectionProblemsTest, EachProblemNamesTheFileAndTheSection) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> expected;
    };
    const std::string s = "sections/t.json: the section T ";
    const Case cases[] = {
        {{"#E#", "###", "#S#"}, {}},
        {{"###", "#S#"}, {s + "has no END tile"}},
        {{"#E#", "###"}, {s + "has no START tile"}},
        {{"###", "..."}, {s + "has no START tile", s + "has no END tile"}},
    };
    for (const Case& c : cases) {
        content.writeSection("sections/t.json", "T", 1, c.rows);
        EXPECT_EQ(problemsOf("sections/t.json"), c.expected) << c.rows[0];
    }
}

// Only the tiles the ground builds count: full ones inside the grid, on the ground that
// Section.Setup finds (the first on an active object).
TEST_F(SectionProblemsTest, OnlyTilesTheGroundBuildsCount) {
    struct Case {
        std::string children;
        std::vector<std::string> expected;
    };
    const std::string s = "sections/t.json: the section T ";
    const std::string start = R"({"x": 0, "y": 0, "full": true, "type": "START"})";
    const auto ground = [](const std::string& extra, const std::string& tiles) {
        return R"({"name": "Ground")" + extra +
               R"(, "components": [{"type": "GroundGenerator", "width": 2, "lenght": 2,
                   "tiles": [)" +
               tiles + "]}]}";
    };
    const Case cases[] = {
        {ground("", start + R"(, {"x": 2, "y": 0, "full": true, "type": "END"})"),
         {s + "has no full END tile inside its 2 x 2 grid"}},
        {ground("", start + R"(, {"x": 1, "y": 1, "type": "END"})"),
         {s + "has no full END tile inside its 2 x 2 grid"}},
        {ground(R"(, "active": false)", start), {s + "has no active GroundGenerator"}},
        // The inactive ground is skipped: the second one is the section's.
        {ground(R"(, "active": false)", start) + ", " +
             ground("", R"({"x": 1, "y": 1, "full": true, "type": "END"})"),
         {s + "has no START tile"}},
        {R"({"name": "Empty"})", {s + "has no active GroundGenerator"}},
    };
    for (const Case& c : cases) {
        content.write("sections/t.json",
                      R"({"name": "T", "components": [{"type": "Section"}], "children": [)" +
                          c.children + "]}");
        EXPECT_EQ(problemsOf("sections/t.json"), c.expected) << c.children;
    }
    content.write("sections/t.json", R"({"name": "T"})");
    EXPECT_EQ(problemsOf("sections/t.json"),
              std::vector<std::string>{s + "has no Section component"});
}

// The game's scene does not start with a section it cannot play, and says which one, once.
TEST_F(SectionProblemsTest, TheGameDoesNotStartWithASectionItCannotPlay) {
    content.write("config/layers.json", R"({"layers": ["Default"]})");
    content.writeTile("templates/tile.json", true);
    content.writeSection("sections/good.json", "Good", 1, {"#E#", "#S#"});
    content.writeSection("sections/nostart.json", "NoStart", 1, {"#E#", "###"});
    content.writeSection("sections/noend.json", "NoEnd", 2, {"###", "#S#"});
    content.write("config/core.json", R"({
        "ground": {"tilesSize": 2, "tilePrefab": "templates/tile.json"},
        "levels": [{"levelCount": 1, "sectionCount": 1, "randomDiffPool": [{"element": 1}],
                    "forcedSections": ["sections/good.json"]},
                   {"levelCount": 1, "sectionCount": 1, "randomDiffPool": [{"element": 1}],
                    "forcedSections": ["sections/good.json", "sections/noend.json"]}],
        "sections": ["sections/good.json", "sections/nostart.json"]})");
    content.write("scene.json", R"({"objects": [{"name": "Game",
        "components": [{"type": "CoreDefProvider", "coreDef": "config/core.json"}],
        "children": [{"name": "Core", "id": "core", "components": [{"type": "ScoreController"},
            {"type": "CoreController", "scoreController": "@core", "dynamicCont": "@dynamic"}]},
          {"name": "Dynamic", "id": "dynamic"}]}]})");

    engine::Scene scene(&content.assets());
    engine::log::Capture capture;
    const game::GameSetup setup = game::buildGameScene(scene, game::GameOptions{});
    EXPECT_EQ(setup.error,
              "sections/nostart.json: the section NoStart has no START tile; "
              "sections/noend.json: the section NoEnd has no END tile");
    EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);  // reported by the caller alone
    // Nothing was warmed up: the level it would have started with has no fault of its own.
    EXPECT_EQ(setup.core, nullptr);
    EXPECT_EQ(scene.find("Good"), nullptr);
}

}  // namespace
