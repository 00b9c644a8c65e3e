#include "app/batch_play.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <thread>

#include "app/worker_pool.h"
#include "engine/core/log.h"

namespace deflect::app {
namespace {

// Each run saves into a folder of its own, so that no run reads what another one saved and
// the runs can be played in any order, or at once.
AutoplayRun playItem(const Options& options, const BatchItem& item, const std::string& scratch,
                     size_t index) {
    const std::filesystem::path folder =
        std::filesystem::path(scratch) / ("run-" + std::to_string(index));
    AutoplayRun run =
        playAutoplayRun(options, folder.string(), item.level, item.seed, item.section);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return run;
}

// A worker's answer: the run's report line and the log lines the run wrote, on one line.
std::string answerOf(const AutoplayRun& run, const std::vector<engine::log::Entry>& entries) {
    nlohmann::json log = nlohmann::json::array();
    for (const engine::log::Entry& entry : entries)
        log.push_back({static_cast<int>(entry.level), entry.text, entry.context});
    const nlohmann::json answer = {{"run", reportLine(run)}, {"log", std::move(log)}};
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Files the worker's log lines here, as they would have been written in this process.
void fileLogLines(const nlohmann::json& log) {
    for (const nlohmann::json& line : log) {
        std::string text = line.at(1).get<std::string>();
        const std::string context = line.at(2).get<std::string>();
        if (!context.empty()) text += " (" + context + ")";
        engine::log::write(static_cast<engine::log::Level>(line.at(0).get<int>()), text);
    }
}

// The run an answer gives; an "error" run when there is none (its worker died) or it cannot
// be read.
AutoplayRun readAnswer(const BatchItem& item, const std::string* answer) {
    AutoplayRun failed;
    failed.level = item.level;
    failed.seed = item.seed;
    failed.result = "error";
    if (!answer) return failed;
    const nlohmann::json json = nlohmann::json::parse(*answer, nullptr, false);
    try {
        fileLogLines(json.at("log"));
        if (std::optional<AutoplayRun> run = parseReportLine(json.at("run").get<std::string>()))
            return *run;
    } catch (const nlohmann::json::exception&) {
    }
    engine::log::error("the answer of a worker process cannot be read: " + answer->substr(0, 120));
    return failed;
}

}  // namespace

std::vector<std::string> neverWon(const std::vector<BatchItem>& items,
                                  const std::vector<AutoplayRun>& runs, bool bySection) {
    std::vector<std::string> played;
    std::set<std::string> won;
    for (size_t i = 0; i < items.size() && i < runs.size(); ++i) {
        const std::string what =
            bySection ? "section " + items[i].section : "level " + std::to_string(items[i].level);
        if (std::find(played.begin(), played.end(), what) == played.end()) played.push_back(what);
        if (runs[i].result == "won") won.insert(what);
    }
    std::vector<std::string> unwon;
    for (const std::string& what : played)
        if (!won.contains(what)) unwon.push_back(what);
    return unwon;
}

int batchJobs(const Options& options) {
#ifdef __EMSCRIPTEN__
    // A page has one process and no others to start: its runs go one after another.
    (void)options;
    return 1;
#else
    if (options.jobs > 0) return options.jobs;
    // The cores this process may run on (taskset, a container's share), else the machine's.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

void playBatch(const Options& options, const std::vector<BatchItem>& items, int jobs,
               const std::string& scratch,
               const std::function<void(size_t, const AutoplayRun&)>& finished) {
    auto serial = [&] {
        for (size_t i = 0; i < items.size(); ++i)
            finished(i, playItem(options, items[i], scratch, i));
    };
    if (jobs <= 1 || items.size() <= 1) return serial();
    WorkerTasks tasks;
    tasks.count = items.size();
    tasks.workers = jobs;
    // This process files the workers' log lines, in the order of the runs.
    tasks.startWorker = [] { engine::log::setFile({}); };
    tasks.work = [&](size_t i) {
        const engine::log::Capture capture;
        const AutoplayRun run = playItem(options, items[i], scratch, i);
        return answerOf(run, capture.entries());
    };
    tasks.done = [&](size_t i, const std::string* answer) {
        finished(i, readAnswer(items[i], answer));
    };
    if (runInWorkers(tasks)) return;
    engine::log::warning("no worker process could be started; the runs are played one by one");
    serial();
}

}  // namespace deflect::app
