// deflect --analytics-report: the funnel of the data folder's analytics.jsonl as a table or as
// JSON, exit 0 when it was read and 1 when there is none; and the analytics a run leaves there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/runtime.h"
#include "app_folder.h"
#include "engine/platform/local_analytics.h"
#include "run_app.h"

namespace {

using AnalyticsReport = testing_app::AppFolderTest;
using Output = testing_app::AppOutput;
constexpr auto run = testing_app::runAppCaptured;

// Lines as a game wrote them: level 1 won in 10 s with 12 points, lost with 4, won in 30 s with
// 2; an interstitial finished, a rewarded video skipped; then a line cut by a kill.
std::string fixture() {
    std::string text;
    // Writes one complete event line. The body is spliced in as ready-made JSON members, so it
    // must come without braces and without a comma at either end.
    const auto line = [&](const std::string& session, int seconds, const std::string& body) {
        char time[48];
        // Seconds count from 07:00:00, so 100 becomes 07:01:40; the minutes field has room for any
        // time below one hour.
        std::snprintf(time, sizeof time, "2026-12-26T07:%02d:%02d.000Z", seconds / 60,
                      seconds % 60);
        text += "{\"time\":\"" + std::string(time) + "\",\"session\":\"" + session + "\"," + body +
                ",\"build\":\"1.0\",\"cohort\":\"Control\"}\n";
    };
    // One play of the level as six lines: three starts at `at`, then three ends `seconds` later
    // that share one status and score.
    const auto runOf = [&](const std::string& session, int at, const std::string& end, int score,
                           int seconds) {
        // Two of the three starts carry the level and "game" does not, so a report that simply
        // counted lines with a level would find two starts for each play.
        for (const char* name : {"level_1", "game", "level_1"})
            line(session, at,
                 std::string("\"kind\":\"progression\",\"name\":\"") + name +
                     "\",\"status\":\"start\"" + (name[0] == 'l' ? ",\"level\":\"level_1\"" : ""));
        // The level's second end is named level_level_1, unlike its start, but its level field is
        // still level_1, and both ends belong to the same play.
        for (const char* name : {"level_1", "game", "level_level_1"})
            line(session, at + seconds,
                 std::string("\"kind\":\"progression\",\"name\":\"") + name + "\",\"status\":\"" +
                     end + "\"" + (name[0] == 'l' ? ",\"level\":\"level_1\"" : "") +
                     ",\"score\":" + std::to_string(score));
    };
    runOf("a", 0, "complete", 12, 10);
    line("a", 11, "\"kind\":\"ad\",\"name\":\"interstitial\",\"result\":\"Finished\"");
    runOf("a", 20, "fail", 4, 5);
    line("a", 26, "\"kind\":\"ad\",\"name\":\"rewarded\",\"result\":\"Skipped\"");
    // Another session, which makes the two that the report counts; the three plays give 18 lines
    // and the ads 2, so 20 whole events.
    runOf("b", 100, "complete", 2, 30);
    return text + "{\"time\":\"2026-12-26T07:03:00.000Z\",\"sess";
}

TEST_F(AnalyticsReport, PrintsTheFunnelOfTheDataFolder) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(dir / "data/analytics.jsonl", fixture());
    const Output report = run({"--analytics-report", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(report.status, 0) << report.err;
    // The broken line is told in the report itself on standard output: it neither fails the
    // command nor reaches the error stream.
    EXPECT_EQ(report.err, "");
    // Worked from the fixture: 2 of 3 plays completed is 67 %. The median score takes the lost
    // play in as well, 4 being the middle of 2, 4 and 12. The median time takes only the completed
    // plays, 10 s and 30 s, and with an even count lies halfway, at 20.
    EXPECT_EQ(report.out,
              "read analytics.jsonl: 20 events, 2 sessions\n"
              "\n"
              "level        starts  completes    fails  completion  median score  median s to "
              "complete\n"
              "level_1           3          2        1        67 %           4.0                  "
              "20.0\n"
              "\n"
              "ads          events  Finished  Skipped  Failed\n"
              "interstitial      1         1        0       0\n"
              "rewarded          1         0        1       0\n"
              "\n"
              "1 malformed line(s) skipped:\n"
              "  analytics.jsonl:21: not a JSON object\n");
    EXPECT_EQ(testing_support::fileNames(dir / "data"), std::set<std::string>{"analytics.jsonl"})
        << "the report writes nothing, not even a log";
}

TEST_F(AnalyticsReport, PrintsTheSameAsJson) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(dir / "data/analytics.jsonl", fixture());
    const Output report =
        run({"--analytics-report", "--json", "--data-dir", (dir / "data").string()});
    ASSERT_EQ(report.status, 0) << report.err;
    const auto json = nlohmann::json::parse(report.out);
    EXPECT_EQ(json["events"], 20);
    EXPECT_EQ(json["sessions"], 2);
    ASSERT_EQ(json["levels"].size(), 1u);
    const auto& level = json["levels"][0];
    EXPECT_EQ(level["level"], "level_1");
    EXPECT_EQ(level["starts"], 3);
    EXPECT_EQ(level["completes"], 2);
    EXPECT_EQ(level["fails"], 1);
    // JSON carries the unrounded ratio, where the table prints a whole percentage.
    EXPECT_DOUBLE_EQ(level["completionRate"].get<double>(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(level["medianScore"].get<double>(), 4);
    EXPECT_DOUBLE_EQ(level["medianSecondsToComplete"].get<double>(), 20);
    EXPECT_EQ(json["ads"]["interstitial"]["events"], 1);
    EXPECT_EQ(json["ads"]["rewarded"]["results"]["Skipped"], 1);
    EXPECT_EQ(json["malformedLines"], 1);
    // Lines are numbered from 1, and the broken one is left out of the 20 events above.
    EXPECT_EQ(json["malformed"][0]["line"], 21);
}

TEST_F(AnalyticsReport, NoAnalyticsIsExitOneAndTheOptionsGoTogether) {
    // The data folder is deliberately not created here, so the check below can tell that a report
    // on a missing folder does not make one.
    const Output none = run({"--analytics-report", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "deflect: no analytics in " + (dir / "data").string() +
                            ": analytics.jsonl is not there\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));

    const Output lone = run({"--json"});
    // A wrong use of the options exits with 2, apart from the 1 that means there was nothing to
    // read.
    EXPECT_EQ(lone.status, 2);
    EXPECT_EQ(programLines(lone.err),
              std::vector<std::string>{"deflect: --json goes with --analytics-report"});
    const Output help = run({"--help"});
    EXPECT_NE(help.out.find("--analytics-report"), std::string::npos);
}

// A run's analytics service is the data folder's file; what it is given lands there by the
// run's end, and the report reads it.
TEST_F(AnalyticsReport, ARunLeavesItsEventsInTheDataFolder) {
    const std::filesystem::path data = dir / "data";
    {
        // The inner block destroys the runtime before the report opens the file; otherwise the
        // report could read it while the run still had events to write.
        deflect::app::Options options;
        options.headless = true;
        options.frames = 0;
        options.dataDir = data.string();
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        // The scene offers only the Analytics interface. The cast proves that a run gets the
        // service that writes to a file, and gives access to its path.
        auto* analytics =
            dynamic_cast<engine::LocalAnalytics*>(runtime.scene().service<engine::Analytics>());
        ASSERT_TRUE(analytics);
        EXPECT_EQ(analytics->file(), data / "analytics.jsonl");
        analytics->initialize();
        // The same three names as a start in the fixture, sent through the service this time;
        // together they must count as one start.
        analytics->addProgressionEvent(engine::ProgressionStatus::Start, "level_1");
        analytics->addProgressionEvent(engine::ProgressionStatus::Start, "game");
        analytics->addProgressionEvent(engine::ProgressionStatus::Start, "level_1");
        runtime.runFrames(3);
        analytics->addProgressionEvent(engine::ProgressionStatus::Complete, "level_1", 12);
        analytics->addProgressionEvent(engine::ProgressionStatus::Complete, "game", 12);
        // The end repeats the fixture's pattern too, level_1 and level_level_1 for one play, so
        // the report must show one completion, and the median of its single score is 12.
        analytics->addProgressionEvent(engine::ProgressionStatus::Complete, "level_level_1", 12);
    }
    const Output report = run({"--analytics-report", "--json", "--data-dir", data.string()});
    ASSERT_EQ(report.status, 0) << report.err;
    const auto json = nlohmann::json::parse(report.out);
    // Both batches of events came from one runtime, so they share one session although frames ran
    // between them.
    EXPECT_EQ(json["sessions"], 1);
    EXPECT_EQ(json["levels"][0]["starts"], 1);
    EXPECT_EQ(json["levels"][0]["completes"], 1);
    EXPECT_EQ(json["levels"][0]["medianScore"], 12.0);
}

}  // namespace
