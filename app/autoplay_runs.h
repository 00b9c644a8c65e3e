#pragma once
// --autoplay --levels A-B: the bot plays every level of the range with every seed, headless
// and as fast as the machine goes, one fresh game per run, and the runs are summed up per
// level band.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace deflect::app {

// Game seconds after which a run that is neither won nor lost ends as a timeout.
inline constexpr float kAutoplayTimeLimit = 120;

struct AutoplayRun {
    int level = 0;
    unsigned seed = 0;
    std::string result;  // "won", "lost" or "timeout"; "error" when the game did not start
    double seconds = 0;  // game time from the warm-up to the result
    std::int64_t kills = 0;
    std::int64_t deflected = 0;
    int band = 0;         // index of the level band the level belongs to
    std::string section;  // the name of the section played (its template root)
    std::string cause;    // of a loss: "fell into water", "shot" or "rammed"; else empty
    game::BotSkill skill = game::BotSkill::Expert;  // of the bot that played
};

// The game's seed of the run of `level` with the batch's `seed`: the same pair gives the same
// seed, and the levels of one band draw their sections apart. `deflect --autoplay --level L
// --seed S` with S = runSeed(L, K) replays the batch's run in a window (with `--section NAME`
// for a run of --every-section).
unsigned runSeed(int level, unsigned seed);

// One run from its warm-up to its result or the time limit, in a game of its own. Its game
// and gameplay randomness come from runSeed(level, seed) alone, so a run repeats exactly.
// `base` gives the folders; progress goes to `dataDir`. A `section` name makes the level that
// section alone (as --section does).
AutoplayRun playAutoplayRun(const Options& base, const std::string& dataDir, int level,
                            unsigned seed, const std::string& section = "");

// One object a run: {"level":..,"seed":..,"result":..,"seconds":..,"kills":..,"deflected":..,
// "section":..,"band":..}, with "cause" after a loss, then "skill".
std::string reportLine(const AutoplayRun& run);
// The run a report line describes (every field reportLine writes); nullopt when the line is
// no such object.
std::optional<AutoplayRun> parseReportLine(const std::string& line);
// The table of the runs per level band (the band's levels that were played): runs, won, lost,
// timeouts, median seconds of the won runs, kills, deflected bullets and the sections played;
// above it, the bot's skill.
std::string summaryTable(const std::vector<AutoplayRun>& runs);
// The table of the runs per section, by name: runs, wins, median seconds of the won runs,
// kills, deflected bullets and the most common cause of loss ("-" without a loss).
std::string sectionTable(const std::vector<AutoplayRun>& runs);

// Plays the batch the options name (--levels or --every-section); the exit code: 0 when every
// level (every section) was won at least once, 1 otherwise (or when the report cannot be
// written).
int runAutoplayBatch(const Options& options);

}  // namespace deflect::app
