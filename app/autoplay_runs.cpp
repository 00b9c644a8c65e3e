/*
 * Plays batches of games with the bot and sums them up. runAutoplayBatch expands the options into
 * items, has playBatch run them, and gets each finished run through a callback that keeps it and
 * prints its line; the tables, the list of what was not won and the report file are made from the
 * kept runs. playAutoplayRun plays a single run in a Runtime of its own. reportLine and
 * parseReportLine are a pair: they define the report's format and also carry runs back from worker
 * processes, so both must know the same fields.
 */
#include "app/autoplay_runs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "app/batch_play.h"
#include "app/loss_cause.h"
#include "app/runtime.h"
#include "app/section_runs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/median.h"
#include "engine/platform/files.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/config/core_def.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/run/score_controller.h"
#include "game/flow/shell/game_setup.h"
#include "game/level/section.h"

namespace deflect::app {
namespace {

// A run still without a result has left the loop of playAutoplayRun by its time limit, so None
// reads as a timeout.
const char* resultName(game::RunResult result) {
    switch (result) {
        case game::RunResult::Won:
            return "won";
        case game::RunResult::Lost:
            return "lost";
        case game::RunResult::None:
            break;
    }
    return "timeout";
}

// Adds the counts of the player's two shields. A shield that is not set adds nothing, and without
// a current player of type Player the answer is 0.
std::int64_t deflectionsOf(const game::CoreController& core) {
    const auto* player = dynamic_cast<const game::Player*>(core.CurrentPlayer());
    if (!player) return 0;
    std::int64_t count = 0;
    for (const engine::Ref<game::Shield>* shield :
         {&player->normalShield, &player->notMovingShield})
        if (const game::Shield* s = shield->get()) count += s->deflectedCount;
    return count;
}

std::string runLine(const AutoplayRun& run) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "level %3d seed %2u  %-7s %6.1f s  kills %2lld  deflected %3lld  %s", run.level,
                  run.seed, run.result.c_str(), run.seconds, static_cast<long long>(run.kills),
                  static_cast<long long>(run.deflected), run.section.c_str());
    return line;
}

// Says how far the batch is, on a terminal only, over the same line each time.
class Progress {
public:
    // The terminal check is made once here. Into a pipe or a file, update and clear write nothing,
    // so the run lines there stay free of control codes.
    explicit Progress(size_t total)
        : total_(total),
          shown_(isatty(STDOUT_FILENO) == 1),
          start_(std::chrono::steady_clock::now()) {}

    void update(size_t done) const {
        if (!shown_) return;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // The carriage return goes to the start of the line and the escape code wipes it, so a
        // shorter text leaves no tail of a longer one. With no newline at the end, the text needs
        // the flush to show up.
        std::printf("\r\033[K%zu runs done, %zu left, %.1f s", done, total_ - done, elapsed);
        std::fflush(stdout);
    }
    // Before a line of its own: the progress line goes.
    void clear() const {
        if (shown_) std::fputs("\r\033[K", stdout);
    }

private:
    size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point start_;
};

// Running totals of a group of runs, where runs is always won + lost + timeouts. Only won runs
// give a time for the median. A result that is neither "won" nor "timeout" counts as lost, which
// includes "error".
struct Tally {
    int runs = 0, won = 0, lost = 0, timeouts = 0;
    std::int64_t kills = 0, deflected = 0;
    std::vector<double> wonSeconds;

    void add(const AutoplayRun& run) {
        ++runs;
        if (run.result == "won") {
            ++won;
            wonSeconds.push_back(run.seconds);
        } else if (run.result == "timeout") {
            ++timeouts;
        } else {
            ++lost;
        }
        kills += run.kills;
        deflected += run.deflected;
    }
};

// The cause counted most often; of equal counts, the first by name, so the table repeats.
std::string mostCommon(const std::map<std::string, int>& counts) {
    std::string best = "-";
    int most = 0;
    for (const auto& [cause, count] : counts) {
        if (count <= most) continue;
        best = cause;
        most = count;
    }
    return best;
}

// The runs of the batch, in the order they are reported: each level (or section) with each
// seed.
bool batchItems(const Options& options, std::vector<BatchItem>& items, std::string& error) {
    const auto seeds = static_cast<unsigned>(options.seeds);
    if (options.everySection) {
        std::vector<SectionRun> sections;
        if (!planEverySection(sections, error)) return false;
        for (const SectionRun& section : sections)
            for (unsigned seed = 1; seed <= seeds; ++seed)
                items.push_back({section.level, seed, section.name});
        return true;
    }
    // With only a first level given, the range is that one level. Levels 3 to 4 with two seeds
    // give 3/1, 3/2, 4/1, 4/2; a last level below the first gives no items.
    const int first = options.levelsFirst.value_or(0);
    const int last = options.levelsLast.value_or(first);
    // In 64 bits: the last level may be the largest int.
    for (std::int64_t level = first; level <= last; ++level)
        for (unsigned seed = 1; seed <= seeds; ++seed)
            items.push_back({static_cast<int>(level), seed, {}});
    return true;
}

}  // namespace

// Level and seed fill separate halves of the 64-bit value, so no two pairs start out alike, and
// the mixing steps can be undone; only the final fold to 32 bits can make two pairs meet. Changing
// any step changes which game a level and seed stand for, so runs in earlier reports would no
// longer replay.
unsigned runSeed(int level, unsigned seed) {
    // A 64-bit mix (splitmix64's finaliser) of the pair, folded to 32 bits.
    std::uint64_t x = (std::uint64_t(std::uint32_t(level)) << 32) | seed;
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    return static_cast<unsigned>(x ^ (x >> 32));
}

// Starts from default options and copies over only the content folder and the bot's skill, so
// batch settings such as the level range or the report path do not reach the single game. A game
// that fails to start gives an "error" run and the batch goes on.
AutoplayRun playAutoplayRun(const Options& base, const std::string& dataDir, int level,
                            unsigned seed, const std::string& section) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.untilResult = true;
    options.level = level;
    options.seed = runSeed(level, seed);
    options.contentDir = base.contentDir;
    options.dataDir = dataDir;
    options.botSkill = base.botSkill;
    options.section = section;

    AutoplayRun run;
    run.level = level;
    run.seed = seed;
    run.skill = base.botSkill;
    Runtime runtime(options);
    std::string error;
    if (!runtime.start(error)) {
        engine::log::error(error);
        run.result = "error";
        return run;
    }
    const game::CoreController& core = *runtime.game().core;
    engine::Scene& scene = runtime.scene();
    LossCause loss;
    if (auto* player = dynamic_cast<game::Player*>(core.CurrentPlayer())) loss.watch(*player);
    // One frame at a time, so the result is checked after each and the time and counts below are
    // read at the frame that decided the run.
    while (game::runResult(core) == game::RunResult::None && scene.time().time < kAutoplayTimeLimit)
        runtime.runFrames(1);
    run.result = resultName(game::runResult(core));
    if (run.result == "lost") run.cause = loss.cause();
    run.seconds = std::round(static_cast<double>(scene.time().time) * 100) / 100;
    run.kills = core.scoreController ? core.scoreController->Score() : 0;
    run.deflected = deflectionsOf(core);
    // The band is the element's position in def->levels, found by subtracting pointers; this holds
    // only while GetLevel returns a pointer into that very array. Without a definition or a
    // matching level the band stays 0.
    if (const game::CoreDef* def = core.CoreDef())
        if (const game::LevelDef* band = def->GetLevel(level))
            run.band = static_cast<int>(band - def->levels.data());
    if (const game::Section* played = core.CurrentSection())
        run.section = played->gameObject().name();
    return run;
}

// A field added to AutoplayRun must be written here and read in parseReportLine, or it is lost
// when runs come back from worker processes. An empty cause is left out, and the reader fills it
// in as empty again.
std::string reportLine(const AutoplayRun& run) {
    nlohmann::ordered_json line;
    line["level"] = run.level;
    line["seed"] = run.seed;
    line["result"] = run.result;
    line["seconds"] = run.seconds;
    line["kills"] = run.kills;
    line["deflected"] = run.deflected;
    line["section"] = run.section;
    line["band"] = run.band;
    if (!run.cause.empty()) line["cause"] = run.cause;
    line["skill"] = game::botSkillName(run.skill);
    return line.dump();
}

std::optional<AutoplayRun> parseReportLine(const std::string& line) {
    // With exceptions off, text that is not JSON gives a discarded value, which is not an object
    // and ends here. Further down, at() throws on a missing field and get() on a wrong type, and
    // both end in nullopt.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    AutoplayRun run;
    try {
        run.level = json.at("level").get<int>();
        run.seed = json.at("seed").get<unsigned>();
        run.result = json.at("result").get<std::string>();
        run.seconds = json.at("seconds").get<double>();
        run.kills = json.at("kills").get<std::int64_t>();
        run.deflected = json.at("deflected").get<std::int64_t>();
        run.section = json.at("section").get<std::string>();
        // Reports written before the band was in them.
        run.band = json.value("band", 0);
        run.cause = json.value("cause", std::string());
        // Reports written before the skill was in them were played by the expert.
        const std::optional<game::BotSkill> skill =
            game::botSkillNamed(json.value("skill", std::string("expert")));
        if (!skill) return std::nullopt;
        run.skill = *skill;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return run;
}

std::string summaryTable(const std::vector<AutoplayRun>& runs) {
    struct Band {
        int first = 0;
        int last = 0;
        Tally tally;
        std::set<std::string> sections;
    };
    std::map<int, Band> bands;
    for (const AutoplayRun& run : runs) {
        // Must be looked up before bands[run.band] creates the entry. A new band takes its first
        // level from the run; a plain minimum with the initial 0 would show levels 12 to 15 as
        // 0-15.
        const bool fresh = bands.find(run.band) == bands.end();
        Band& band = bands[run.band];
        band.first = fresh ? run.level : std::min(band.first, run.level);
        band.last = fresh ? run.level : std::max(band.last, run.level);
        band.tally.add(run);
        if (!run.section.empty()) band.sections.insert(run.section);
    }
    // A batch is played by one bot.
    const game::BotSkill skill = runs.empty() ? game::BotSkill::Expert : runs.front().skill;
    std::string table =
        "Bot skill: " + std::string(game::botSkillName(skill)) + "\n\n" +
        "| band | levels | runs | won | lost | timeouts | median s (won) | kills | deflected | "
        "sections |\n"
        "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const auto& [index, band] : bands) {
        const Tally& t = band.tally;
        char row[200];
        std::snprintf(row, sizeof row, "| %d | %d-%d | %d | %d | %d | %d | %.1f | %lld | %lld | ",
                      index, band.first, band.last, t.runs, t.won, t.lost, t.timeouts,
                      engine::median(t.wonSeconds), static_cast<long long>(t.kills),
                      static_cast<long long>(t.deflected));
        table += row;
        // The names are added outside the fixed row buffer, since their total length is not
        // bounded; the set gives them sorted and without repeats.
        std::string names;
        for (const std::string& name : band.sections) names += (names.empty() ? "" : ", ") + name;
        table += names + " |\n";
    }
    return table;
}

std::string sectionTable(const std::vector<AutoplayRun>& runs) {
    struct Section {
        Tally tally;
        std::map<std::string, int> causes;
    };
    std::map<std::string, Section> sections;
    for (const AutoplayRun& run : runs) {
        // Runs without a section name, such as those whose game did not start, are gathered under
        // "-".
        Section& section = sections[run.section.empty() ? "-" : run.section];
        section.tally.add(run);
        if (!run.cause.empty()) ++section.causes[run.cause];
    }
    std::string table =
        "| section | runs | won | median s (won) | kills | deflected | lost most by |\n"
        "| --- | --- | --- | --- | --- | --- | --- |\n";
    for (const auto& [name, section] : sections) {
        const Tally& t = section.tally;
        char row[300];
        std::snprintf(row, sizeof row, "| %s | %d | %d | %.1f | %lld | %lld | %s |\n", name.c_str(),
                      t.runs, t.won, engine::median(t.wonSeconds), static_cast<long long>(t.kills),
                      static_cast<long long>(t.deflected), mostCommon(section.causes).c_str());
        table += row;
    }
    return table;
}

int runAutoplayBatch(const Options& options) {
    std::vector<BatchItem> items;
    std::string error;
    if (!batchItems(options, items, error)) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        return 1;
    }
    // What the runs save (progress, preferences) goes to a scratch folder, so that a batch
    // leaves the player's saved level and coins alone.
    std::error_code ec;
    // The process id keeps two batches running at the same time out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ec) / ("deflect-autoplay-" + std::to_string(getpid()));
    // The runs' info lines stay in the log file; the terminal gets the run lines.
    engine::log::setStderrLevel(engine::log::Level::Warning);
    std::vector<AutoplayRun> runs;
    runs.reserve(items.size());
    const Progress progress(items.size());
    progress.update(0);
    playBatch(options, items, batchJobs(options), scratch.string(),
              [&](size_t, const AutoplayRun& run) {
                  // neverWon pairs runs[i] with items[i], so the runs must be kept in the order of
                  // the items.
                  runs.push_back(run);
                  progress.clear();
                  // A line a run as it ends, also into a pipe or a file that someone is following.
                  std::printf("%s\n", runLine(run).c_str());
                  std::fflush(stdout);
                  progress.update(runs.size());
              });
    progress.clear();
    engine::log::setStderrLevel(engine::log::Level::Info);
    std::filesystem::remove_all(scratch, ec);

    std::fputs(summaryTable(runs).c_str(), stdout);
    if (options.bySection || options.everySection)
        std::fputs(("\n" + sectionTable(runs)).c_str(), stdout);
    const std::vector<std::string> unwon = neverWon(items, runs, options.everySection);
    for (const std::string& what : unwon) std::printf("deflect: %s was not won\n", what.c_str());
    // A single win with any seed is enough for a level or section. A report that cannot be written
    // sets the status to 1 below even when all were won.
    int status = unwon.empty() ? 0 : 1;
    if (!options.report.empty()) {
        std::string lines;
        for (const AutoplayRun& run : runs) lines += reportLine(run) + "\n";
        if (!engine::writeFile(options.report, lines, error)) {
            std::fprintf(stderr, "deflect: no report written: %s\n", error.c_str());
            status = 1;
        }
    }
    std::fflush(stdout);
    return status;
}

}  // namespace deflect::app
