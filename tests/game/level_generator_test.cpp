// Choosing a level's sections: fixed opening and closing, forced lists, weighted difficulty
// draws with a pool that runs dry and refills, and missing difficulties.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/log.h"
#include "game/config/core_def.h"
#include "game/level/level_generator.h"
#include "game/level/section.h"
#include "tests/game/game_world.h"
#include "toolkit/core/random_extensions.h"
#include "toolkit/core/random_pool.h"

namespace {

using engine::log::Level;
using game::SectionTemplate;

// Each test fills a CoreDef by hand with sections loaded from a temporary content directory, calls
// the static GenerateLevel and reads the output vector back through names() or difficulties(). One
// vector can serve several calls, because each call replaces what it held. The random source is a
// member with a fixed seed, so comparing its state before and after a call shows whether any
// number was drawn.
class LevelGeneratorTest : public ::testing::Test {
protected:
    // Runs before section() loads a template, whose JSON names the Section component by its type.
    void SetUp() override { game_test::registerTypes(); }

    // The name is also the file name, so sections in one test need different names or the later
    // one overwrites the earlier file. section("A", 1) writes sections/A.json with one Section
    // component of difficulty 1. The name goes into the JSON unescaped, so it must hold no quotes.
    SectionTemplate section(const std::string& name, int difficulty) {
        const std::string path = "sections/" + name + ".json";
        content.write(path, "{\"name\": \"" + name +
                                "\", \"components\": [{\"type\": \"Section\", \"difficulty\": " +
                                std::to_string(difficulty) + "}]}");
        return SectionTemplate(content.assets().load<engine::Template>(path), path);
    }
    // The pairs are {difficulty, weight}. Each band covers ten levels, so with two bands in
    // CoreDef.levels, levels 0 to 9 use the first and level 10 starts the second.
    static game::LevelDef band(int sectionCount, std::vector<std::pair<int, int>> pool,
                               std::vector<std::pair<int, int>> alt = {}) {
        game::LevelDef level;
        level.levelCount = 10;
        level.sectionCount = sectionCount;
        for (auto [element, weight] : pool) level.randomDiffPool.push_back({element, weight});
        for (auto [element, weight] : alt) level.randomDiffPoolAlt.push_back({element, weight});
        return level;
    }
    static std::vector<std::string> names(const std::vector<SectionTemplate>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.emplace_back(game::sectionName(s));
        return out;
    }
    // Dereferences sectionOf() for each entry, so it suits only lists whose templates carry a
    // Section component.
    static std::vector<int> difficulties(const std::vector<SectionTemplate>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(game::sectionOf(s)->difficulty);
        return out;
    }

    game_test::TempContent content;
    // The fixed seed makes each test repeat the same draws.
    engine::SeededRandom random{1234};
};

TEST_F(LevelGeneratorTest, FixedSectionsCountInSectionCount) {
    game::CoreDef def;
    def.initialSection = section("Open", 0);
    def.finalSection = section("Close", 0);
    def.sections = {section("A", 1), section("B", 1), section("C", 1)};
    // The first band asks for one section, fewer than the two fixed ones, and still gets both. The
    // second asks for five, which leaves three to draw after the opening and the closing.
    def.levels = {band(1, {{1, 1}}), band(5, {{1, 1}})};
    std::vector<SectionTemplate> level;

    const auto before = random.state();
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));
    EXPECT_EQ(names(level), (std::vector<std::string>{"Open", "Close"}));
    EXPECT_EQ(random.state(), before);  // nothing drawn

    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 10, random, nullptr, level));
    ASSERT_EQ(level.size(), 5u);  // three drawn, at indices 1, 2 and 3
    const auto got = names(level);
    EXPECT_EQ(got.front(), "Open");
    EXPECT_EQ(got.back(), "Close");
    // A set drops the drawn order, which depends on the seed. Three slots that give three
    // different names prove that nothing was repeated.
    const std::set<std::string> middle(got.begin() + 1, got.end() - 1);
    EXPECT_EQ(middle,
              (std::set<std::string>{"A", "B", "C"}));  // no repeat before the pool runs dry
}

TEST_F(LevelGeneratorTest, ForcedAndOverrideListsUseNoRandomNumber) {
    game::CoreDef def;
    def.initialSection = section("Open", 0);
    def.finalSection = section("Close", 0);
    def.sections = {section("A", 1)};
    // The count of 9 and the pool have no effect here: the forced list alone decides the middle,
    // and the level has four entries.
    game::LevelDef forced = band(9, {{1, 1}});
    forced.forcedSections = {section("F1", 2), section("F2", 3)};
    def.levels = {forced};
    std::vector<SectionTemplate> level;
    const auto before = random.state();

    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 3, random, nullptr, level));
    EXPECT_EQ(names(level), (std::vector<std::string>{"Open", "F1", "F2", "Close"}));

    // An override takes the place of the forced list but still stands between the opening and the
    // closing.
    const std::vector<SectionTemplate> override{section("Test", 1)};
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 3, random, &override, level));
    EXPECT_EQ(names(level), (std::vector<std::string>{"Open", "Test", "Close"}));

    // An empty override counts as no override, just like a null pointer, so the forced list comes
    // back.
    const std::vector<SectionTemplate> none;
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 3, random, &none, level));
    EXPECT_EQ(names(level), (std::vector<std::string>{"Open", "F1", "F2", "Close"}));
    // The state was saved before the first call, so this single check covers all three.
    EXPECT_EQ(random.state(), before);
}

TEST_F(LevelGeneratorTest, ExhaustedDifficultyRefillsFromTheWholeList) {
    game::CoreDef def;
    // Hard is there to be left out: the refill goes back to the whole list but must still keep to
    // difficulty 1.
    def.sections = {section("A", 1), section("B", 1), section("Hard", 3)};
    def.levels = {band(3, {{1, 1}})};
    std::vector<SectionTemplate> level;
    // Twenty seeds keep the result from resting on one lucky order.
    for (int seed = 0; seed < 20; ++seed) {
        engine::log::Capture capture;
        engine::SeededRandom r(seed);
        ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, r, nullptr, level));
        const auto got = names(level);
        ASSERT_EQ(got.size(), 3u);
        // The first two draws use up A and B, so they differ. The third finds the pool dry and may
        // give either one again.
        EXPECT_NE(got[0], got[1]);
        EXPECT_TRUE(got[2] == "A" || got[2] == "B");
        // One message for three draws: the refill happens once, at the third. It is information
        // rather than a warning because the full list still has sections of that difficulty.
        EXPECT_EQ(capture.texts(Level::Info),
                  std::vector<std::string>{"No more section with diff 1"});
        EXPECT_EQ(capture.count(Level::Warning), 0u);
    }
}

TEST_F(LevelGeneratorTest, EachDrawTakesOneWeightedNumberAndOneChoiceUnlessSingle) {
    game::CoreDef def;
    def.sections = {section("A", 1), section("B", 1)};
    def.levels = {band(2, {{1, 1}})};
    std::vector<SectionTemplate> level;
    // A copy taken before the generation, so it replays the same numbers from the same starting
    // state.
    engine::SeededRandom reference = random;
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));

    const std::vector<game::DifficultyPoolElem> pool{{1, 1}};
    // The drawn element is ignored; the call is made only to advance the reference as the
    // generator would. The pool must match the band's for the two to stay in step.
    toolkit::RandomPoolUtils::DrawElementFromPool(reference, pool);
    // The index is into the candidates in list order, so 0 stands for A and 1 for B. The second
    // section is then whichever one is left.
    const int firstIndex = toolkit::RandomExtensions::ListIndex(reference, 2);
    toolkit::RandomPoolUtils::DrawElementFromPool(reference,
                                                  pool);  // one candidate left: no choice
    // Equal states show that the generator took neither more nor fewer numbers than the replay.
    EXPECT_EQ(random.state(), reference.state());
    EXPECT_EQ(names(level)[0], firstIndex == 0 ? "A" : "B");
    EXPECT_EQ(names(level)[1], firstIndex == 0 ? "B" : "A");
}

TEST_F(LevelGeneratorTest, OddDrawIndicesUseTheAlternatePool) {
    game::CoreDef def;
    def.initialSection = section("Open", 0);
    def.sections = {section("Easy", 1), section("Medium", 2)};
    def.levels = {band(5, {{1, 1}}, {{2, 1}})};
    std::vector<SectionTemplate> level;
    engine::log::Capture capture;
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));
    // The index counts from the start of the level, with the opening at 0. Indices 1 and 3 take
    // difficulty 2 from the alternate pool, while 2 and 4 take difficulty 1 from the main one.
    EXPECT_EQ(difficulties(level), (std::vector<int>{0, 2, 1, 2, 1}));

    def.levels = {band(3, {{1, 1}}, {})};  // an empty alternate pool is ignored
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));
    EXPECT_EQ(difficulties(level), (std::vector<int>{0, 1, 1}));
}

TEST_F(LevelGeneratorTest, MissingDifficultyWarnsAndDrawsFromEverySection) {
    game::CoreDef def;
    def.sections = {section("A", 1), section("B", 2)};
    // Level 12 falls in the second band, whose only difficulty, 7, belongs to no section.
    def.levels = {band(1, {{1, 1}}), band(2, {{7, 1}})};
    // Counts over all seeds, so it has to live outside the loop, unlike the capture.
    std::map<std::string, int> seen;
    for (int seed = 0; seed < 30; ++seed) {
        engine::log::Capture capture;
        engine::SeededRandom r(seed);
        std::vector<SectionTemplate> level;
        ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 12, r, nullptr, level));
        ASSERT_EQ(level.size(), 2u);
        for (const auto& n : names(level)) ++seen[n];
        // Both draws warn, so the fallback of the first does not silence the second. The message
        // gives the requested level, 12, not its place within the band.
        EXPECT_EQ(capture.texts(Level::Warning),
                  std::vector<std::string>(
                      2,
                      "No section with difficulty 7 found, referenced in level 12. Will use "
                      "random other difficulty"));
        EXPECT_EQ(capture.texts(Level::Info),
                  std::vector<std::string>(2, "No more section with diff 7"));
    }
    // Over 60 draws both sections must turn up, which shows that the fallback is not tied to one
    // difficulty.
    EXPECT_GT(seen["A"], 0);
    EXPECT_GT(seen["B"], 0);
}

TEST_F(LevelGeneratorTest, ZeroWeightPoolsDrawDifficultyZero) {
    game::CoreDef def;
    def.sections = {section("Zero", 0), section("One", 1)};
    // With both weights at 0 neither entry can win, and the draw yields difficulty 0, which is not
    // in the pool. The section of difficulty 1 would show up if the first entry were taken
    // instead.
    def.levels = {band(3, {{1, 0}, {2, 0}})};
    std::vector<SectionTemplate> level;
    ASSERT_TRUE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));
    EXPECT_EQ(difficulties(level), (std::vector<int>{0, 0, 0}));
}

TEST_F(LevelGeneratorTest, NothingToDrawFromStopsWithClearErrors) {
    engine::log::Capture capture;
    game::CoreDef def;
    def.initialSection = section("Open", 0);
    def.levels = {band(3, {{1, 1}})};
    // The stale entry shows that a failed call empties the output. The opening is set as well, so
    // an empty result also means that no partial level is left behind.
    std::vector<SectionTemplate> level{section("Stale", 1)};
    EXPECT_FALSE(game::LevelGenerator::GenerateLevel(def, 4, random, nullptr, level));
    EXPECT_TRUE(level.empty());
    EXPECT_TRUE(capture.contains(Level::Info, "No more section with diff 1"));
    EXPECT_TRUE(capture.contains(Level::Warning,
                                 "No section with difficulty 1 found, referenced in level 4. Will "
                                 "use random other difficulty"));
    EXPECT_TRUE(capture.contains(
        Level::Error, "LevelGenerator: no section to draw for level 4: CoreDef.sections is empty"));

    // A list holding only an empty reference is not "empty": the error says what was drawn.
    capture.clear();
    def.sections = {SectionTemplate()};
    EXPECT_FALSE(game::LevelGenerator::GenerateLevel(def, 4, random, nullptr, level));
    EXPECT_TRUE(level.empty());
    // Compares the whole list of errors, so the capture has to be cleared after the previous case.
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{
                  "LevelGenerator: an empty entry of CoreDef.sections was drawn for level 4"});

    capture.clear();
    // Without a band there is no section count or pool to read, so the call fails with the error
    // from the band lookup.
    def.levels.clear();
    EXPECT_FALSE(game::LevelGenerator::GenerateLevel(def, 0, random, nullptr, level));
    EXPECT_TRUE(level.empty());
    EXPECT_TRUE(capture.contains(
        Level::Error, "CoreDef.GetLevel: the configuration has no level band (levels is empty)"));
}

}  // namespace
