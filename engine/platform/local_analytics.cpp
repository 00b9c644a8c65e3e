/*
 * Formats analytics events as lines on the caller's thread, queues them under a mutex and appends
 * them to a file from a writer thread that wakes about once a second. Nothing is written until
 * initialize() makes the queue writable. flush() waits for a round of the writer and the
 * destructor stops it after a last one; without a thread both write themselves. Write failures are
 * stored under the mutex and logged later by a calling thread.
 */
#include "engine/platform/local_analytics.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

constexpr size_t kLineBytes = 1024;
// Room enough for a second of events; more than half of it full wakes the writer early.
constexpr size_t kBatchBytes = 64 * 1024;
// Until initialize(): beyond this the oldest queue is kept and newer events are lost.
constexpr size_t kMaxQueuedBytes = 1024 * 1024;
constexpr auto kWriteInterval = std::chrono::seconds(1);

// Joins two 32-bit draws into 64 bits and mixes in the clock, so ids still vary where
// random_device repeats its sequence. The buffer holds 16 hex digits and the final zero.
std::string newSessionId() {
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    const std::uint64_t clock =
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    char id[17];
    std::snprintf(id, sizeof id, "%016" PRIx64, ((high << 32) | low) ^ clock);
    return id;
}

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& folder)
    : file_(folder / kAnalyticsFile), session_(newSessionId()) {
    previous_ = file_;
    previous_ += ".1";
    // Both buffers are reserved because writeQueued() swaps them, and each serves as the queue in
    // turn.
    queued_.reserve(kBatchBytes);
    writing_.reserve(kBatchBytes);
    try {
        writer_ = std::thread([this] { writerLoop(); });
    } catch (const std::system_error& e) {
        // flush() and the destructor write on the caller's thread instead.
        log::warning(std::string("analytics: no writer thread (") + e.what() +
                     "); events are written at exit");
    }
}

LocalAnalytics::~LocalAnalytics() {
    {
        std::unique_lock lock(mutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
        if (!writer_.joinable()) writeQueued(lock);
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    // The writer has ended, so no lock is needed here. Events remain only if the queue never
    // became writable.
    if (queuedEvents_ > 0) {
        counts_.lost += queuedEvents_;
        log::info("analytics: " + std::to_string(queuedEvents_) +
                  " event(s) dropped: the analytics service was never initialized");
    }
    reportProblems();
    if (counts_.lost > 0)
        log::warning("analytics: " + std::to_string(counts_.lost) + " of " +
                     std::to_string(counts_.recorded) + " event(s) could not be written to " +
                     file_.string());
}

void LocalAnalytics::initialize() {
    initialized_ = true;
    {
        const std::lock_guard lock(mutex_);
        writable_ = true;
    }
    wake_.notify_one();
}

void LocalAnalytics::requestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> listener) {
    // The listener runs before this call returns.
    if (listener) listener(TrackingAuthorization::Authorized);
}

void LocalAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view name,
                                         std::optional<std::int32_t> score) {
    AnalyticsLine line;
    line.kind = kAnalyticsProgression;
    line.name = name;
    line.status = progressionStatusName(status);
    line.level = analyticsLevelLabel(name);
    line.score = score;
    add(line);
}

void LocalAnalytics::addAdEvent(std::string_view kind, std::string_view result) {
    AnalyticsLine line;
    line.kind = kAnalyticsAd;
    line.name = kind;
    line.result = result;
    add(line);
}

void LocalAnalytics::add(AnalyticsLine line) {
    line.timeMs = nowMs();
    line.session = session_;
    line.build = build_;
    line.cohort = cohort_;
    char text[kLineBytes];
    const size_t length = formatAnalyticsLine(line, text);
    bool wake = false;
    bool overflow = false;
    {
        const std::lock_guard lock(mutex_);
        ++counts_.recorded;
        // A length of 0 means the line did not fit its buffer. The size cap holds only before
        // initialize(): with 1048500 bytes queued, a 100-byte line would pass 1048576 and is
        // counted as lost.
        if (length == 0 || (!writable_ && queued_.size() + length > kMaxQueuedBytes)) {
            ++counts_.lost;
            // Only the first overflow is logged, or each later event would add a warning.
            overflow = length > 0 && !overflowReported_;
            overflowReported_ = overflowReported_ || overflow;
        } else {
            queued_.append(text, length);
            ++queuedEvents_;
            wake = writable_ && queued_.size() > kBatchBytes / 2;
        }
    }
    if (wake) wake_.notify_one();
    if (length == 0)
        log::warning("analytics: an event too long for a line was dropped (" +
                     std::string(line.name.substr(0, 120)) + ")");
    if (overflow)
        log::warning("analytics: " + std::to_string(kMaxQueuedBytes) +
                     " bytes of events wait for the service to start; later ones are dropped");
    reportProblems();
}

void LocalAnalytics::flush() {
    {
        std::unique_lock lock(mutex_);
        if (writer_.joinable()) {
            const std::uint64_t asked = ++flushesAsked_;
            wake_.notify_one();
            // Waits for a round that began after this request. Before initialize() that round
            // writes nothing, and the events stay queued.
            written_.wait(lock, [&] { return flushesDone_ >= asked; });
        } else {
            writeQueued(lock);
        }
    }
    reportProblems();
}

LocalAnalytics::Counts LocalAnalytics::counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

void LocalAnalytics::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A timeout also leads to a round, so small batches wait about a second at most.
        wake_.wait_for(lock, kWriteInterval, [&] {
            return stopping_ || flushesAsked_ > flushesDone_ ||
                   (writable_ && queued_.size() > kBatchBytes / 2);
        });
        // Both values are read before writeQueued() releases the lock. If flush 3 arrives while
        // the round for flush 2 writes, flushesDone_ becomes 2 and the loop goes round again at
        // once; a stop set meanwhile likewise gets one more round for late events.
        const std::uint64_t asked = flushesAsked_;
        const bool stop = stopping_;
        writeQueued(lock);
        flushesDone_ = asked;
        written_.notify_all();
        if (stop) return;
    }
}

// Enters and leaves with the lock held but releases it during the file work, so that add() never
// waits for the disk.
void LocalAnalytics::writeQueued(std::unique_lock<std::mutex>& lock) {
    if (!writable_ || queued_.empty()) return;
    writing_.swap(queued_);
    const std::uint64_t events = queuedEvents_;
    queuedEvents_ = 0;
    lock.unlock();
    std::string error;
    const bool ok = append(writing_, error);
    writing_.clear();
    lock.lock();
    (ok ? counts_.written : counts_.lost) += events;
    // Keeps the first error of a run of failures; a success ends the run, so the next failure is
    // reported again. A failed batch is counted as lost and not queued again.
    if (!ok && !failing_) failure_ = error;
    failing_ = !ok;
}

bool LocalAnalytics::append(const std::string& lines, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    // Rolls over before the append, so the file passes the limit only when a single batch is
    // larger than it. A missing file sets ec and goes straight to appendLines(), which creates it.
    if (!ec && size > 0 && size + lines.size() > kAnalyticsRollOverBytes) {
        // Replaces the file rolled over earlier, so one older file is kept.
        std::filesystem::rename(file_, previous_, ec);
        if (ec) {
            error = "cannot roll " + file_.string() + " over: " + ec.message();
            return false;
        }
    }
    return appendLines(file_, lines, error);
}

void LocalAnalytics::reportProblems() {
    std::string failure;
    {
        const std::lock_guard lock(mutex_);
        // Taking the text out under the lock means each failure is logged once, and the logging
        // itself does not hold up the writer.
        failure.swap(failure_);
    }
    if (!failure.empty())
        log::warning("analytics: " + failure + "; events are not kept until it can be written");
}

}  // namespace engine
