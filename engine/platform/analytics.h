#pragma once
// The analytics service, with the operations of a phone's analytics SDK: start-up, the tracking
// consent request, progression events (a status, a name, an optional integer score) and ad
// events. A scene reaches its back end through analytics(scene): whoever builds the scene
// installs one as its `Analytics` service; without one the scene has a logging one of its own.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

const char* progressionStatusName(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    // Asks the player for consent (a phone that has the request); the listener gets the answer,
    // possibly before this returns.
    virtual void requestTrackingAuthorization(
        std::function<void(TrackingAuthorization)> listener) = 0;
    virtual void addProgressionEvent(ProgressionStatus status, std::string_view name,
                                     std::optional<std::int32_t> score = std::nullopt) = 0;
    // An ad's outcome: kind "interstitial" or "rewarded", result "Finished", "Skipped", "Failed".
    virtual void addAdEvent(std::string_view kind, std::string_view result) = 0;
    // Context sent with every later event.
    virtual void setBuildVersion(std::string_view version) = 0;
    virtual void setCohort(std::string_view cohort) = 0;
};

// Keeps every event (tests).
class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string kind;  // "progression" or "ad"
        ProgressionStatus status = ProgressionStatus::Start;
        std::string name;  // the progression name, or the ad kind
        std::optional<std::int32_t> score;
        std::string result;  // ads only
    };
    std::vector<Event> events;
    int initializeCalls = 0;
    int consentRequests = 0;
    TrackingAuthorization answer = TrackingAuthorization::Authorized;
    std::string buildVersion;
    std::string cohort;

    void initialize() override { ++initializeCalls; }
    bool initialized() const override { return initializeCalls > 0; }
    void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override;
    void addProgressionEvent(ProgressionStatus status, std::string_view name,
                             std::optional<std::int32_t> score = std::nullopt) override;
    void addAdEvent(std::string_view kind, std::string_view result) override;
    void setBuildVersion(std::string_view version) override { buildVersion = version; }
    void setCohort(std::string_view value) override { cohort = value; }
};

// The scene's back end: its `Analytics` service (not owned), else one that the scene owns and
// that writes one debug line per event.
Analytics& analytics(Scene& scene);

}  // namespace engine
