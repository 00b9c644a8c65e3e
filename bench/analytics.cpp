// Local analytics: one event on the main thread (formatted and queued; the writer thread
// appends in batches meanwhile), paced and in a burst, with its median, 99th percentile and
// slowest; and the report's funnel over a generated file of 100,000 events.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/analytics_funnel.h"
#include "engine/platform/files.h"
#include "engine/platform/local_analytics.h"

namespace {

using namespace engine;

std::filesystem::path scratchFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("deflect-bench-" + std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The main thread's time for each event, in microseconds, with its median, 99th percentile and
// slowest as counters.
class EventTimes {
public:
    EventTimes() { micros_.reserve(4'000'000); }
    template <class Step>
    double time(Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double took =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        if (micros_.size() < micros_.capacity()) micros_.push_back(took);
        return took;
    }
    void report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        const auto at = [&](double q) { return micros_[size_t(q * double(micros_.size() - 1))]; };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};

// `pace`: microseconds between events (0: one after the other, a stress far beyond play).
void runEvents(benchmark::State& state, double pace) {
    const auto folder = scratchFolder("analytics-event");
    EventTimes times;
    {
        LocalAnalytics analytics(folder);
        analytics.initialize();
        analytics.setBuildVersion("1.4.0");
        analytics.setCohort("Control");
        for (auto _ : state) {
            const double took = times.time([&] {
                analytics.addProgressionEvent(ProgressionStatus::Complete, "level_level_12", 40);
            });
            if (pace <= 0) continue;
            state.SetIterationTime(took / 1e6);
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double, std::micro>(pace);
            while (std::chrono::steady_clock::now() < until) {
            }
        }
        analytics.flush();
        state.counters["lost"] = double(analytics.counts().lost);
    }
    times.report(state);
    std::filesystem::remove_all(folder);
}

void BM_AnalyticsEventBurst(benchmark::State& state) {
    runEvents(state, 0);
}
BENCHMARK(BM_AnalyticsEventBurst)->Unit(benchmark::kMicrosecond);

// An event every 200 microseconds, still many more than play sends.
void BM_AnalyticsEvent(benchmark::State& state) {
    runEvents(state, 200);
}
BENCHMARK(BM_AnalyticsEvent)->UseManualTime()->Iterations(10'000)->Unit(benchmark::kMicrosecond);

// Sessions of play as the facade sends them, 20 runs each: a run is six progression events
// (start and finish, each of the level, "game" and the level again) and an interstitial after
// it. At least `count` events.
std::string generatedEvents(size_t count) {
    constexpr size_t kRunEvents = 7;
    constexpr size_t kSessionRuns = 20;
    std::string text;
    text.reserve(count * 180);
    char line[1024];
    std::int64_t time = 1798268553000;
    const std::string game = "game";
    const auto put = [&](AnalyticsLine l) {
        l.timeMs = time;
        l.build = "1.4.0";
        l.cohort = "Control";
        text.append(line, formatAnalyticsLine(l, line));
    };
    const size_t runs = (count + kRunEvents - 1) / kRunEvents;
    for (size_t session = 0; session * kSessionRuns < runs; ++session) {
        const std::string id = "session" + std::to_string(session);
        for (int run = 0; run < int(kSessionRuns) && session * kSessionRuns + size_t(run) < runs;
             ++run) {
            const std::string label = "level_" + std::to_string(1 + run % 30);
            const std::string doubled = "level_" + label;
            for (const std::string* name : {&label, &game, &label})
                put({.session = id,
                     .kind = kAnalyticsProgression,
                     .name = *name,
                     .status = "start",
                     .level = analyticsLevelLabel(*name)});
            time += 15'000 + run * 700;
            const char* status = run % 3 == 0 ? "fail" : "complete";
            for (const std::string* name : {&label, &game, &doubled})
                put({.session = id,
                     .kind = kAnalyticsProgression,
                     .name = *name,
                     .status = status,
                     .level = analyticsLevelLabel(*name),
                     .score = run % 17});
            put({.session = id,
                 .kind = kAnalyticsAd,
                 .name = "interstitial",
                 .result = run % 5 == 0 ? "Skipped" : "Finished"});
        }
    }
    return text;
}

void BM_AnalyticsReport(benchmark::State& state) {
    const auto folder = scratchFolder("analytics-report");
    const std::string events = generatedEvents(100'000);
    std::string error;
    appendLines(folder / kAnalyticsFile, events, error);
    for (auto _ : state) {
        const auto summary = summarizeAnalytics(folder, error);
        benchmark::DoNotOptimize(summary);
        state.counters["events"] = summary ? double(summary->events) : 0;
    }
    state.counters["MB"] = double(events.size()) / (1024 * 1024);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
