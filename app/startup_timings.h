#pragma once
// --timings: how long the program takes from its start to the end of its first frame, and
// where that time goes.
#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace deflect::app {

class StartupTimings {
public:
    using Clock = std::chrono::steady_clock;

    // The moment the program started: taken while its static data is set up, before main.
    static Clock::time_point programStart();

    // Closes the phase that ran since the previous mark (or the program's start).
    void mark(std::string_view phase);
    double totalMilliseconds() const;
    // "cold start 61.2 ms (types 0.3 ms, display 1.1 ms, ...)".
    std::string describe() const;

private:
    struct Phase {
        std::string_view name;
        double milliseconds = 0.0;
    };
    std::array<Phase, 8> phases_{};
    int count_ = 0;
    Clock::time_point last_ = programStart();
};

}  // namespace deflect::app
