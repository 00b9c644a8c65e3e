/*
 * Keeps one file-wide pointer to the live failure object; asking about its step counts a failure
 * and returns its error number, any other step gets 0.
 */
#include "engine/platform/write_failure.h"

namespace engine {
namespace {

SimulatedWriteFailure* active = nullptr;

}  // namespace

SimulatedWriteFailure::SimulatedWriteFailure(WriteStep step, int errorNumber)
    : step_(step), errorNumber_(errorNumber) {
    active = this;
}

SimulatedWriteFailure::~SimulatedWriteFailure() {
    active = nullptr;
}

int simulatedWriteError(WriteStep step) {
    if (!active || active->step_ != step) return 0;
    ++active->failures_;
    return active->errorNumber_;
}

}  // namespace engine
