/*
 * Two back ends for analytics, one that writes events to the log and one that keeps them in a
 * vector, and the function that picks a scene's back end. Both deal with an event inside the call,
 * with no queue, and neither asks whether initialize came first.
 */
#include "engine/platform/analytics.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

class LoggingAnalytics final : public Analytics {
public:
    void initialize() override { initialized_ = true; }
    bool initialized() const override { return initialized_; }
    void requestTrackingAuthorization(
        std::function<void(TrackingAuthorization)> listener) override {
        // The listener runs before this call returns, so the caller's state must be ready by then.
        // Calling an empty std::function would throw, hence the test.
        if (listener) listener(TrackingAuthorization::Authorized);
    }
    void addProgressionEvent(ProgressionStatus status, std::string_view name,
                             std::optional<std::int32_t> score) override {
        std::string line = "analytics: ";
        line += progressionStatusName(status);
        line += ' ';
        line += name;
        if (score) line += ", score " + std::to_string(*score);
        log::info(line);
    }
    void addAdEvent(std::string_view kind, std::string_view result) override {
        log::info("analytics: ad " + std::string(kind) + " " + std::string(result));
    }
    void setBuildVersion(std::string_view) override {}
    void setCohort(std::string_view) override {}

private:
    bool initialized_ = false;
};

struct SceneAnalytics {
    LoggingAnalytics backEnd;
};

}  // namespace

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler can warn
    // when a new status has no name here.
    return "start";
}

void RecordingAnalytics::requestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> listener) {
    ++consentRequests;
    if (listener) listener(answer);
}

void RecordingAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view name,
                                             std::optional<std::int32_t> score) {
    events.push_back({"progression", status, std::string(name), score, {}});
}

void RecordingAnalytics::addAdEvent(std::string_view kind, std::string_view result) {
    // Start only fills the status field, which means nothing for an ad; tell events apart by
    // `kind` first.
    events.push_back(
        {"ad", ProgressionStatus::Start, std::string(kind), std::nullopt, std::string(result)});
}

Analytics& analytics(Scene& scene) {
    // Looked up on each call and not cached here, so an installed service takes precedence over
    // the logging one as soon as the scene returns it.
    if (Analytics* installed = scene.service<Analytics>()) return *installed;
    return scene.local<SceneAnalytics>().backEnd;
}

}  // namespace engine
