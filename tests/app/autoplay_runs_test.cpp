// The bot's headless batch: one run of each level and seed from its warm-up to its result,
// the same report for the same levels, seeds and build, and the summary per level band.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_runs.h"
#include "app/batch_play.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "tests/app/app_folder.h"
#include "tests/app/run_app.h"

namespace {

// Checks the bot's batch play at three depths: whole batches through the program's command line,
// single runs played in this process, and the report, table, seed, exit status and option
// functions fed with hand-made records. Repeatability is tested by comparing report text, so two
// runs count as the same when their report lines are equal. The tests that play runs use the
// fixture's fresh folder for saved data and reports, and reach the program's stdout through a
// capture that must be ended before its text can be examined. The others touch no files and work
// on values alone.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Batches write saved data and reports, so each test gets its own scratch folder from the base
// fixture, which removes it afterwards. The tests of pure functions below use plain TEST and do
// without it.
class AutoplayRunsTest : public testing_app::AppFolderTest {
protected:
    // The batch of levels 0 and 1 with one seed, its report in `report`.
    int playBatch(const std::filesystem::path& report) {
        // GoogleTest allows one stdout capture at a time, so this one is ended below before the
        // method returns; a second call can then start its own.
        testing::internal::CaptureStdout();
        // The data folder is the same on every call within a test, while the report path is the
        // caller's. A second batch therefore starts from whatever the first one left in that
        // folder.
        const int status =
            testing_app::runApp({"--autoplay", "--levels", "0-1", "--seeds", "1", "--data-dir",
                                 (dir / "data").string(), "--report", report.string()});
        output = testing::internal::GetCapturedStdout();
        return status;
    }
    // Stdout of the latest batch, kept as a member so that failure messages can print it. Each
    // playBatch call overwrites it.
    std::string output;
};

TEST_F(AutoplayRunsTest, TheSameLevelsAndSeedsGiveTheSameReport) {
    // Both batches must end with status 0 before their files are compared: readAll gives an empty
    // string for a file it cannot open, and two missing reports would compare equal.
    ASSERT_EQ(playBatch(dir / "first.jsonl"), 0) << output;
    ASSERT_EQ(playBatch(dir / "second.jsonl"), 0) << output;
    const std::string first = readAll(dir / "first.jsonl");
    EXPECT_EQ(first, readAll(dir / "second.jsonl"));

    std::vector<nlohmann::json> runs;
    std::istringstream lines(first);
    // The report holds one JSON object a line, so each line is parsed by itself. The parser throws
    // on a malformed line, which fails the test.
    for (std::string line; std::getline(lines, line);) runs.push_back(nlohmann::json::parse(line));
    // Two levels with one seed make two runs. This is an assertion that stops the test, because
    // the loop below would otherwise pass on an empty report.
    ASSERT_EQ(runs.size(), 2u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        // The report follows level order: its first line is level 0 and its second level 1.
        EXPECT_EQ(run["level"], static_cast<int>(i));
        EXPECT_EQ(run["seed"], 1);
        EXPECT_EQ(run["result"], "won") << run.dump();
        EXPECT_GT(run["seconds"].get<double>(), 1.0);
        // A won run has to end before the time limit, since a run that reaches no result is
        // reported as a timeout.
        EXPECT_LT(run["seconds"].get<double>(), deflect::app::kAutoplayTimeLimit);
        EXPECT_GE(run["kills"].get<int>(), 0);
        EXPECT_GE(run["deflected"].get<int>(), 0);
    }
    // One line a run, then the table with a row for each band played.
    EXPECT_NE(output.find("level   0 seed  1  won"), std::string::npos) << output;
    EXPECT_NE(output.find("| band | levels | runs | won | lost | timeouts |"), std::string::npos);
    // Band 0, levels 0 to 0, one run, one won, none lost, none timed out. The time and kill
    // columns that follow are left out of the match, so this test does not pin their values.
    EXPECT_NE(output.find("| 0 | 0-0 | 1 | 1 | 0 | 0 |"), std::string::npos) << output;
    EXPECT_NE(output.find("| 1 | 1-1 | 1 | 1 | 0 | 0 |"), std::string::npos) << output;
    // Piped, so no progress line.
    EXPECT_EQ(output.find("runs done"), std::string::npos);
    // The batch leaves the player's progress alone.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "save.json"));
}

TEST_F(AutoplayRunsTest, ARunRepeatsExactlyAfterOthersInTheSameProcess) {
    const std::string data = (dir / "data").string();
    const deflect::app::Options base;
    const engine::log::Capture quiet;
    // Level 1 with seed 2 is played first, before this test has played anything else, and its
    // report line is what the repeat must match.
    const std::string alone =
        deflect::app::reportLine(deflect::app::playAutoplayRun(base, data, 1, 2));
    // The result is dropped on purpose: this run is here so that any state it leaves in the
    // process has a chance to disturb the repeat on the next line.
    deflect::app::playAutoplayRun(base, data, 0, 1);
    EXPECT_EQ(deflect::app::reportLine(deflect::app::playAutoplayRun(base, data, 1, 2)), alone);
}

// The largest level index is one level: the loop over the batch ends there instead of wrapping
// round to negative levels.
TEST_F(AutoplayRunsTest, TheLastLevelIndexIsABatchOfOne) {
    testing::internal::CaptureStdout();
    const int status = testing_app::runApp(
        {"--autoplay", "--levels", "2147483647-2147483647", "--data-dir", (dir / "data").string()});
    output = testing::internal::GetCapturedStdout();
    // Status 0 or 1 will do, since whether the bot wins this level is not the point; the batch has
    // to end after its single run.
    EXPECT_LE(status, 1);
    EXPECT_NE(output.find("level 2147483647 seed  1"), std::string::npos) << output;
    EXPECT_NE(output.find("| 2147483647-2147483647 | 1 |"), std::string::npos) << output;
    // A negative level would print its minus sign straight after "level ", as in "level
    // -2147483648", because the number is wider than the column it is padded to.
    EXPECT_EQ(output.find("level -"), std::string::npos) << output;
}

// Band 1 holds five runs over levels 1 and 2: three won, one lost, one timed out. The won ones
// took 10, 14 and 30 seconds, so the median is 14.0. Kills and deflections are summed over all
// five runs, lost and timed out ones included: 5 * 2 = 10 and 5 * 1 = 5.
TEST(AutoplaySummary, RunsAreCountedPerBandWithTheMedianOfTheWonRuns) {
    // Levels 0 to 2 played: band 0 holds level 0, band 1 the levels 1 and 2.
    auto run = [](int level, const char* result, double seconds, int band) {
        deflect::app::AutoplayRun r;
        r.level = level;
        r.result = result;
        r.seconds = seconds;
        r.kills = 2;
        r.deflected = 1;
        r.band = band;
        return r;
    };
    const std::string table = deflect::app::summaryTable({
        run(0, "won", 8, 0),
        run(1, "won", 10, 1),
        run(1, "lost", 3, 1),
        run(2, "won", 14, 1),
        run(2, "timeout", 120, 1),
        run(2, "won", 30, 1),
    });
    EXPECT_NE(table.find("| 0 | 0-0 | 1 | 1 | 0 | 0 | 8.0 | 2 | 1 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1 | 1-2 | 5 | 3 | 1 | 1 | 14.0 | 10 | 5 |"), std::string::npos)
        << table;
}

TEST(AutoplaySummary, TheBandTableNamesTheSectionsPlayed) {
    using deflect::app::AutoplayRun;
    // Section_Twins is played twice and comes first in the input, yet the row names it once and
    // after Section_Hall: the names are listed without repeats and in alphabetical order. Kills
    // and deflections are not set here, hence the two zeros in the row.
    const std::string table = deflect::app::summaryTable({
        {.level = 1, .result = "won", .seconds = 10, .band = 1, .section = "Section_Twins"},
        {.level = 2, .result = "won", .seconds = 10, .band = 1, .section = "Section_Hall"},
        {.level = 2, .result = "won", .seconds = 10, .band = 1, .section = "Section_Twins"},
    });
    EXPECT_NE(table.find("| deflected | sections |"), std::string::npos) << table;
    EXPECT_NE(
        table.find("| 1 | 1-2 | 3 | 3 | 0 | 0 | 10.0 | 0 | 0 | Section_Hall, Section_Twins |"),
        std::string::npos)
        << table;
}

TEST(AutoplaySummary, ASectionsRowCountsItsRunsAndTellsItsCommonestLoss) {
    struct Run {
        const char* section;
        const char* result;
        double seconds;
        const char* cause;
    };
    // The three sections cover the separate cases of the last column: the maze has a commonest
    // cause (shot, 2 of 3 losses), the bridge has no lost run at all, and the pen has a tie.
    const Run played[] = {
        {"Section_Maze", "won", 30, ""},
        {"Section_Maze", "lost", 12, "shot"},
        {"Section_Maze", "lost", 14, "fell into water"},
        {"Section_Maze", "lost", 9, "shot"},
        {"Section_Maze", "won", 34, ""},
        {"Section_Bridge", "won", 20, ""},
        {"Section_Bridge", "timeout", 120, ""},
        // A tie goes to the first by name, so that the table repeats.
        {"Section_Pen", "lost", 5, "rammed"},
        {"Section_Pen", "lost", 6, "fell into water"},
    };
    std::vector<deflect::app::AutoplayRun> runs;
    // Every run gets 3 kills and 2 deflections, so a row's sums are its run count times 3 and
    // times 2: the maze's five runs give 15 and 10.
    for (const Run& r : played)
        runs.push_back({.result = r.result,
                        .seconds = r.seconds,
                        .kills = 3,
                        .deflected = 2,
                        .section = r.section,
                        .cause = r.cause});
    const std::string table = deflect::app::sectionTable(runs);
    // The maze's two wins took 30 and 34 seconds, and with an even count the median is the mean of
    // the middle two, 32.0. The pen was never won and shows 0.0. The bridge's timeout is not a
    // loss, so its last column is a dash.
    const char* rows[] = {
        "| section | runs | won | median s (won) | kills | deflected | lost most by |",
        "| Section_Bridge | 2 | 1 | 20.0 | 6 | 4 | - |",
        "| Section_Maze | 5 | 2 | 32.0 | 15 | 10 | shot |",
        "| Section_Pen | 2 | 0 | 0.0 | 6 | 4 | fell into water |",
    };
    for (const char* row : rows)
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    // By name: the bridge's row comes before the maze's.
    EXPECT_LT(table.find("Section_Bridge"), table.find("Section_Maze"));
}

TEST(AutoplaySeeds, ARunsSeedComesFromItsLevelAndTheBatchSeedTogether) {
    using deflect::app::runSeed;
    EXPECT_EQ(runSeed(20, 1), runSeed(20, 1));
    // A set drops duplicates, so 100 levels times 5 batch seeds leave 500 entries only if no two
    // pairs share a seed. A plain sum would fail here: level 0 with seed 2 and level 1 with seed 1
    // both give 2.
    std::set<unsigned> seeds;
    for (int level = 0; level < 100; ++level)
        for (unsigned seed = 1; seed <= 5; ++seed) seeds.insert(runSeed(level, seed));
    EXPECT_EQ(seeds.size(), 500u);
}

// Levels of one band with the same batch seed: each level draws its own section, and the
// same pair plays the same run again.
TEST_F(AutoplayRunsTest, TheLevelsOfABandDrawTheirOwnSections) {
    const std::string data = (dir / "data").string();
    const deflect::app::Options base;
    const engine::log::Capture quiet;
    // Only the different names are kept. Four levels may draw the same section now and then, so
    // two names are enough; a draw that depended on the batch seed alone would leave one.
    std::set<std::string> sections;
    for (int level = 20; level < 24; ++level)
        sections.insert(deflect::app::playAutoplayRun(base, data, level, 1).section);
    EXPECT_GE(sections.size(), 2u);
    // Level 21 was already played in the loop above; it is played twice more here, and the whole
    // report lines are compared, not just the sections.
    const std::string line =
        deflect::app::reportLine(deflect::app::playAutoplayRun(base, data, 21, 1));
    EXPECT_EQ(deflect::app::reportLine(deflect::app::playAutoplayRun(base, data, 21, 1)), line);
}

// The same batch one run after another in this process and three at once in workers: the
// same lines in the same order, the same tables and the same report.
TEST_F(AutoplayRunsTest, RunsPlayedAtOnceReportAsRunsPlayedOneByOne) {
    std::string outputs[2];
    std::string reports[2];
    // The index ties the arrays together: outputs[0] and reports[0] come from one job, outputs[1]
    // and reports[1] from three.
    const char* jobs[] = {"1", "3"};
    for (int i = 0; i < 2; ++i) {
        // Each batch writes to a report of its own. Since the two paths differ, the stdout
        // comparison below also depends on the program not printing the report's path.
        const std::filesystem::path report = dir / ("jobs" + std::string(jobs[i]) + ".jsonl");
        const auto played = testing_app::runAppCaptured(
            {"--autoplay", "--levels", "0-3", "--seeds", "2", "--by-section", "--jobs", jobs[i],
             "--data-dir", (dir / "data").string(), "--report", report.string()});
        EXPECT_EQ(played.status, 0) << played.out << played.err;
        outputs[i] = played.out;
        reports[i] = readAll(report);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(reports[0], reports[1]);
    // Four levels with two seeds each make 8 runs, and every line ends in a newline, the last one
    // too. The count also rules out two equal but empty reports.
    EXPECT_EQ(std::count(reports[1].begin(), reports[1].end(), '\n'), 8);
    EXPECT_NE(outputs[1].find("| section | runs | won |"), std::string::npos) << outputs[1];
}

TEST(AutoplayReport, AReportLineReadsBackAsTheRunItWasWrittenFrom) {
    using deflect::app::AutoplayRun;
    // Builds a record with every field set, so that a field the parser drops or swaps shows up in
    // the line written again. Deflections are half the kills, rounded down, to keep the two counts
    // apart where there are kills.
    auto played = [](int level, unsigned seed, const char* result, double seconds,
                     std::int64_t kills, int band, const char* section, const char* cause) {
        return AutoplayRun{.level = level,
                           .seed = seed,
                           .result = result,
                           .seconds = seconds,
                           .kills = kills,
                           .deflected = kills / 2,
                           .band = band,
                           .section = section,
                           .cause = cause};
    };
    // The second run sits at the edges: the largest int as its level, and 9007199254740993 kills,
    // which is 2^53 + 1. A double cannot hold that number, so a count read through one would come
    // back as 9007199254740992 and the lines would differ.
    const AutoplayRun runs[] = {
        played(0, 1, "won", 8.25, 3, 0, "Section_Opening", ""),
        played(2147483647, 10000, "lost", 0.01, 9007199254740993, 4, "Section_Maze",
               "fell into water"),
        played(5, 3, "error", 0, 0, 0, "", ""),
    };
    for (const AutoplayRun& run : runs) {
        const std::string line = deflect::app::reportLine(run);
        const std::optional<AutoplayRun> read = deflect::app::parseReportLine(line);
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(deflect::app::reportLine(*read), line);
        // Compared on its own because equal lines do not prove it: a band missing from the report
        // would be missing from both lines, and the parser would quietly read it as 0.
        EXPECT_EQ(read->band, run.band) << line;
    }
    // A report written before the band was in it reads as band 0.
    const auto old = deflect::app::parseReportLine(
        R"({"level":3,"seed":1,"result":"won","seconds":9.5,"kills":1,"deflected":0,"section":"S"})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->band, 0);
    EXPECT_EQ(old->seconds, 9.5);
    // Unusable lines must give an empty optional, not an exception: no text, JSON that is not an
    // object, no JSON at all, a level of the wrong type, and an object without its deflected
    // count. A missing band or cause is accepted, as the older line above shows.
    for (const char* bad : {"", "[]", "not json", R"({"level":"three"})",
                            R"({"level":1,"seed":1,"result":"won","seconds":1,"kills":1})"})
        EXPECT_FALSE(deflect::app::parseReportLine(bad)) << bad;
}

// The exit status of a batch: a level (or a section) counts as won when any of its seeds won.
TEST(AutoplayBatch, WhatABatchNeverWonIsEachLevelOrSectionWithoutAWin) {
    using deflect::app::BatchItem;
    // Level 3 spans two sections, pen and rift, so the same results can leave a section without a
    // win while its level has one.
    const std::vector<BatchItem> items = {
        {0, 1, "maze"}, {0, 2, "maze"}, {3, 1, "pen"}, {3, 2, "pen"}, {3, 1, "rift"},
    };
    // Only the result is filled in, so neverWon has to take the level and section from the item at
    // the same index. The two lists must therefore have the same order and length.
    auto runs = [](std::vector<const char*> results) {
        std::vector<deflect::app::AutoplayRun> out;
        for (const char* r : results) out.push_back({.result = r});
        return out;
    };
    // In the second case the wins are items 2 and 5: level 0 is won through the maze and level 3
    // through the rift, so no level is listed, but the pen had only a timeout and an error. Errors
    // and timeouts count as not won, just like losses.
    const struct {
        std::vector<const char*> results;
        std::vector<std::string> byLevel;
        std::vector<std::string> bySection;
    } cases[] = {
        {{"won", "won", "won", "won", "won"}, {}, {}},
        {{"lost", "won", "timeout", "error", "won"}, {}, {"section pen"}},
        {{"lost", "timeout", "won", "lost", "lost"}, {"level 0"}, {"section maze", "section rift"}},
        {{"error", "error", "error", "error", "error"},
         {"level 0", "level 3"},
         {"section maze", "section pen", "section rift"}},
    };
    for (const auto& c : cases) {
        // The last argument chooses the grouping: false lists levels, true lists sections.
        EXPECT_EQ(deflect::app::neverWon(items, runs(c.results), false), c.byLevel);
        EXPECT_EQ(deflect::app::neverWon(items, runs(c.results), true), c.bySection);
    }
}

TEST(AutoplayOptions, JobsEverySectionAndSectionOptions) {
    using deflect::app::parseOptions;
    // Without --jobs the field stays 0, a value that cannot be typed in, since --jobs 0 is refused
    // further down. That keeps "not given" apart from every count a user can ask for.
    EXPECT_EQ(parseOptions({"--autoplay", "--levels", "0-4"}).options.jobs, 0);
    EXPECT_EQ(parseOptions({"--autoplay", "--levels", "0-4", "--jobs", "6"}).options.jobs, 6);
    const auto every = parseOptions(
        {"--autoplay", "--every-section", "--seeds", "2", "--jobs", "2", "--report", "r.jsonl"});
    // --every-section makes a batch without --levels, and --seeds, --jobs and --report are
    // accepted with it.
    ASSERT_EQ(every.error, "");
    EXPECT_TRUE(every.options.everySection);
    EXPECT_TRUE(every.options.batch());
    EXPECT_EQ(every.options.seeds, 2);
    EXPECT_EQ(parseOptions({"--headless", "--section", "maze"}).options.section, "maze");
}

TEST(AutoplayOptions, BatchOptionsAndTheirMistakes) {
    const auto good = deflect::app::parseOptions(
        {"--autoplay", "--levels", "3-7", "--seeds", "4", "--report", "runs.jsonl"});
    ASSERT_EQ(good.error, "");
    EXPECT_TRUE(good.options.autoplay);
    EXPECT_EQ(good.options.levelsFirst, 3);
    EXPECT_EQ(good.options.levelsLast, 7);
    EXPECT_EQ(good.options.seeds, 4);
    EXPECT_EQ(good.options.report, "runs.jsonl");
    EXPECT_FALSE(good.options.bySection);
    EXPECT_TRUE(deflect::app::parseOptions({"--autoplay", "--levels", "0-4", "--by-section"})
                    .options.bySection);
    // Both ends of a range are included, so 5-5 is a valid batch of one level, and the seed count
    // is 1 when --seeds is not given.
    EXPECT_EQ(deflect::app::parseOptions({"--autoplay", "--levels", "5-5"}).options.seeds, 1);
    EXPECT_EQ(deflect::app::parseOptions({"--autoplay"}).error, "");  // watched in a window

    // Each of these must give some error; the wording is checked only for the cases in the next
    // table. They cover malformed or reversed ranges, values outside their limits, and batch
    // options without the batch they belong to.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--levels", "7-3"},
        {"--autoplay", "--levels", "3"},
        {"--autoplay", "--levels", "-3"},
        {"--autoplay", "--levels", "a-b"},
        {"--autoplay", "--levels"},
        {"--levels", "0-4"},
        {"--autoplay", "--levels", "0-4", "--seeds", "0"},
        {"--autoplay", "--seeds", "3"},
        {"--autoplay", "--report", "r.jsonl"},
        {"--autoplay", "--by-section"},
        {"--autoplay", "--levels", "0-2147483648"},
        {"--autoplay", "--levels", "0-100000"},  // 100001 levels
    };
    for (const auto& args : bad) {
        // The arguments are joined so that a failure shows which command line was accepted.
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_NE(deflect::app::parseOptions(args).error, "") << line;
    }

    // The messages give the range taken, or what goes with what.
    const struct {
        std::vector<std::string> args;
        // The complete expected message, or an empty string for arguments that must be accepted:
        // 0-99999 is exactly 100000 levels, the largest batch allowed.
        std::string error;
    } ranges[] = {
        {{"--autoplay", "--levels", "0-1", "--seeds", "999999999999"},
         "--seeds needs a whole number from 1 to 10000"},
        {{"--autoplay", "--levels", "0-99999"}, ""},
        {{"--autoplay", "--levels", "5-2147483648"},
         "--levels needs A-B with 0 <= A <= B <= 2147483647, at most 100000 levels"},
        {{"--frames", "2147483648"}, "--frames needs a whole number from 0 to 2147483647"},
        {{"--level", "-1"}, "--level needs a whole number from 0 to 2147483647"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--autoplay", "--levels", "0-4", "--jobs", "0"},
         "--jobs needs a whole number from 1 to 1024"},
        {{"--autoplay", "--levels", "0-4", "--jobs"}, "--jobs needs a whole number from 1 to 1024"},
        {{"--autoplay", "--jobs", "4"},
         "--seeds, --report, --by-section and --jobs need --autoplay --levels or "
         "--every-section"},
        {{"--every-section"}, "--every-section needs --autoplay"},
        {{"--autoplay", "--every-section", "--levels", "0-4"},
         "--levels and --every-section exclude each other"},
        {{"--autoplay", "--every-section", "--section", "maze"},
         "--section plays one level; --levels and --every-section choose their own"},
        {{"--section"}, "--section needs a section name"},
    };
    // Messages are compared whole, so a change to a limit or to the wording in the parser has to
    // be made here too. Several values lie one past their limit, where a narrowing conversion
    // would hide the mistake: 4294967296 cut to 32 bits is 0, itself a valid seed.
    for (const auto& r : ranges) EXPECT_EQ(deflect::app::parseOptions(r.args).error, r.error);
}

TEST(AutoplayOptions, TheBotDeclinesTheReviveUnlessToldToTakeIt) {
    using deflect::app::parseOptions;
    // Declining is the default, so --revive decline only spells it out. Any other word, a missing
    // word, or --revive without --autoplay is an error.
    EXPECT_FALSE(parseOptions({"--autoplay"}).options.reviveTaken);
    EXPECT_TRUE(parseOptions({"--autoplay", "--revive", "take"}).options.reviveTaken);
    EXPECT_FALSE(parseOptions({"--autoplay", "--revive", "decline"}).options.reviveTaken);
    EXPECT_EQ(parseOptions({"--autoplay", "--revive", "maybe"}).error,
              "--revive needs take or decline");
    EXPECT_NE(parseOptions({"--autoplay", "--revive"}).error, "");
    EXPECT_EQ(parseOptions({"--revive", "take"}).error, "--revive needs --autoplay");
}

}  // namespace
