#pragma once
// The ad network, with the operations of a phone's ad SDK: start-up with a game id (test mode,
// per-placement loading) and an initialisation listener; per-placement loading and readiness;
// shows whose progress reaches every registered show listener; a banner that loads with its
// own callbacks, shows at a position and hides without being destroyed.
//
// Every notice and callback is delivered later on the main thread, never from inside the call
// that caused it. Each show has an id, carried by its notices, so that a listener can tell its
// own show from another one.
//
// A scene reaches its back end through adNetwork(scene): whoever builds the scene installs one
// as its `AdNetwork` service; without one the scene has a local network of its own
// (local_ad_network.h) with the default settings. Main thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Scene;

enum class AdInitError { Internal, InvalidArgument, AdBlockerDetected };
std::span<const std::string_view> enumNames(AdInitError);
std::string_view adInitErrorName(AdInitError error);

enum class AdShowResult { Failed, Skipped, Finished };
std::string_view adShowResultName(AdShowResult result);

enum class BannerPosition { TopCenter, BottomCenter };

// A show's id; 0 is no show (notices that concern no show in particular).
using AdShowId = std::uint32_t;

class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void onAdReady(const std::string& placementId) = 0;
    virtual void onShowStart(const std::string& placementId, AdShowId show) = 0;
    virtual void onShowFinished(const std::string& placementId, AdShowId show,
                                AdShowResult result) = 0;
    virtual void onShowError(const std::string& placementId, AdShowId show,
                             const std::string& message) = 0;
};

using BannerLoaded = std::function<void()>;
using BannerError = std::function<void(const std::string& message)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual bool isSupported() const = 0;
    // The listener is told once, later, of completion or failure; it must stay alive until then
    // or be forgotten first.
    virtual void initialize(std::string_view gameId, bool testMode, bool enablePerPlacementLoad,
                            AdInitListener* listener) = 0;
    virtual void forgetInitializationListener(AdInitListener& listener) = 0;
    virtual bool isInitialized() const = 0;

    // With per-placement loading, a placement loads when asked to (again after each show);
    // otherwise every placement loads after start-up and again after each show.
    virtual void load(std::string_view placementId) = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    // Starts showing a ready placement; what becomes of it reaches the show listeners.
    virtual AdShowId show(std::string_view placementId) = 0;
    virtual void addListener(AdShowListener& listener) = 0;
    virtual void removeListener(AdShowListener& listener) = 0;
    // The longest time, in seconds of real time, that one show of this network can play.
    virtual float longestShowSeconds() const = 0;

    virtual void setBannerPosition(BannerPosition position) = 0;
    // One of the two callbacks is called, later.
    virtual void loadBanner(std::string_view placementId, BannerLoaded onLoaded,
                            BannerError onError) = 0;
    virtual void showBanner(std::string_view placementId) = 0;
    virtual void hideBanner() = 0;
};

// The scene's back end: its `AdNetwork` service (not owned), else a local network that the
// scene owns, made on first use with the default settings and taking part in its frames.
AdNetwork& adNetwork(Scene& scene);

}  // namespace engine
