/*
 * Turns the local analytics log into counts, rates and medians per level. summarizeAnalytics reads
 * the older file and then the current one into an AnalyticsTally, which parses line by line and
 * gathers the events in one map by session and one by level; summary() works out the results from
 * those. Order matters: repeats and run times are found by comparing an event with the earlier
 * ones of its session, and that state carries over from one file to the next.
 */
#include "engine/platform/analytics_funnel.h"

#include <algorithm>

#include "engine/math/median.h"
#include "engine/platform/files.h"
#include "engine/platform/local_analytics.h"

namespace engine {
namespace {

std::optional<double> medianOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return median(values);
}

// level_2 before level_10: the number's digits without leading zeros, shorter first.
bool byLevelNumber(const LevelFunnel& a, const LevelFunnel& b) {
    // "level_007" gives "7" and "level_10" gives "10"; comparing length and then text orders them
    // as numbers with no conversion that could overflow. The min turns npos into the label's size,
    // since removing more than that is undefined.
    const auto digits = [](std::string_view label) {
        label.remove_prefix(std::min(label.find_first_of("0123456789"), label.size()));
        label.remove_prefix(std::min(label.find_first_not_of('0'), label.size()));
        return label;
    };
    const std::string_view x = digits(a.level);
    const std::string_view y = digits(b.level);
    if (x.size() != y.size()) return x.size() < y.size();
    return x != y ? x < y : a.level < b.level;
}

}  // namespace

void AnalyticsTally::addFile(std::string_view name, std::string_view text) {
    summary_.files.emplace_back(name);
    std::int64_t number = 0;
    std::string why;
    for (size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the text's end; `at` then lands one past it and
        // the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Blank lines still count in `number`, so the places reported match the file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (const auto record = parseAnalyticsLine(line, why)) {
            add(*record);
            continue;
        }
        // The list stops at its cap while the count goes on, so the count may be larger than the
        // list.
        if (summary_.malformed.size() < kMaxListedMalformed)
            summary_.malformed.push_back({std::string(name), number, why});
        ++summary_.malformedCount;
    }
}

void AnalyticsTally::add(const AnalyticsRecord& record) {
    ++summary_.events;
    if (record.kind == kAnalyticsAd) {
        ++summary_.ads[record.name][record.result];
        // Creates the entry, so a session with nothing but ads is counted too. The progression
        // history stays as it was, and an ad between two events does not hide a repeat.
        sessions_[record.session];
    } else {
        addProgression(record);
    }
}

void AnalyticsTally::addProgression(const AnalyticsRecord& record) {
    Session& session = sessions_[record.session];
    const Progression event{record.status, record.level.empty() ? record.name : record.level};
    // The facade's second event of a level: after a "game" event that followed the first.
    const bool repeat = !record.level.empty() && session.previous[0].status == event.status &&
                        session.previous[0].label == "game" &&
                        session.previous[1].status == event.status &&
                        session.previous[1].label == event.label;
    // Shifted before the return below, because events that are not counted, "game" above all, are
    // what the next test looks for.
    session.previous[1] = std::move(session.previous[0]);
    session.previous[0] = event;
    if (repeat || record.level.empty()) return;

    Level& level = levels_[record.level];
    if (record.status == "start") {
        ++level.starts;
        // Replaces a run still open in this session, which then remains a start without an end.
        session.openLevel = record.level;
        session.openSince = record.timeMs;
        return;
    }
    const bool complete = record.status == "complete";
    ++(complete ? level.completes : level.fails);
    if (record.score) level.scores.push_back(double(*record.score));
    // Timed only when the session's open run is of this level and the clock has not gone back: a
    // start at 1000 ms and a complete at 43500 ms give 42.5 seconds.
    if (complete && session.openLevel == record.level && record.timeMs >= session.openSince)
        level.secondsToComplete.push_back(double(record.timeMs - session.openSince) / 1000);
    // Closes the run whatever level ended, so a further complete without a new start is counted
    // but not timed.
    session.openLevel.clear();
}

AnalyticsSummary AnalyticsTally::summary() const {
    AnalyticsSummary out = summary_;
    out.sessions = std::int64_t(sessions_.size());
    for (const auto& [label, level] : levels_) {
        LevelFunnel& funnel = out.levels.emplace_back();
        funnel.level = label;
        funnel.starts = level.starts;
        funnel.completes = level.completes;
        funnel.fails = level.fails;
        // A log may hold an end whose start is not in it; with no starts the rate stays empty
        // instead of dividing by zero.
        if (level.starts > 0)
            funnel.completionRate = double(level.completes) / double(level.starts);
        funnel.medianScore = medianOf(level.scores);
        funnel.medianSecondsToComplete = medianOf(level.secondsToComplete);
    }
    // The map is in text order, with level_10 before level_2.
    std::sort(out.levels.begin(), out.levels.end(), byLevelNumber);
    return out;
}

std::optional<AnalyticsSummary> summarizeAnalytics(const std::filesystem::path& folder,
                                                   std::string& error) {
    const std::filesystem::path current = folder / kAnalyticsFile;
    std::filesystem::path previous = current;
    previous += ".1";
    AnalyticsTally tally;
    bool found = false;
    for (const auto& file : {previous, current}) {
        std::error_code ec;
        // symlink_status does not follow links, so a link to a missing target goes on to readFile
        // instead of being passed over as absent.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
        const auto text = readFile(file, error);
        // One unreadable file gives up the whole summary, so partial counts are not taken for
        // complete ones.
        if (!text) return std::nullopt;
        tally.addFile(file.filename().string(), *text);
        found = true;
    }
    if (!found) {
        error = "no analytics in " + folder.string() + ": " + std::string(kAnalyticsFile) +
                " is not there";
        return std::nullopt;
    }
    return tally.summary();
}

}  // namespace engine
