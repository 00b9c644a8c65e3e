#include "app/worker_pool.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

namespace deflect::app {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Lines read from a pipe as they come, in pieces of any size.
struct LineReader {
    int fd = -1;
    std::string pending;

    // Reads what is there; false at the end of the pipe (or on an error).
    bool fill() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            pending.append(buffer, static_cast<size_t>(n));
            return true;
        }
    }
    std::optional<std::string> next() {
        const size_t end = pending.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }
};

// The worker's side: an item index a line in, its answer a line out, until the end of input.
[[noreturn]] void serve(const WorkerTasks& tasks, int in, int out) {
    if (tasks.startWorker) tasks.startWorker();
    LineReader reader{in, {}};
    for (;;) {
        std::optional<std::string> line = reader.next();
        if (!line) {
            if (!reader.fill()) _exit(0);
            continue;
        }
        const size_t item = std::stoul(*line);
        if (!writeAll(out, tasks.work(item) + "\n")) _exit(1);
    }
}

struct Worker {
    pid_t pid = -1;
    int items = -1;  // where this process writes the item indices
    LineReader answers;
    size_t busyWith = kNone;
};

class Pool {
public:
    explicit Pool(const WorkerTasks& tasks) : tasks_(tasks), answers_(tasks.count) {}

    bool run() {
        const int wanted = std::max(1, std::min<int>(tasks_.workers, int(tasks_.count)));
        for (int i = 0; i < wanted; ++i)
            if (!start()) break;
        if (workers_.empty()) return false;
        while (!workers_.empty()) {
            std::vector<pollfd> fds;
            for (const Worker& w : workers_) fds.push_back({w.answers.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                std::perror("deflect: poll");
                break;
            }
            for (size_t i = fds.size(); i-- > 0;)
                if (fds[i].revents != 0) readFrom(i);
        }
        // Whatever was never answered (no worker could be started to do it) counts as failed.
        for (; delivered_ < tasks_.count; ++delivered_)
            tasks_.done(delivered_, answers_[delivered_] ? &*answers_[delivered_] : nullptr);
        return true;
    }

private:
    bool start() {
        int items[2];
        int answers[2];
        if (::pipe(items) != 0) return false;
        if (::pipe(answers) != 0) {
            ::close(items[0]);
            ::close(items[1]);
            return false;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The other workers' pipes stay with this process alone, so that each worker sees
            // the end of its input when this process closes it.
            for (const Worker& w : workers_) {
                ::close(w.items);
                ::close(w.answers.fd);
            }
            ::close(items[1]);
            ::close(answers[0]);
            serve(tasks_, items[0], answers[1]);
        }
        ::close(items[0]);
        ::close(answers[1]);
        if (pid < 0) {
            ::close(items[1]);
            ::close(answers[0]);
            return false;
        }
        Worker worker;
        worker.pid = pid;
        worker.items = items[1];
        worker.answers.fd = answers[0];
        workers_.push_back(std::move(worker));
        handOut(workers_.back());
        return true;
    }

    // The next item to the worker, or the end of its input when none is left.
    void handOut(Worker& worker) {
        worker.busyWith = kNone;
        if (next_ < tasks_.count && writeAll(worker.items, std::to_string(next_) + "\n")) {
            worker.busyWith = next_++;
            return;
        }
        if (worker.items >= 0) ::close(worker.items);
        worker.items = -1;
    }

    void readFrom(size_t index) {
        Worker& worker = workers_[index];
        const bool open = worker.answers.fill();
        while (std::optional<std::string> line = worker.answers.next()) {
            if (worker.busyWith == kNone) continue;  // an answer nobody asked for
            answers_[worker.busyWith] = std::move(*line);
            handOut(worker);
        }
        deliver();
        if (open) return;
        // The worker is gone: after its last item, or dead in the middle of one.
        const size_t lost = worker.busyWith;
        if (worker.items >= 0) ::close(worker.items);
        ::close(worker.answers.fd);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(index));
        if (lost == kNone) return;
        std::fprintf(stderr, "deflect: a worker process ended (%s %d) during item %zu\n",
                     WIFSIGNALED(status) ? "signal" : "status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), lost);
        failed_.push_back(lost);
        if (next_ < tasks_.count) start();
        deliver();
    }

    // The answers that follow on from those given, in order.
    void deliver() {
        for (; delivered_ < tasks_.count; ++delivered_) {
            const size_t item = delivered_;
            if (answers_[item]) {
                tasks_.done(item, &*answers_[item]);
            } else if (std::find(failed_.begin(), failed_.end(), item) != failed_.end()) {
                tasks_.done(item, nullptr);
            } else {
                return;
            }
            answers_[item].reset();
        }
    }

    const WorkerTasks& tasks_;
    std::vector<Worker> workers_;
    std::vector<std::optional<std::string>> answers_;
    std::vector<size_t> failed_;
    size_t next_ = 0;
    size_t delivered_ = 0;
};

}  // namespace

bool runInWorkers(const WorkerTasks& tasks) {
    if (tasks.count == 0) return true;
    // A worker that dies leaves a closed pipe; writing to it must fail, not end this process.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    Pool pool(tasks);
    const bool ran = pool.run();
    ::sigaction(SIGPIPE, &previous, nullptr);
    return ran;
}

}  // namespace deflect::app
