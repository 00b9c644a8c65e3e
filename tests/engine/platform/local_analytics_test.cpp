/*
 * Covers a local analytics service that queues events in memory and writes them as JSON lines to
 * analytics.jsonl. Events may be added before initialize, but go to disk only after it, at a flush
 * or at destruction. The tests use flush to wait for the writer, then read the file back through
 * the real parser and compare records. Scopes matter in many of them, since leaving one ends a
 * session, a simulated failure or an allocation count.
 */
#include "engine/platform/local_analytics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/analytics_funnel.h"
#include "engine/platform/write_failure.h"
#include "temp_folder.h"
#include "tests/support/alloc_counter.h"

namespace engine {
namespace {

using LocalAnalyticsFile = testing_platform::TempFolderTest;
using log::Level;

// The line breaks are dropped and a final break adds no empty line. A last line without a break is
// still returned, so a cut line is not lost to the caller.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<AnalyticsRecord> recordsIn(const std::filesystem::path& file) {
    std::vector<AnalyticsRecord> records;
    std::string why;
    for (const std::string& line : linesOf(testing_support::fileText(file))) {
        auto record = parseAnalyticsLine(line, why);
        // A line that does not parse fails the test with its text and reason, yet the remaining
        // lines are still read.
        EXPECT_TRUE(record) << line << ": " << why;
        if (record) records.push_back(std::move(*record));
    }
    return records;
}

// One run as the facade sends it: the level twice around "game".
void sendRun(Analytics& analytics, int level, ProgressionStatus end, std::int32_t score) {
    // For level 1 this sends six events, named level_1, game, level_1, level_1, game and
    // level_level_1. The doubled prefix in the last name is intended, and the same level is
    // reported as ended twice.
    const std::string label = "level_" + std::to_string(level);
    analytics.addProgressionEvent(ProgressionStatus::Start, label);
    analytics.addProgressionEvent(ProgressionStatus::Start, "game");
    analytics.addProgressionEvent(ProgressionStatus::Start, label);
    analytics.addProgressionEvent(end, label, score);
    analytics.addProgressionEvent(end, "game", score);
    analytics.addProgressionEvent(end, "level_" + label, score);
}

TEST_F(LocalAnalyticsFile, EventsAreLinesWithTheirSessionAndContextQueuedUntilInitialized) {
    const auto file = dir / "analytics.jsonl";
    log::Capture capture;
    std::string session;
    {
        LocalAnalytics analytics(dir);
        session = analytics.session();
        EXPECT_EQ(session.size(), 16u);
        analytics.setBuildVersion("1.4.0");
        // Added before initialize and before the cohort is set. It is kept until the writer may
        // start, and its record has an empty cohort because an event carries the context it had
        // when it was added.
        analytics.addProgressionEvent(ProgressionStatus::Start, "level_3");
        analytics.flush();
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing goes out before initialize()";
        analytics.initialize();
        // The quotes and the line break have to be escaped; a raw break would split the event into
        // two lines that do not parse.
        analytics.setCohort("Bigger \"shields\"\n");
        analytics.addProgressionEvent(ProgressionStatus::Start, "game");
        analytics.addProgressionEvent(ProgressionStatus::Complete, "level_level_3", 12);
        analytics.addAdEvent("rewarded", "Skipped");
        analytics.flush();
        // The event from before initialize is counted along with the three added after it.
        EXPECT_EQ(analytics.counts().written, 4u);
        analytics.addProgressionEvent(ProgressionStatus::Fail, "level_4", -2);
    }  // the last one is written at destruction

    const auto records = recordsIn(file);
    ASSERT_EQ(records.size(), 5u);
    const struct {
        const char *kind, *name, *status, *level, *result, *cohort;
        // Empty means that no score was sent, which has to stay distinct from a score of 0.
        std::optional<std::int64_t> score;
    } expected[] = {
        {"progression", "level_3", "start", "level_3", "", "", std::nullopt},
        {"progression", "game", "start", "", "", "Bigger \"shields\"\n", std::nullopt},
        {"progression", "level_level_3", "complete", "level_3", "", "Bigger \"shields\"\n", 12},
        {"ad", "rewarded", "", "", "Skipped", "Bigger \"shields\"\n", std::nullopt},
        {"progression", "level_4", "fail", "level_4", "", "Bigger \"shields\"\n", -2},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& r = records[i];
        EXPECT_EQ(r.session, session);
        EXPECT_EQ(r.kind, expected[i].kind);
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.status, expected[i].status);
        EXPECT_EQ(r.level, expected[i].level);
        EXPECT_EQ(r.result, expected[i].result);
        EXPECT_EQ(r.score, expected[i].score);
        EXPECT_EQ(r.build, "1.4.0");
        EXPECT_EQ(r.cohort, expected[i].cohort);
        // The clock is the real one, so this only asks that all events lie within a minute of the
        // first.
        EXPECT_NEAR(double(r.timeMs), double(records[0].timeMs), 60'000);
    }
    EXPECT_TRUE(capture.entries().empty());

    // The next launch appends, with a session of its own.
    {
        LocalAnalytics next(dir);
        EXPECT_NE(next.session(), session);
        next.initialize();
        next.addAdEvent("interstitial", "Finished");
    }
    const auto both = recordsIn(file);
    // Five lines from the first session plus one from this launch; a writer that replaced the file
    // would leave one.
    ASSERT_EQ(both.size(), 6u);
    EXPECT_NE(both.back().session, session);
}

TEST_F(LocalAnalyticsFile, TheTimeIsUtcToTheMillisecond) {
    char text[512];
    const AnalyticsLine line{.timeMs = 1798268553123,  // 2026-12-26 07:02:33.123 UTC
                             .session = "s",
                             .kind = kAnalyticsAd,
                             .name = "rewarded",
                             .result = "Failed"};
    const size_t length = formatAnalyticsLine(line, text);
    const std::string written(text, length);
    EXPECT_NE(written.find("\"time\":\"2026-12-26T07:02:33.123Z\""), std::string::npos) << written;
    std::string why;
    // The formatted length includes the closing line break, which the parser does not take, hence
    // the one byte less.
    const auto back = parseAnalyticsLine(std::string_view(written).substr(0, length - 1), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->timeMs, line.timeMs);
    // A line that does not fit is reported as length 0, not cut to the 40 bytes.
    EXPECT_EQ(formatAnalyticsLine(line, std::span(text, 40)), 0u) << "too small a buffer";
}

TEST_F(LocalAnalyticsFile, TextThatIsNotUtf8IsWrittenAsAValidLine) {
    LocalAnalytics analytics(dir);
    analytics.initialize();
    analytics.setCohort("caf\xc3\xa9 \xff\xc3 \xed\xa0\x80 \xe2\x82\xac");
    analytics.addAdEvent("rewarded", "Finished");
    analytics.flush();
    const auto records = recordsIn(dir / "analytics.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cohort, "caf\xc3\xa9 ?? ??? \xe2\x82\xac");
}

// A killed game cuts its last line; the next session's lines start on a line of their own.
TEST_F(LocalAnalyticsFile, ALineCutByAKillStaysOneBadLine) {
    const auto file = dir / "analytics.jsonl";
    put(file, "{\"time\":\"2026-12-26T07:02:33.123Z\",\"session\":\"a\",\"kind\":\"ad\",\"na");
    {
        LocalAnalytics analytics(dir);
        analytics.initialize();
        sendRun(analytics, 1, ProgressionStatus::Complete, 3);
    }
    std::string error;
    const auto summary = summarizeAnalytics(dir, error);
    ASSERT_TRUE(summary) << error;
    // The six events of sendRun all survive. Had the first of them been joined to the cut line,
    // only five would have been left.
    EXPECT_EQ(summary->events, 6);
    EXPECT_EQ(summary->malformedCount, 1);
    ASSERT_EQ(summary->malformed.size(), 1u);
    EXPECT_EQ(summary->malformed[0].line, 1);
    ASSERT_EQ(summary->levels.size(), 1u);
    // The level was reported complete under two names, level_1 and level_level_1, and the summary
    // still counts one completion.
    EXPECT_EQ(summary->levels[0].completes, 1);
}

// A full disk, a read-only folder, a failing device: one warning for a row of failures, the
// events counted as lost and never as written, and play goes on; once the folder takes writes
// again the next events land.
TEST_F(LocalAnalyticsFile, AFailedWriteIsReportedOnceAndNotCountedAsWritten) {
    const struct {
        WriteStep step;
        int errorNumber;
    } cases[] = {{WriteStep::Open, EROFS}, {WriteStep::Write, ENOSPC}, {WriteStep::Sync, EIO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.errorNumber));
        // The case before this one left its level_2 line in the file, which would make the final
        // check pass too easily.
        std::filesystem::remove_all(dir / "analytics.jsonl");
        log::Capture capture;
        LocalAnalytics analytics(dir);
        analytics.initialize();
        {
            SimulatedWriteFailure failure(c.step, c.errorNumber);
            for (int batch = 0; batch < 3; ++batch) {
                analytics.addProgressionEvent(ProgressionStatus::Start, "level_1");
                analytics.addAdEvent("interstitial", "Finished");
                // Each flush has to return only after the writer has tried the batch. Three
                // batches of two events give three failures and six lost events, all while the
                // simulated failure is still active.
                analytics.flush();
            }
            EXPECT_EQ(failure.failures(), 3);
        }
        // Comparing the entire list proves that the second and third failures added no warning of
        // their own.
        EXPECT_EQ(capture.texts(Level::Warning),
                  std::vector<std::string>{"analytics: cannot write " +
                                           (dir / "analytics.jsonl").string() + ": " +
                                           std::strerror(c.errorNumber) +
                                           "; events are not kept until it can be written"});
        EXPECT_EQ(analytics.counts().written, 0u);
        EXPECT_EQ(analytics.counts().lost, 6u);

        // The same object is used on purpose: it has to recover by itself once writing works,
        // without a new initialize.
        analytics.addProgressionEvent(ProgressionStatus::Start, "level_2");
        analytics.flush();
        EXPECT_EQ(analytics.counts().written, 1u);
        EXPECT_EQ(recordsIn(dir / "analytics.jsonl").back().name, "level_2");
    }
}

TEST_F(LocalAnalyticsFile, AFolderThatCannotBeMadeLosesTheEventsAndSaysSoAtExit) {
    // A regular file stands where a parent folder is needed, so creating the path fails even for a
    // user with full rights.
    put(dir / "blocker", "a file where the folder would be");
    log::Capture capture;
    {
        LocalAnalytics analytics(dir / "blocker" / "data");
        analytics.initialize();
        analytics.addAdEvent("rewarded", "Finished");
        analytics.flush();
        // Still queued when the scope ends, so it is tried and lost at destruction. It continues
        // the row of failures and gets no warning itself, which leaves one for the first failure
        // and one for the total of 2 of 2.
        analytics.addAdEvent("rewarded", "Failed");
        EXPECT_EQ(analytics.counts().written, 0u);
    }
    const auto warnings = capture.texts(Level::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].rfind("analytics: cannot write ", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1], "analytics: 2 of 2 event(s) could not be written to " +
                               (dir / "blocker/data/analytics.jsonl").string());
}

TEST_F(LocalAnalyticsFile, ASessionThatNeverInitializesWritesNothing) {
    log::Capture capture;
    {
        LocalAnalytics analytics(dir);
        analytics.addProgressionEvent(ProgressionStatus::Start, "level_1");
    }
    EXPECT_TRUE(names(dir).empty());
    EXPECT_TRUE(capture.contains(
        Level::Info, "analytics: 1 event(s) dropped: the analytics service was never initialized"));
}

// Past 5 MB the file becomes analytics.jsonl.1, replacing the one before.
TEST_F(LocalAnalyticsFile, TheFileRollsOverAtFiveMegabytesKeepingOneOldFile) {
    const auto file = dir / "analytics.jsonl";
    const auto old = dir / "analytics.jsonl.1";
    put(old, "the oldest\n");
    const std::string full(kAnalyticsRollOverBytes - 100, 'x');
    // Swapping the last x for a line break keeps the size at 100 bytes below the limit and ends
    // the line, so no extra break is due before the next event.
    put(file, full.substr(0, full.size() - 1) + "\n");
    LocalAnalytics analytics(dir);
    analytics.initialize();
    analytics.addAdEvent("rewarded", "Finished");  // a line longer than the 100 bytes left
    analytics.flush();
    // The full file has taken the place of "the oldest", and its size shows that the new event was
    // not added to it before the move.
    EXPECT_EQ(contents(old).size(), full.size());
    ASSERT_EQ(recordsIn(file).size(), 1u);
    analytics.addAdEvent("rewarded", "Skipped");
    analytics.flush();
    EXPECT_EQ(recordsIn(file).size(), 2u) << "no roll-over below the limit";
    EXPECT_EQ(names(dir), (std::set<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

// The main thread's part of an event, measured while the writer has nothing to write (its
// allocations would count too): the queue is made before.
TEST_F(LocalAnalyticsFile, AnEventMakesNoHeapAllocationOnTheMainThread) {
    // Not initialized yet, so the writer stays idle during the measurement. Version and cohort are
    // set before the scope opens, which keeps any allocation they make out of the count.
    LocalAnalytics analytics(dir);
    analytics.setBuildVersion("1.4.0");
    analytics.setCohort("Control");
    {
        testing_support::AllocationScope scope;
        for (int i = 0; i < 50; ++i) {
            analytics.addProgressionEvent(ProgressionStatus::Complete, "level_level_12", 40);
            analytics.addAdEvent("interstitial", "Finished");
        }
        EXPECT_EQ(scope.count(), 0u);
    }
    analytics.initialize();
    analytics.flush();
    // 50 rounds of two events each: avoiding allocations must not come at the price of dropped
    // events.
    EXPECT_EQ(recordsIn(dir / "analytics.jsonl").size(), 100u);
}

}  // namespace
}  // namespace engine
