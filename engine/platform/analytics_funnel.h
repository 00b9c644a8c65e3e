#pragma once
// What the local analytics file says, level by level: how many runs started, completed and
// failed, their median score and the median time to complete, with the sessions and the ads.
//
// A run is one start: the facade sends every progression twice under the level's label (start
// level_3, start game, start level_3; complete level_3, complete game, complete
// level_level_3), and the repeat after a "game" event of the same status counts once. Lines
// that are not events are counted and skipped with their place, never fatal.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/analytics_line.h"

namespace engine {

struct LevelFunnel {
    std::string level;  // the label, "level_3"
    std::int64_t starts = 0;
    std::int64_t completes = 0;
    std::int64_t fails = 0;
    std::optional<double> completionRate;           // completes / starts
    std::optional<double> medianScore;              // of the finished runs that sent one
    std::optional<double> medianSecondsToComplete;  // from a start to its complete
};

struct MalformedLine {
    std::string file;       // its name
    std::int64_t line = 0;  // from 1
    std::string why;
};

struct AnalyticsSummary {
    std::vector<std::string> files;  // read, oldest first
    std::int64_t events = 0;
    std::int64_t sessions = 0;
    std::vector<LevelFunnel> levels;  // by level number
    // Ad events by kind, then by result.
    std::map<std::string, std::map<std::string, std::int64_t>> ads;
    std::int64_t malformedCount = 0;
    std::vector<MalformedLine> malformed;  // the first kMaxListedMalformed of them
};

inline constexpr size_t kMaxListedMalformed = 100;

// Reads the analytics file in `folder` (analytics.jsonl.1 first when it is there); nothing and
// why when neither file is there or one cannot be read.
std::optional<AnalyticsSummary> summarizeAnalytics(const std::filesystem::path& folder,
                                                   std::string& error);

// The same over texts in hand, file by file, oldest first.
class AnalyticsTally {
public:
    void addFile(std::string_view name, std::string_view text);
    AnalyticsSummary summary() const;

private:
    struct Progression {
        std::string status;
        std::string label;  // the level label, "game", or empty
    };
    struct Session {
        Progression previous[2];  // the last progression event, the one before
        std::string openLevel;    // the level of the run under way
        std::int64_t openSince = 0;
    };
    struct Level {
        std::int64_t starts = 0, completes = 0, fails = 0;
        std::vector<double> scores, secondsToComplete;
    };
    void add(const AnalyticsRecord& record);
    void addProgression(const AnalyticsRecord& record);

    AnalyticsSummary summary_;
    std::map<std::string, Session, std::less<>> sessions_;
    std::map<std::string, Level, std::less<>> levels_;
};

}  // namespace engine
