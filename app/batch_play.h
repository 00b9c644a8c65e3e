#pragma once
// Plays the runs of an autoplay batch, one after another or several at once in worker
// processes, with the same runs, log lines and order either way.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay_runs.h"
#include "app/options.h"

namespace deflect::app {

struct BatchItem {
    int level = 0;
    unsigned seed = 1;
    std::string section;  // a section name: the level is that section alone; empty: its own
};

// What a batch never won, in the order played: "level 3", or "section maze" when `bySection`
// (a batch of every section); runs[i] is the run of items[i].
std::vector<std::string> neverWon(const std::vector<BatchItem>& items,
                                  const std::vector<AutoplayRun>& runs, bool bySection);

// How many runs at once: --jobs, else one per core this process may use.
int batchJobs(const Options& options);

// Plays every item in a fresh game and a fresh data folder of its own under `scratch`, `jobs`
// at a time (1: in this process), and hands each run to `finished` in the items' order. The
// runs' log lines reach the log in that order too, before their run.
void playBatch(const Options& options, const std::vector<BatchItem>& items, int jobs,
               const std::string& scratch,
               const std::function<void(size_t, const AutoplayRun&)>& finished);

}  // namespace deflect::app
