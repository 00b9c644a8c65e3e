#pragma once
// Test seam: makes the writes of files.h fail at one step, the way a full disk, a read-only
// folder or a failing device would, so that what callers do with a failed write can be tested
// on any machine. Not for use outside tests.
#include <cerrno>

namespace engine {

enum class WriteStep { Open, Write, Sync, Close, Rename };

// While it lives, every write fails at `step` with `errorNumber` (ENOSPC: disk full, EROFS:
// read-only, EIO: device error). One at a time.
class SimulatedWriteFailure {
public:
    explicit SimulatedWriteFailure(WriteStep step, int errorNumber = ENOSPC);
    ~SimulatedWriteFailure();
    SimulatedWriteFailure(const SimulatedWriteFailure&) = delete;
    SimulatedWriteFailure& operator=(const SimulatedWriteFailure&) = delete;

    // Writes it made fail so far.
    int failures() const { return failures_; }

private:
    friend int simulatedWriteError(WriteStep step);
    WriteStep step_;
    int errorNumber_;
    int failures_ = 0;
};

// The error number a live SimulatedWriteFailure gives `step`, 0 when there is none.
int simulatedWriteError(WriteStep step);

}  // namespace engine
