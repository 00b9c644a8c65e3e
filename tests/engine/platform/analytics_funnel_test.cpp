/*
 * Analytics lines are summed up into a funnel of starts, wins, losses, scores and times for each
 * level, and these tests fix how. SessionLines produces well-formed input with
 * formatAnalyticsLine(), so writing and reading are checked against each other, while broken lines
 * are spelled out by hand. The text goes either straight into an AnalyticsTally or through files
 * in a temporary folder to summarizeAnalytics(). One run sends its start and its finish as three
 * lines each, and the tally must count one of each.
 */
#include "engine/platform/analytics_funnel.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

using AnalyticsFunnel = testing_platform::TempFolderTest;

constexpr std::int64_t kT0 = 1798268553000;  // 2026-12-26 07:02:33 UTC

// The lines of one session, as the facade sends them, at times in seconds from kT0.
class SessionLines {
public:
    explicit SessionLines(std::string session) : session_(std::move(session)) {}

    // start level_n, start game, start level_n
    SessionLines& start(int level, double at) {
        // The three lines share one time, so time cannot tell the repeat from a new start; the
        // game line between the two level lines does.
        const std::string label = "level_" + std::to_string(level);
        return progression("start", label, at)
            .progression("start", "game", at)
            .progression("start", label, at);
    }
    // status level_n, status game, status level_level_n, each with the score
    SessionLines& finish(const char* status, int level, std::int64_t score, double at) {
        // For level 1 the names are level_1, game and level_level_1. The first and the last both
        // reduce to level_1, so one of them has to be dropped or the finish would count twice.
        const std::string label = "level_" + std::to_string(level);
        return progression(status, label, at, score)
            .progression(status, "game", at, score)
            .progression(status, "level_" + label, at, score);
    }
    SessionLines& ad(const char* kind, const char* result, double at) {
        AnalyticsLine line = base(at);
        // The line's kind says that this is an ad; which sort of ad, such as rewarded, goes in the
        // name.
        line.kind = kAnalyticsAd;
        line.name = kind;
        line.result = result;
        return put(line);
    }
    SessionLines& progression(const char* status, const std::string& name, double at,
                              std::optional<std::int64_t> score = std::nullopt) {
        AnalyticsLine line = base(at);
        line.kind = kAnalyticsProgression;
        line.name = name;
        line.status = status;
        // Derived from the name, so it is empty for game and level_3 for level_level_3.
        line.level = analyticsLevelLabel(name);
        // Left empty for a start. That differs from 0, which is a real score: level 10 is won with
        // it below.
        line.score = score;
        return put(line);
    }
    const std::string& text() const { return text_; }

private:
    AnalyticsLine base(double at) const {
        AnalyticsLine line;
        // Seconds become whole milliseconds: 10 gives kT0 + 10000.
        line.timeMs = kT0 + std::int64_t(at * 1000);
        line.session = session_;
        line.build = "1.0";
        return line;
    }
    SessionLines& put(const AnalyticsLine& line) {
        char buffer[1024];
        // The formatted line brings its own newline. The line numbers expected in the
        // malformed-line test count on that.
        text_.append(buffer, formatAnalyticsLine(line, buffer));
        return *this;
    }

    std::string session_;
    std::string text_;
};

// Returns null when the level is absent. The pointer leads into the summary, so the summary must
// be kept in a variable that outlives it.
const LevelFunnel* levelIn(const AnalyticsSummary& summary, const std::string& label) {
    for (const LevelFunnel& level : summary.levels)
        if (level.level == label) return &level;
    return nullptr;
}

TEST(AnalyticsLevelLabel, IsTheLevelAPrefixedNameCarries) {
    // The level_ prefix may repeat and is reduced to one. The label is empty when digits are
    // missing, when anything follows them, or when the name begins with something else.
    const std::pair<const char*, const char*> cases[] = {
        {"level_3", "level_3"},
        {"level_level_3", "level_3"},
        {"level_level_level_12", "level_12"},
        {"game", ""},
        {"level_", ""},
        {"level_3a", ""},
        {"3", ""},
        {"my_level_3", ""},
    };
    for (const auto& [name, label] : cases) EXPECT_EQ(analyticsLevelLabel(name), label) << name;
}

// Two sessions: level 1 won at 10 s and at 20 s, lost once, level 2 started and left unfinished,
// level 10 won; the facade's doubled events count once.
TEST(AnalyticsTallyFunnel, CountsEachRunOnceWithRatesAndMedians) {
    SessionLines a("aaaa");
    a.start(1, 0).finish("complete", 1, 12, 10).ad("interstitial", "Finished", 11);
    a.start(2, 12).ad("rewarded", "Skipped", 20);
    SessionLines b("bbbb");
    b.start(1, 100).finish("fail", 1, 3, 105).ad("interstitial", "Failed", 106);
    // The win at 130 is timed from the new start at 110, giving 20 s; timed from the lost try at
    // 100 it would be 30.
    b.start(1, 110).finish("complete", 1, 7, 130).start(10, 131).finish("complete", 10, 0, 140);
    b.ad("interstitial", "Finished", 141);

    AnalyticsTally tally;
    tally.addFile("analytics.jsonl", a.text() + b.text());
    const AnalyticsSummary summary = tally.summary();
    EXPECT_EQ(summary.sessions, 2);
    // Repeats do count as events: 15 + 12 + 4 = 31 lines.
    EXPECT_EQ(summary.events, 5 * 3 + 4 * 3 + 4);  // starts, finishes, ads
    EXPECT_EQ(summary.malformedCount, 0);
    ASSERT_EQ(summary.levels.size(), 3u);
    EXPECT_EQ(summary.levels[0].level, "level_1");
    EXPECT_EQ(summary.levels[1].level, "level_2");
    EXPECT_EQ(summary.levels[2].level, "level_10") << "by number, not by text";

    const LevelFunnel& one = summary.levels[0];
    EXPECT_EQ(one.starts, 3);
    EXPECT_EQ(one.completes, 2);
    EXPECT_EQ(one.fails, 1);
    EXPECT_DOUBLE_EQ(one.completionRate.value_or(-1), 2.0 / 3.0);
    // The lost run's score counts too; the wins alone, 7 and 12, would give 9.5.
    EXPECT_DOUBLE_EQ(one.medianScore.value_or(-1), 7);               // 3, 7, 12
    // An even number of values takes the mean of the middle two, (10 + 20) / 2.
    EXPECT_DOUBLE_EQ(one.medianSecondsToComplete.value_or(-1), 15);  // 10 and 20
    const LevelFunnel& two = summary.levels[1];
    EXPECT_EQ(two.starts, 1);
    EXPECT_EQ(two.completes + two.fails, 0);
    // The rate is taken over starts, so an unfinished level has a rate of 0 / 1 = 0 rather than
    // none; a missing value would show as -1.
    EXPECT_DOUBLE_EQ(two.completionRate.value_or(-1), 0);
    EXPECT_FALSE(two.medianScore);
    EXPECT_FALSE(two.medianSecondsToComplete);
    EXPECT_DOUBLE_EQ(summary.levels[2].medianSecondsToComplete.value_or(-1), 9);

    using Results = std::map<std::string, std::int64_t>;
    EXPECT_EQ(summary.ads.at("interstitial"), (Results{{"Failed", 1}, {"Finished", 2}}));
    EXPECT_EQ(summary.ads.at("rewarded"), (Results{{"Skipped", 1}}));
}

// A player who abandons a run and starts the level again has two starts; a start sent once
// (without the facade's repeat) is one start too, and a finish whose start is not in the file
// still counts, without a time.
TEST(AnalyticsTallyFunnel, OnlyTheRepeatAfterGameIsDropped) {
    SessionLines s("s");
    // Together with the single start at 9, the level lines stand next to each other twice with no
    // game line between, and each such line is a new start: 3 in all.
    s.start(4, 0).start(4, 5);
    s.progression("start", "level_4", 9).progression("fail", "level_4", 12, 2);
    SessionLines t("t");
    t.finish("complete", 4, 8, 3);
    AnalyticsTally tally;
    tally.addFile("analytics.jsonl", s.text() + t.text());
    const auto summary = tally.summary();
    const LevelFunnel* four = levelIn(summary, "level_4");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->starts, 3);
    EXPECT_EQ(four->fails, 1);
    EXPECT_EQ(four->completes, 1);
    // The only win is in session t, which has no start. The starts of session s must not time it,
    // though one of them lies 3 s earlier.
    EXPECT_FALSE(four->medianSecondsToComplete);
    // The win without a start still gives its score: (2 + 8) / 2 = 5.
    EXPECT_DOUBLE_EQ(four->medianScore.value_or(-1), 5);
}

// Lines that are not events, in both files: counted, named by file and line number, skipped.
TEST_F(AnalyticsFunnel, MalformedLinesAreCountedWithTheirPlaceAndSkipped) {
    SessionLines good("g");
    good.start(1, 0).finish("complete", 1, 5, 4);
    const std::string older = "garbage\n" + good.text() + "\n\n";
    // Five bad lines with a different fault each, six good ones, then a line cut off in the middle
    // of a key, as an interrupted write leaves it. That makes the cut line number 12.
    const std::string newer =
        "{\"time\":\"2026-12-26T07:02:33.000Z\",\"kind\":\"ad\",\"name\":\"x\",\"result\":"
        "\"Failed\"}\n"
        "{\"time\":\"yesterday\",\"session\":\"g\",\"kind\":\"ad\",\"name\":\"x\",\"result\":\"F\"}"
        "\n"
        "{\"time\":\"2026-12-26T07:02:33.000Z\",\"session\":\"g\",\"kind\":\"progression\","
        "\"name\":\"level_1\",\"status\":\"won\"}\n"
        "{\"time\":\"2026-12-26T07:02:33.000Z\",\"session\":\"g\",\"kind\":\"progression\","
        "\"name\":\"level_1\",\"status\":\"fail\",\"score\":1.5}\n"
        "[1, 2]\n" +
        good.text() + "{\"time\":\"2026-12-26T07:02:33.000Z\",\"session\":\"g\",\"ki";
    put(dir / "analytics.jsonl.1", older);
    put(dir / "analytics.jsonl", newer);
    std::string error;
    const auto summary = summarizeAnalytics(dir, error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->files, (std::vector<std::string>{"analytics.jsonl.1", "analytics.jsonl"}));
    EXPECT_EQ(summary->events, 12);
    const std::vector<std::tuple<std::string, std::int64_t, std::string>> expected = {
        {"analytics.jsonl.1", 1, "not a JSON object"},
        {"analytics.jsonl", 1, "no session"},
        {"analytics.jsonl", 2, "no time"},
        {"analytics.jsonl", 3, "no status"},
        {"analytics.jsonl", 4, "a score that is not a whole number"},
        {"analytics.jsonl", 5, "not a JSON object"},
        {"analytics.jsonl", 12, "not a JSON object"},
    };
    ASSERT_EQ(summary->malformedCount, std::int64_t(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const MalformedLine& bad = summary->malformed[i];
        EXPECT_EQ(std::tie(bad.file, bad.line, bad.why), expected[i]) << i;
    }
    // Both files hold the same run with the same session and times, and it counts once for each
    // file.
    EXPECT_EQ(levelIn(*summary, "level_1")->completes, 2);
}

TEST_F(AnalyticsFunnel, NoFileIsAnErrorAndAnEmptyOneIsNot) {
    std::string error;
    EXPECT_FALSE(summarizeAnalytics(dir, error));
    EXPECT_EQ(error, "no analytics in " + dir.string() + ": analytics.jsonl is not there");
    put(dir / "analytics.jsonl", "");
    // The text of the failed call may still be in error, so success is judged by the returned
    // value.
    const auto summary = summarizeAnalytics(dir, error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->events, 0);
    EXPECT_TRUE(summary->levels.empty());
    std::filesystem::create_directory(dir / "other");
    // A folder under the file's name does exist, so the complaint must be about reading it, not
    // about a missing file.
    std::filesystem::create_directory(dir / "other" / "analytics.jsonl");
    EXPECT_FALSE(summarizeAnalytics(dir / "other", error));
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(error.rfind("cannot read ", 0), 0u) << error;
}

}  // namespace
}  // namespace engine
