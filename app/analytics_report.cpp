/*
 * Turns a summary of the game's analytics into a report for people or for programs.
 * runAnalyticsReport has the engine read the data folder, picks the text or the JSON form and
 * prints it; both forms are built as whole strings from the same summary. A rate or median that is
 * not there shows as "-" in the text and as null in the JSON, which keeps it apart from a real
 * zero.
 */
#include "app/analytics_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace deflect::app {
namespace {

// Results in the order a reader expects them, then any others.
constexpr const char* kAdResults[] = {"Finished", "Skipped", "Failed"};

// Formats a value after scaling it, so a rate of 0.25 with scale 100 and "%.0f" gives "25". The
// format must take exactly one double, and a result over 31 characters is cut to fit the buffer.
std::string number(const std::optional<double>& value, const char* format, double scale = 1) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value.value() * scale);
    return text;
}

std::int64_t totalOf(const std::map<std::string, std::int64_t>& results) {
    std::int64_t total = 0;
    for (const auto& [result, count] : results) total += count;
    return total;
}

// The three known results keep their columns even when they never occurred; another result gets a
// column where it is first met, once, however many kinds of ad share it.
std::vector<std::string> adResultColumns(const engine::AnalyticsSummary& summary) {
    std::vector<std::string> columns(std::begin(kAdResults), std::end(kAdResults));
    for (const auto& [kind, results] : summary.ads)
        for (const auto& [result, count] : results)
            if (std::find(columns.begin(), columns.end(), result) == columns.end())
                columns.push_back(result);
    return columns;
}

// The widths in the row format match the spacing of the heading, so the two must be changed
// together. The last three values go in as strings because a missing one is "-", not a number.
std::string levelsTable(const engine::AnalyticsSummary& summary) {
    std::string table =
        "level        starts  completes    fails  completion  median score  median s to "
        "complete\n";
    for (const engine::LevelFunnel& level : summary.levels) {
        char row[256];
        std::snprintf(row, sizeof row, "%-10s %8lld %10lld %8lld %9s %% %13s %21s\n",
                      level.level.c_str(), static_cast<long long>(level.starts),
                      static_cast<long long>(level.completes), static_cast<long long>(level.fails),
                      number(level.completionRate, "%.0f", 100).c_str(),
                      number(level.medianScore, "%.1f").c_str(),
                      number(level.medianSecondsToComplete, "%.1f").c_str());
        table += row;
    }
    return table;
}

std::string adsTable(const engine::AnalyticsSummary& summary) {
    const std::vector<std::string> columns = adResultColumns(summary);
    std::string table = "ads          events";
    for (const std::string& column : columns) table += "  " + column;
    table += "\n";
    for (const auto& [kind, results] : summary.ads) {
        char cell[64];
        std::snprintf(cell, sizeof cell, "%-12s %6lld", kind.c_str(),
                      static_cast<long long>(totalOf(results)));
        table += cell;
        for (const std::string& column : columns) {
            const auto it = results.find(column);
            // The width is the length of the column's name, so a count ends under the last letter
            // of its heading: under "Skipped" a 5 is padded to 7 characters. A kind of ad without
            // this result shows 0.
            std::snprintf(cell, sizeof cell, "  %*lld", int(column.size()),
                          static_cast<long long>(it == results.end() ? 0 : it->second));
            table += cell;
        }
        table += "\n";
    }
    return table;
}

nlohmann::json optionalNumber(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

std::string analyticsReportText(const engine::AnalyticsSummary& summary) {
    std::string text = "read";
    for (size_t i = 0; i < summary.files.size(); ++i) text += (i ? ", " : " ") + summary.files[i];
    text += ": " + std::to_string(summary.events) + " events, " + std::to_string(summary.sessions) +
            " sessions\n\n";
    text += summary.levels.empty() ? "no runs\n" : levelsTable(summary);
    text += "\n";
    text += summary.ads.empty() ? "no ads\n" : adsTable(summary);
    if (summary.malformedCount > 0) {
        text += "\n" + std::to_string(summary.malformedCount) + " malformed line(s) skipped:\n";
        for (const engine::MalformedLine& bad : summary.malformed)
            text += "  " + bad.file + ":" + std::to_string(bad.line) + ": " + bad.why + "\n";
        // The list may hold fewer lines than were counted: a count of 25 with 20 listed ends in
        // "(and 5 more)".
        if (summary.malformedCount > std::int64_t(summary.malformed.size()))
            text +=
                "  (and " +
                std::to_string(summary.malformedCount - std::int64_t(summary.malformed.size())) +
                " more)\n";
    }
    return text;
}

std::string analyticsReportJson(const engine::AnalyticsSummary& summary) {
    nlohmann::ordered_json out;
    out["files"] = summary.files;
    out["events"] = summary.events;
    out["sessions"] = summary.sessions;
    // Set up as an array first, since an untouched JSON value would be written as null instead of
    // [] when there are no levels. The ads object and the malformed array are set up for the same
    // reason.
    out["levels"] = nlohmann::ordered_json::array();
    for (const engine::LevelFunnel& level : summary.levels) {
        nlohmann::ordered_json row;
        row["level"] = level.level;
        row["starts"] = level.starts;
        row["completes"] = level.completes;
        row["fails"] = level.fails;
        row["completionRate"] = optionalNumber(level.completionRate);
        row["medianScore"] = optionalNumber(level.medianScore);
        row["medianSecondsToComplete"] = optionalNumber(level.medianSecondsToComplete);
        out["levels"].push_back(std::move(row));
    }
    out["ads"] = nlohmann::ordered_json::object();
    for (const auto& [kind, results] : summary.ads) {
        out["ads"][kind] = {{"events", totalOf(results)}, {"results", results}};
    }
    out["malformedLines"] = summary.malformedCount;
    out["malformed"] = nlohmann::ordered_json::array();
    for (const engine::MalformedLine& bad : summary.malformed)
        out["malformed"].push_back({{"file", bad.file}, {"line", bad.line}, {"why", bad.why}});
    return out.dump(2) + "\n";
}

int runAnalyticsReport(const Options& options) {
    std::string error;
    // Without a summary, error says why and nothing goes to stdout, so a program reading the JSON
    // gets no partial report.
    const auto summary = engine::summarizeAnalytics(options.dataDir, error);
    if (!summary) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        return 1;
    }
    const std::string report =
        options.json ? analyticsReportJson(*summary) : analyticsReportText(*summary);
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace deflect::app
