/*
 * Plays the part of an ad network with timers and random draws instead of real ads. Calls only
 * change state or queue a notice; advance(), run at the start of each frame, counts the timers
 * down, turns those that ran out into new states and notices, and then delivers what is queued. A
 * placement goes from Idle through Loading to Ready, and a show puts it back to Idle. Placements
 * are kept in a list with their load state, while the one banner has its own fields and looks its
 * definition up in the settings.
 */
#include "engine/platform/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Room for the notices of a busy frame, so that queuing them does not grow the lists.
constexpr size_t kNoticeRoom = 16;

// "%g" drops trailing zeros, so 5 gives "5 s" and 0.5 gives "0.5 s".
std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(value));
    return text;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdsConfig config) {
    // Both lists get the room because advance() swaps them, each serving in turn as the queue and
    // as the list being delivered.
    queued_.reserve(kNoticeRoom);
    delivering_.reserve(kNoticeRoom);
    setConfig(std::move(config));
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::setConfig(LocalAdsConfig config) {
    config_ = std::move(config);
    // Reseeding restarts the run of draws, so the same seed and the same order of calls give the
    // same fills and failures.
    random_.seed(std::uint32_t(config_.seed));
    for (const AdPlacement& def : config_.placements) {
        if (def.kind == AdKind::Banner) continue;
        // A placement already in the list keeps its load state and timer; only its definition is
        // replaced.
        if (Placement* known = find(def.id)) {
            known->def = def;
        } else {
            placements_.push_back({def});
        }
    }
}

void LocalAdNetwork::initialize(std::string_view gameId, bool testMode, bool enablePerPlacementLoad,
                                AdInitListener* listener) {
    initListener_ = listener;
    if (initializing_ || initialized_) {
        queue({.kind = NoticeKind::InitFailed,
               .initError = AdInitError::Internal,
               .message = "the ad network is already started"});
        return;
    }
    // Nothing but the listener has changed by here, so a later call with a game id can still start
    // the network.
    if (gameId.empty()) {
        queue({.kind = NoticeKind::InitFailed,
               .initError = AdInitError::InvalidArgument,
               .message = "no game id"});
        return;
    }
    testMode_ = testMode;
    perPlacementLoad_ = enablePerPlacementLoad;
    initializing_ = true;
    // Counted down by advance(), which completes the start-up once it reaches zero.
    initTimer_ = config_.initLatency;
    log::info("Local ad network: starting for game " + std::string(gameId) +
              (testMode ? " (test ads)" : ""));
}

void LocalAdNetwork::forgetInitializationListener(AdInitListener& listener) {
    if (initListener_ == &listener) initListener_ = nullptr;
}

LocalAdNetwork::Placement* LocalAdNetwork::find(std::string_view placementId) {
    for (Placement& p : placements_)
        if (p.def.id == placementId) return &p;
    return nullptr;
}

const LocalAdNetwork::Placement* LocalAdNetwork::find(std::string_view placementId) const {
    for (const Placement& p : placements_)
        if (p.def.id == placementId) return &p;
    return nullptr;
}

void LocalAdNetwork::load(std::string_view placementId) {
    Placement* placement = find(placementId);
    if (!placement) {
        queueError(placementId, 0, "no placement " + std::string(placementId));
        return;
    }
    // Before start-up the load waits for it; a load under way or a ready ad stays as it is.
    if (placement->state != LoadState::Idle) return;
    if (!initialized_) {
        placement->state = LoadState::Loading;
        // The Loading state alone records the request: advance() counts no placement's timer
        // before start-up is done, and startLoading() then replaces this value.
        placement->timer = -1;
        return;
    }
    startLoading(*placement, 0);
}

void LocalAdNetwork::startLoading(Placement& placement, float delay) {
    placement.state = LoadState::Loading;
    placement.timer = delay + config_.loadLatency;
}

void LocalAdNetwork::finishLoading(Placement& placement) {
    // Without a fill the placement stays in Loading and no notice goes out, so a caller sees only
    // a longer wait, and load() on it does nothing in the meantime.
    if (draw() < config_.fillRate) {
        placement.state = LoadState::Ready;
        queue({.kind = NoticeKind::Ready, .placementId = placement.def.id});
        return;
    }
    log::info("Local ad network: no ad to fill " + placement.def.id + ", trying again in " +
              seconds(config_.retryDelay));
    startLoading(placement, config_.retryDelay);
}

bool LocalAdNetwork::isReady(std::string_view placementId) const {
    // The banner is asked about first because it has no entry in the placement list, where find()
    // would miss it.
    if (bannerIsLoaded_ && placementId == bannerPlacement_) return true;
    const Placement* placement = find(placementId);
    return initialized_ && placement && placement->state == LoadState::Ready;
}

AdShowId LocalAdNetwork::show(std::string_view placementId) {
    // Refused shows take a number too, so the error notice carries the same id that the caller
    // gets back.
    const AdShowId id = ++lastShow_;
    Placement* placement = find(placementId);
    if (!initialized_) {
        queueError(placementId, id, "the ad network is not started");
    } else if (!placement) {
        queueError(placementId, id, "no placement " + std::string(placementId));
    } else if (showing_) {
        queueError(placementId, id, "another ad is showing");
    } else if (placement->state != LoadState::Ready) {
        queueError(placementId, id, "no ad is ready for " + std::string(placementId));
    } else {
        // The ad is used up whatever happens to it; the next one loads at once unless each
        // load is asked for.
        placement->state = LoadState::Idle;
        if (!perPlacementLoad_) startLoading(*placement, 0);
        // Such a show never starts: listeners get an error and no start notice, and showing_ stays
        // false, so another placement can be shown straight away.
        if (draw() < config_.failureRate) {
            log::info("Local ad network: " + std::string(placementId) + " failed to play");
            queueError(placementId, id, "the ad could not be played");
            return id;
        }
        showing_ = true;
        show_.id = id;
        show_.placementId = placement->def.id;
        show_.kind = placement->def.kind;
        show_.elapsed = 0;
        show_.length = config_.adLength;
        // Never later than the end of the ad: a skipAfter of 40 with a 30 second ad gives 30. A
        // rewarded ad may be closed at any moment, but closeShow() reports it as skipped if that
        // is before its full length.
        show_.closableAfter =
            show_.kind == AdKind::Rewarded ? 0 : std::min(config_.skipAfter, config_.adLength);
        queue({.kind = NoticeKind::Started, .placementId = show_.placementId, .show = id});
    }
    return id;
}

bool LocalAdNetwork::canClose() const {
    return showing_ && show_.elapsed >= show_.closableAfter;
}

// The time played decides the result: a 30 second ad closed at 12 is Skipped, at 30 or later
// Finished. Returns false, changing nothing, when no ad is showing or it is too early to close.
bool LocalAdNetwork::closeShow() {
    if (!canClose()) return false;
    endShow(show_.elapsed >= show_.length ? AdShowResult::Finished : AdShowResult::Skipped);
    return true;
}

void LocalAdNetwork::endShow(AdShowResult result) {
    if (!showing_) return;
    // Cleared at once, though the notice goes out later, so a new show can start before listeners
    // hear of this one's end.
    showing_ = false;
    log::info("Local ad network: " + show_.placementId + " ended " +
              std::string(adShowResultName(result)) + " after " +
              seconds(std::round(show_.elapsed * 10) / 10));
    queue({.kind = NoticeKind::Finished,
           .placementId = show_.placementId,
           .show = show_.id,
           .result = result});
}

void LocalAdNetwork::addListener(AdShowListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void LocalAdNetwork::removeListener(AdShowListener& listener) {
    // Cleared, not erased: notices may be on their way to the listeners.
    std::replace(listeners_.begin(), listeners_.end(), &listener,
                 static_cast<AdShowListener*>(nullptr));
}

float LocalAdNetwork::longestShowSeconds() const {
    // A negative autoCloseAfter means no automatic closing and counts as 0 here, which leaves the
    // ad length. With 30 second ads, an autoCloseAfter of 45 gives 45.
    const float autoClose = config_.autoCloseAfter >= 0 ? config_.autoCloseAfter : 0.0f;
    return std::max(config_.adLength, autoClose);
}

void LocalAdNetwork::loadBanner(std::string_view placementId, BannerLoaded onLoaded,
                                BannerError onError) {
    const AdPlacement* def = config_.placement(placementId);
    std::string problem;
    if (!initialized_) {
        problem = "the ad network is not started";
    } else if (!def || def->kind != AdKind::Banner) {
        problem = "no banner placement " + std::string(placementId);
    } else if (bannerLoading_) {
        problem = "a banner is loading already";
    }
    // A refused request leaves the present banner, or the load under way, untouched; only the
    // error callback is kept, to be called on delivery.
    if (!problem.empty()) {
        queue({.kind = NoticeKind::BannerFailed,
               .message = std::move(problem),
               .bannerError = std::move(onError)});
        return;
    }
    // There is one banner at a time, so a new load hides the former one and makes it unavailable,
    // even if this load then fails.
    bannerPlacement_ = placementId;
    bannerIsLoaded_ = false;
    bannerVisible_ = false;
    bannerLoading_ = true;
    bannerTimer_ = config_.loadLatency;
    bannerLoaded_ = std::move(onLoaded);
    bannerError_ = std::move(onError);
}

// Unlike a placement, a banner that gets no fill is not tried again; its error callback is queued
// and the caller has to ask anew.
void LocalAdNetwork::finishBannerLoad() {
    bannerLoading_ = false;
    if (draw() < config_.fillRate) {
        bannerIsLoaded_ = true;
        queue({.kind = NoticeKind::BannerDone,
               .placementId = bannerPlacement_,
               .bannerLoaded = std::move(bannerLoaded_)});
    } else {
        queue({.kind = NoticeKind::BannerFailed,
               .placementId = bannerPlacement_,
               .message = "no banner to fill " + bannerPlacement_,
               .bannerError = std::move(bannerError_)});
    }
    // Only one callback was moved into the notice; clearing both lets go of the other and whatever
    // it captured.
    bannerLoaded_ = nullptr;
    bannerError_ = nullptr;
}

void LocalAdNetwork::showBanner(std::string_view placementId) {
    if (bannerIsLoaded_ && placementId == bannerPlacement_) {
        bannerVisible_ = true;
        return;
    }
    log::warning("Local ad network: no banner loaded for " + std::string(placementId));
}

void LocalAdNetwork::hideBanner() {
    // The banner stays loaded, so showBanner() can bring it back without another load.
    bannerVisible_ = false;
}

float LocalAdNetwork::draw() {
    // For a 32-bit word the shift leaves 24 bits, which a float holds exactly, so the result is at
    // least 0 and below 1. 0x80000000 becomes 8388608 / 16777216 = 0.5. A rate of 1 therefore
    // passes each draw and a rate of 0 none.
    return float(random_.nextBits() >> 8) / float(1u << 24);
}

void LocalAdNetwork::queue(Notice notice) {
    queued_.push_back(std::move(notice));
}

void LocalAdNetwork::queueError(std::string_view placementId, AdShowId show, std::string message) {
    queue({.kind = NoticeKind::Error,
           .placementId = std::string(placementId),
           .show = show,
           .message = std::move(message)});
}

// Timers run before delivery, so a notice raised by a timer goes out in the same frame, after
// those queued by earlier calls.
void LocalAdNetwork::advance(float dt) {
    if (initializing_ && (initTimer_ -= dt) <= 0) {
        initializing_ = false;
        initialized_ = true;
        queue({.kind = NoticeKind::Initialized});
        for (Placement& p : placements_) {
            // Loads asked for before start-up begin their full latency now; without per-placement
            // loading the other placements begin too.
            const bool asked = p.state == LoadState::Loading;
            if (asked || !perPlacementLoad_) startLoading(p, 0);
        }
    }
    for (Placement& p : placements_)
        if (initialized_ && p.state == LoadState::Loading && (p.timer -= dt) <= 0) finishLoading(p);
    if (bannerLoading_ && (bannerTimer_ -= dt) <= 0) finishBannerLoad();
    if (showing_) {
        show_.elapsed += dt;
        // The test repeats each frame because closeShow() may refuse: with autoCloseAfter 3 and
        // closableAfter 5, the ad closes at about 5 seconds and counts as skipped if it is longer.
        if (config_.autoCloseAfter >= 0 && show_.elapsed >= config_.autoCloseAfter) {
            // Nobody to wait for: closed as soon as it may be.
            closeShow();
        }
    }
    // Notices raised while these are delivered wait for the next frame.
    delivering_.swap(queued_);
    for (const Notice& notice : delivering_) deliver(notice);
    delivering_.clear();
    // Removed listeners leave the list only here, after the deliveries that walk it by index.
    std::erase(listeners_, nullptr);
}

void LocalAdNetwork::beginFrame(Scene& scene) {
    // Unscaled time keeps ads and loads running while the game's time is slowed or stopped.
    advance(scene.time().unscaledDeltaTime);
}

void LocalAdNetwork::deliver(const Notice& notice) {
    switch (notice.kind) {
        case NoticeKind::Initialized:
            // Emptied before the call, so the listener is told once and may register another from
            // inside its callback. If it was forgotten meanwhile, the notice is dropped.
            if (AdInitListener* l = std::exchange(initListener_, nullptr))
                l->OnInitializationComplete();
            return;
        case NoticeKind::InitFailed:
            if (AdInitListener* l = std::exchange(initListener_, nullptr))
                l->OnInitializationFailed(notice.initError, notice.message);
            return;
        case NoticeKind::BannerDone:
            if (notice.bannerLoaded) notice.bannerLoaded();
            return;
        case NoticeKind::BannerFailed:
            if (notice.bannerError) notice.bannerError(notice.message);
            return;
        default:
            break;
    }
    // Listeners added meanwhile hear from the next notice on.
    const size_t count = listeners_.size();
    // By index rather than iterator, since a callback may add a listener and make the list move in
    // memory.
    for (size_t i = 0; i < count; ++i) {
        AdShowListener* l = listeners_[i];
        if (!l) continue;
        switch (notice.kind) {
            case NoticeKind::Ready:
                l->onAdReady(notice.placementId);
                break;
            case NoticeKind::Started:
                l->onShowStart(notice.placementId, notice.show);
                break;
            case NoticeKind::Finished:
                l->onShowFinished(notice.placementId, notice.show, notice.result);
                break;
            case NoticeKind::Error:
                l->onShowError(notice.placementId, notice.show, notice.message);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
