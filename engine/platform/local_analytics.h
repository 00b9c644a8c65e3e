#pragma once
// The desktop's analytics back end: every event is a JSON line (analytics_line.h) appended to
// analytics.jsonl in a folder (the data folder in the app), tagged with a session id made for
// this launch.
//
// Off the frame: an event is formatted on the main thread into a buffer that a writer thread
// appends to the file about once a second (sooner when much is waiting), and at destruction.
// Events that come before initialize() wait for it, as a phone SDK queues them; those of a
// session that never initializes are dropped at exit, with a line that says so. Past 5 MB the
// file becomes analytics.jsonl.1 (replacing an older one) before the next lines go in.
// A batch that cannot be written (a full disk, a read-only folder) is lost, not retried: the
// first failure of a row of them is one warning in the log, play goes on, and counts() keeps
// such events apart from the written ones. Main thread only, except for the writer inside.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/analytics.h"
#include "engine/platform/analytics_line.h"

namespace engine {

inline constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
inline constexpr std::uintmax_t kAnalyticsRollOverBytes = 5 * 1024 * 1024;

class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(const std::filesystem::path& folder);
    ~LocalAnalytics() override;  // writes what is queued
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void initialize() override;
    bool initialized() const override { return initialized_; }
    // A desktop asks nobody: authorised at once.
    void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override;
    void addProgressionEvent(ProgressionStatus status, std::string_view name,
                             std::optional<std::int32_t> score = std::nullopt) override;
    void addAdEvent(std::string_view kind, std::string_view result) override;
    void setBuildVersion(std::string_view version) override { build_ = version; }
    void setCohort(std::string_view cohort) override { cohort_ = cohort; }

    // Writes what is queued (once initialized) and waits until it is in the file or lost.
    void flush();

    struct Counts {
        std::uint64_t recorded = 0;  // events given to it
        std::uint64_t written = 0;   // in the file
        std::uint64_t lost = 0;      // not written, and never will be
    };
    Counts counts() const;
    const std::string& session() const { return session_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void add(AnalyticsLine line);  // completes the line with the time and the context
    void writerLoop();
    // Writes the queue when initialized; `lock` holds mutex_ and is released meanwhile.
    void writeQueued(std::unique_lock<std::mutex>& lock);
    bool append(const std::string& lines, std::string& error);
    // Logs what the writer found since the last call (main thread).
    void reportProblems();

    std::filesystem::path file_;
    std::filesystem::path previous_;  // file_ + ".1"
    std::string session_;
    std::string build_;
    std::string cohort_;
    bool initialized_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the writer: work or stop
    std::condition_variable written_;  // flush(): a write round ended
    std::string queued_;               // formatted lines, waiting
    std::string writing_;              // the writer's batch (its capacity is kept for the next)
    std::uint64_t queuedEvents_ = 0;
    Counts counts_;
    bool writable_ = false;  // initialize() came: the queue may go to the file
    bool stopping_ = false;
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesDone_ = 0;
    bool failing_ = false;  // the last batch failed
    std::string failure_;   // the first failure of this row, not yet logged
    bool overflowReported_ = false;
    std::thread writer_;
};

}  // namespace engine
