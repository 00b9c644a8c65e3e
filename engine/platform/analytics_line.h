#pragma once
// One analytics event as a line of the local analytics file: a JSON object on one line,
// written without heap allocations and read back.
//
//   {"time":"2026-12-26T07:02:33.123Z","session":"5f0c3a9e1b7d2c44","kind":"progression",
//    "name":"level_level_3","status":"complete","level":"level_3","score":12,"build":"1.2.0",
//    "cohort":"Control"}
//   {"time":"...","session":"...","kind":"ad","name":"rewarded","result":"Finished",
//    "build":"1.2.0","cohort":"Control"}
//
// `time` is UTC to the millisecond. `level` is the level label the progression name carries
// (level_3 for level_3 and for level_level_3), absent for other names ("game"); `score` is
// absent when none was sent; `status` and `score` belong to progression events, `result` to ad
// events. Build and cohort are empty until set.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kAnalyticsProgression = "progression";
inline constexpr std::string_view kAnalyticsAd = "ad";

// A line's fields: views to write one, owned text when one is read back.
template <class Text>
struct AnalyticsFields {
    std::int64_t timeMs = 0;  // since the Unix epoch
    Text session;
    Text kind;    // kAnalyticsProgression or kAnalyticsAd
    Text name;    // the progression name, or the ad's kind ("interstitial", "rewarded")
    Text status;  // "start", "complete" or "fail"
    Text level;   // empty when the name carries no level label
    std::optional<std::int64_t> score;
    Text result;  // "Finished", "Skipped" or "Failed"
    Text build;
    Text cohort;

    bool operator==(const AnalyticsFields&) const = default;
};
using AnalyticsLine = AnalyticsFields<std::string_view>;
using AnalyticsRecord = AnalyticsFields<std::string>;

// The level label in a progression name: "level_<digits>" with the "level_" prefix given once
// or more; empty for any other name.
std::string_view analyticsLevelLabel(std::string_view name);

// Writes the line, '\n' included, into `out`: its length, or 0 when it does not fit. Text that
// is not UTF-8 has its stray bytes written as '?'. No heap allocations.
size_t formatAnalyticsLine(const AnalyticsLine& line, std::span<char> out);

// One line of the file (without its '\n'); nothing and why it is not a line of this format.
std::optional<AnalyticsRecord> parseAnalyticsLine(std::string_view text, std::string& why);

}  // namespace engine
