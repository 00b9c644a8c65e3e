#pragma once
// Work spread over worker processes: forked copies of this process, each doing one item at a
// time as this process hands the items out, their answers gathered back in the items' order.
// Processes rather than threads, because a game keeps process-wide state (the log, the handle
// table, scratch buffers) that two games in one process would share.
#include <cstddef>
#include <functional>
#include <string>

namespace deflect::app {

struct WorkerTasks {
    size_t count = 0;  // the items 0 to count - 1
    int workers = 1;   // processes at most, each doing one item at a time
    // In each worker once, before its first item.
    std::function<void()> startWorker;
    // In a worker: item i's answer, on one line (no newline in it).
    std::function<std::string(size_t)> work;
    // In this process, in the order of the items: item i's answer, or null when its worker
    // died doing it (another worker takes the items that are left).
    std::function<void(size_t, const std::string*)> done;
};

// Does every item; false when not a single worker could be started (then nothing was done and
// `done` was never called). Stdout and stderr are flushed before each fork.
bool runInWorkers(const WorkerTasks& tasks);

}  // namespace deflect::app
