#pragma once
// An ad network that runs in the program: it starts up after a latency, loads each placement
// after a latency (a load may find no ad: it tries again after a delay), shows one ad at a
// time and keeps a banner. Its behaviour comes from LocalAdsConfig; one seed gives one sequence
// of fills and failures.
//
// It takes part in the scene's frames as a system: at the start of each frame its clocks move
// by the frame's real (unscaled) time and the notices queued since the last frame are
// delivered, in the order they arose. Drawing is not its business: a presenter reads the
// current show and the banner, and closes the show when the player asks (closeShow), or hands
// over the verdict of its own panel (endShow).
#include <string>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/random.h"
#include "engine/platform/ads/ad_network.h"
#include "engine/platform/ads/local_ads_config.h"

namespace engine {

// The show on screen, as a presenter sees it.
struct LocalAdShow {
    AdShowId id = 0;
    std::string placementId;
    AdKind kind = AdKind::Interstitial;
    float elapsed = 0;  // seconds of real time since it started
    float length = 0;
    float closableAfter = 0;  // closing before this does nothing
};

class LocalAdNetwork final : public AdNetwork, public SceneSystem {
public:
    explicit LocalAdNetwork(LocalAdsConfig config = {});
    ~LocalAdNetwork() override;

    const LocalAdsConfig& config() const { return config_; }
    // The settings from now on; loads under way keep their times.
    void setConfig(LocalAdsConfig config);

    bool isSupported() const override { return true; }
    void initialize(std::string_view gameId, bool testMode, bool enablePerPlacementLoad,
                    AdInitListener* listener) override;
    void forgetInitializationListener(AdInitListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(std::string_view placementId) override;
    bool isReady(std::string_view placementId) const override;
    AdShowId show(std::string_view placementId) override;
    void addListener(AdShowListener& listener) override;
    void removeListener(AdShowListener& listener) override;
    float longestShowSeconds() const override;
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void loadBanner(std::string_view placementId, BannerLoaded onLoaded,
                    BannerError onError) override;
    void showBanner(std::string_view placementId) override;
    void hideBanner() override;

    // The show playing, or null.
    const LocalAdShow* currentShow() const { return showing_ ? &show_ : nullptr; }
    bool canClose() const;
    // The player closes the show: finished at its end, skipped before (once it may be closed).
    // False when there is no show or it may not be closed yet.
    bool closeShow();
    // Ends the show with a presenter's verdict (its own panel timed it).
    void endShow(AdShowResult result);
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool testMode() const { return testMode_; }

    // Moves the clocks by `seconds` of real time and delivers what is due. The scene calls it
    // with each frame's unscaled time.
    void advance(float seconds);
    void beginFrame(Scene& scene) override;

private:
    enum class LoadState { Idle, Loading, Ready };
    struct Placement {
        AdPlacement def;
        LoadState state = LoadState::Idle;
        float timer = 0;  // seconds left of the load under way
    };
    enum class NoticeKind {
        Initialized,
        InitFailed,
        Ready,
        Started,
        Finished,
        Error,
        BannerDone,
        BannerFailed
    };
    struct Notice {
        NoticeKind kind = NoticeKind::Ready;
        std::string placementId;
        AdShowId show = 0;
        AdShowResult result = AdShowResult::Failed;
        AdInitError initError = AdInitError::Internal;
        std::string message;
        BannerLoaded bannerLoaded;
        BannerError bannerError;
    };

    Placement* find(std::string_view placementId);
    const Placement* find(std::string_view placementId) const;
    void startLoading(Placement& placement, float delay);
    void finishLoading(Placement& placement);
    void finishBannerLoad();
    void queue(Notice notice);
    void queueError(std::string_view placementId, AdShowId show, std::string message);
    void deliver(const Notice& notice);
    // In [0, 1).
    float draw();

    LocalAdsConfig config_;
    UniformRandom random_;
    std::vector<Placement> placements_;
    std::vector<AdShowListener*> listeners_;  // null: removed while notices were delivered
    AdInitListener* initListener_ = nullptr;
    std::vector<Notice> queued_;
    std::vector<Notice> delivering_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool perPlacementLoad_ = false;
    bool testMode_ = false;
    float initTimer_ = 0;
    AdShowId lastShow_ = 0;
    bool showing_ = false;
    LocalAdShow show_;
    // The banner: one placement, loaded once per loadBanner.
    std::string bannerPlacement_;
    BannerLoaded bannerLoaded_;
    BannerError bannerError_;
    bool bannerLoading_ = false;
    float bannerTimer_ = 0;
    bool bannerIsLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace engine
