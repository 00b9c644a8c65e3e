#pragma once
// The ads controller's provider on the scene's ad network (engine::adNetwork): it starts the
// network with the game id and flags of its platform's configuration, answers readiness per
// placement, shows interstitials and rewarded videos through one QuillAdsListener per show,
// and loads and shows a banner at the bottom centre with two polling routines.
//
//   {"type": "QuillOrrinAdsProvider", "quillBrioDef": "config/QuillBrio.json"}
//
// One show is answered at a time: a new show retires the listener of an older one (which, had
// it not answered, answers Failed), and a show the network never answers fails once
// kShowTimeoutMargin seconds of real time went by after its longest length. One banner poller
// runs however often ShowBanner is asked; HideBanner stops it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/routine.h"
#include "engine/platform/ads/ad_network.h"
#include "sdk/ads/quill_ads_listener.h"
#include "sdk/ads/quill_brio_def.h"
#include "sdk/ads/quill_iads_provider.h"

namespace sdk {

class QuillOrrinAdsProvider final : public QuillIAdsProvider, public engine::AdInitListener {
public:
    static constexpr float kBannerPollSeconds = 0.5f;
    static constexpr float kShowTimeoutMargin = 30.0f;

    engine::AssetRef<QuillBrioDef> quillBrioDef;
    std::string bannerPlacementId;
    std::string simplePlacementId;
    std::string rewardedPlacementId;
    bool orrinAdsIsInitialized = false;
    bool bannerIsLoaded = false;

    bool InterstitialReady() override;
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override;
    void ShowRewardedAd(AdCallback callback) override;
    bool BannerReady() override;
    void ShowBanner() override;
    void HideBanner() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdInitError error, const std::string& message) override;

    // The listener of the last show, until the next one (tests).
    const QuillAdsListener* listener() const { return listener_.get(); }

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void update() override;
    void onDestroy() override;

private:
    void ShowAd(const std::string& placementId, AdCallback callback);
    void OnBannerLoaded();
    void OnBannerError(const std::string& error);
    engine::Routine LoadBanner();
    engine::Routine ShowBannerWhenReady();
    engine::AdNetwork& network();

    std::unique_ptr<QuillAdsListener> listener_;
    // Answered listeners wait here for the next frame: one may be answering right now.
    std::vector<std::unique_ptr<QuillAdsListener>> retired_;
    float showDeadline_ = 0;  // unscaled time by which the listener must have been answered
    engine::RoutineId bannerPoller_;
    engine::AdNetwork* startedOn_ = nullptr;  // the network told of this provider at start-up
};

}  // namespace sdk
