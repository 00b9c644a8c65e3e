// The batch of every section: each section at the first level whose band can put it into a
// level, and a level made of one section alone.
#include "app/section_runs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/assets.h"
#include "game/config/core_def.h"
#include "game/registration/register_game_types.h"
#include "tests/app/app_folder.h"
#include "tests/app/run_app.h"

namespace {

using game::SectionTemplate;

// Writes tiny section files into the test's own folder, so the difficulties and bands are chosen
// by the test and do not shift when the shipped levels are retuned.
class FirstLevelDrawing : public testing_app::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        // The types are registered before any template is loaded, since the section files name
        // their component by the registered type "Section".
        game::registerGameTypes();
        assets = std::make_unique<engine::Assets>(dir);
    }
    SectionTemplate section(const std::string& name, int difficulty) {
        const std::string path = "sections/" + name + ".json";
        std::filesystem::create_directories(dir / "sections");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the load below reads it.
        std::ofstream(dir / path) << "{\"name\": \"" << name
                                  << "\", \"components\": [{\"type\": \"Section\", "
                                     "\"difficulty\": "
                                  << difficulty << "}]}";
        return SectionTemplate(assets->load<engine::Template>(path), path);
    }
    // Each pair is a difficulty and its weight in the draw; the band serves levelCount levels in a
    // row, starting where the previous band ended.
    static game::LevelDef band(int levelCount, std::vector<std::pair<int, int>> pool,
                               std::vector<std::pair<int, int>> alt = {}) {
        game::LevelDef level;
        level.levelCount = levelCount;
        for (auto [element, weight] : pool) level.randomDiffPool.push_back({element, weight});
        for (auto [element, weight] : alt) level.randomDiffPoolAlt.push_back({element, weight});
        return level;
    }
    std::unique_ptr<engine::Assets> assets;
};

TEST_F(FirstLevelDrawing, TheFirstBandThatForcesOrDrawsTheSectionGivesItsLevel) {
    const SectionTemplate opening = section("Opening", 0);
    const SectionTemplate closing = section("Closing", 0);
    const SectionTemplate easy = section("Easy", 1);
    const SectionTemplate medium = section("Medium", 2);
    const SectionTemplate hard = section("Hard", 3);
    const SectionTemplate stray = section("Stray", 2);  // not among the configuration's sections
    game::CoreDef def;
    def.finalSection = closing;
    def.sections = {easy, medium, hard};
    // The pool would allow difficulty 1 here, but the forced section takes the level's place,
    // which is why Easy is expected at level 1 and not at 0.
    game::LevelDef first = band(1, {{1, 1}});
    first.forcedSections = {opening};
    def.levels = {
        first,                                // level 0: the opening alone
        band(2, {{1, 1}}),                    // levels 1-2
        band(0, {{3, 1}}),                    // serves no level
        band(7, {{1, 3}, {2, 0}}, {{3, 1}}),  // levels 3-9: difficulty 2 never drawn
        band(10, {{2, 1}}),                   // levels 10-19
    };
    // The bands start at levels 0, 1, 3, 3 and 10. Hard gets 3 from the alternative pool of levels
    // 3-9, because the band before it serves no level. Medium has weight 0 there and so waits
    // until 10. Stray shares Medium's difficulty but is not in def.sections, so it gets 0 instead
    // of 10.
    const struct {
        const SectionTemplate* section;
        std::int64_t level;
    } cases[] = {
        {&opening, 0}, {&easy, 1}, {&hard, 3}, {&medium, 10}, {&closing, 0}, {&stray, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deflect::app::firstLevelDrawing(def, *c.section), c.level) << c.section->path();
}

class OnlySection : public testing_app::AppFolderTest {};

TEST_F(OnlySection, TheLevelIsTheNamedSectionAlone) {
    const auto shown = testing_app::runAppCaptured({"--print-level", "--level", "7", "--section",
                                                    "maze", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    // The level number comes first, then one line for each section. A single line after the 7
    // shows that no opening or closing section was added around the maze.
    EXPECT_EQ(shown.out, "7\nSection_Maze\n");

    const auto unknown = testing_app::runAppCaptured(
        {"--print-level", "--section", "nowhere", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("unknown section 'nowhere'; the sections are: "), std::string::npos)
        << unknown.err;
    EXPECT_NE(unknown.err.find("maze"), std::string::npos) << unknown.err;
}

// Only the files' names are sorted, so the plan itself must already be in name order. A section
// planned twice or left out makes the two lists differ.
TEST_F(OnlySection, EverySectionFileOfTheContentIsPlannedOnceByName) {
    std::vector<deflect::app::SectionRun> runs;
    std::string error;
    ASSERT_TRUE(deflect::app::planEverySection(runs, error)) << error;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(gameContent + "/sections"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> planned;
    for (const auto& run : runs) planned.push_back(run.name);
    EXPECT_EQ(planned, files);
}

}  // namespace
