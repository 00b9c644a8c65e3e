/*
 * Splits the time since static initialisation into consecutive named phases. Each mark measures
 * from the one before and moves last_ forward, so the phases add up to the total, and time after
 * the final mark appears in neither.
 */
#include "app/startup_timings.h"

#include <cstdio>

namespace deflect::app {
namespace {

// Initialised with the other static data of the program, so before main runs.
const StartupTimings::Clock::time_point startOfProgram = StartupTimings::Clock::now();

std::string milliseconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", value);
    return text;
}

}  // namespace

StartupTimings::Clock::time_point StartupTimings::programStart() {
    return startOfProgram;
}

void StartupTimings::mark(std::string_view phase) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    // With 8 slots, a ninth mark adds its time to the eighth phase, which keeps its own name.
    if (count_ == int(phases_.size())) {
        phases_.back().milliseconds += elapsed;  // more phases than slots: the last one grows
        return;
    }
    // The name is kept as a view, so its characters must stay alive until describe has been
    // called.
    phases_[count_++] = {phase, elapsed};
}

double StartupTimings::totalMilliseconds() const {
    return std::chrono::duration<double, std::milli>(last_ - startOfProgram).count();
}

std::string StartupTimings::describe() const {
    std::string text = "cold start " + milliseconds(totalMilliseconds()) + " (";
    for (int i = 0; i < count_; ++i) {
        if (i > 0) text += ", ";
        text += std::string(phases_[i].name) + " " + milliseconds(phases_[i].milliseconds);
    }
    return text + ")";
}

}  // namespace deflect::app
