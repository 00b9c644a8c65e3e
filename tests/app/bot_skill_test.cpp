// The casual bot: chosen with --bot-skill, it plays every level and seed the same way each
// time, and not the way the expert does; the report says which bot played.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/autoplay_runs.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "tests/app/app_folder.h"

namespace {

using deflect::app::AutoplayRun;
using deflect::app::Options;
using deflect::app::parseOptions;

class BotSkillTest : public testing_app::AppFolderTest {
protected:
    // Each call starts from default options and changes only the skill, so two runs of the same
    // level and seed differ in nothing but the bot. All calls are given the same data folder, so
    // the repeat below has to match even after earlier runs.
    AutoplayRun play(game::BotSkill skill, int level, unsigned seed) {
        Options base;
        base.botSkill = skill;
        return deflect::app::playAutoplayRun(base, (dir / "data").string(), level, seed);
    }
    const engine::log::Capture quiet;
};

TEST_F(BotSkillTest, TheCasualBotRepeatsExactlyAndPlaysOtherwiseThanTheExpert) {
    // A band of gunners, brutes and water: the casual bot's late, rough shield tells.
    int differing = 0;
    // Only the first pair is spelled out: it alone gives the list its element type, and the braced
    // ones after it are converted to that.
    for (const auto& [level, seed] : {std::pair{21, 1u}, {35, 2u}, {60, 3u}}) {
        const AutoplayRun casual = play(game::BotSkill::Casual, level, seed);
        const std::string line = deflect::app::reportLine(casual);
        // Comparing the whole report line covers every reported field at once, so a value that
        // varies from run to run fails here as soon as it is added to the report.
        EXPECT_EQ(deflect::app::reportLine(play(game::BotSkill::Casual, level, seed)), line);
        EXPECT_EQ(nlohmann::json::parse(line)["skill"], "casual") << line;

        const AutoplayRun expert = play(game::BotSkill::Expert, level, seed);
        EXPECT_EQ(nlohmann::json::parse(deflect::app::reportLine(expert))["skill"], "expert");
        EXPECT_EQ(expert.section, casual.section) << "the same level draws the same section";
        // One differing field is enough. The exact comparison of seconds is sound because a run
        // repeats exactly, as checked above.
        if (expert.result != casual.result || expert.seconds != casual.seconds ||
            expert.deflected != casual.deflected)
            ++differing;
    }
    // Every pair in the list has to tell the bots apart, so this number grows with the list.
    EXPECT_EQ(differing, 3);
}

TEST(BotSkillOptions, TheExpertPlaysUnlessTheCasualBotIsAskedFor) {
    EXPECT_EQ(parseOptions({"--autoplay"}).options.botSkill, game::BotSkill::Expert);
    EXPECT_EQ(parseOptions({"--autoplay", "--bot-skill", "casual"}).options.botSkill,
              game::BotSkill::Casual);
    EXPECT_EQ(parseOptions({"--autoplay", "--bot-skill", "expert"}).options.botSkill,
              game::BotSkill::Expert);
    EXPECT_EQ(parseOptions({"--autoplay", "--bot-skill", "novice"}).error,
              "--bot-skill needs expert or casual");
    // A missing value gives the same message as an unknown one.
    EXPECT_EQ(parseOptions({"--autoplay", "--bot-skill"}).error,
              "--bot-skill needs expert or casual");
    EXPECT_EQ(parseOptions({"--bot-skill", "casual"}).error, "--bot-skill needs --autoplay");
}

TEST(BotSkillTable, TheBandTableSaysWhichBotPlayed) {
    const std::string table = deflect::app::summaryTable(
        {{.level = 1, .result = "won", .seconds = 10, .band = 1, .skill = game::BotSkill::Casual}});
    // A backward search from position 0 can match only at the very start, so this checks that the
    // skill line opens the table.
    EXPECT_EQ(table.rfind("Bot skill: casual\n", 0), 0u) << table;
}

// The workers of --jobs hand their runs back as report lines: the skill goes through.
TEST(BotSkillTable, AReportLineKeepsTheSkill) {
    const AutoplayRun casual{
        .level = 4, .result = "won", .seconds = 9, .skill = game::BotSkill::Casual};
    const std::optional<AutoplayRun> read =
        deflect::app::parseReportLine(deflect::app::reportLine(casual));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->skill, game::BotSkill::Casual);
    // An unknown skill makes the whole line unreadable; it does not fall back to a default bot.
    EXPECT_FALSE(deflect::app::parseReportLine(
        R"({"level":3,"seed":1,"result":"won","seconds":9.5,"kills":1,"deflected":0,)"
        R"("section":"S","skill":"novice"})"));
}

}  // namespace
