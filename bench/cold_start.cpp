// A cold start: the deflect program launched headless (and offscreen) for one frame, timed from
// the launch to its exit, and the start it reports itself with --timings (program start to the
// end of the first frame).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
    bool ok = false;
    std::string output;
};

// Runs the program with `args`, its stdout read back and its log lines on stderr dropped.
Launch launch(std::vector<std::string> args) {
    Launch result;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    if (spawned != 0) return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The figure after "cold start " in the program's --timings line, in milliseconds.
double reportedColdStart(const std::string& output) {
    const std::string key = "cold start ";
    const size_t at = output.find(key);
    return at == std::string::npos ? -1.0 : std::strtod(output.c_str() + at + key.size(), nullptr);
}

void BM_ColdStart(benchmark::State& state, const char* mode) {
    const std::string dataDir = "/tmp/deflect-bench-cold-start";
    double reported = 0;
    for (auto _ : state) {
        const Launch run =
            launch({DEFLECT_PROGRAM, mode, "--frames", "1", "--timings", "--data-dir", dataDir});
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        reported += reportedColdStart(run.output);
    }
    state.counters["reported_ms"] = reported / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_ColdStart, headless, "--headless")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStart, offscreen, "--offscreen")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
