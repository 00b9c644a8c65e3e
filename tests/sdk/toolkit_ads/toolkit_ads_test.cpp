/*
 * Checks the ads controller, the fake provider with its video panel, and a stub provider that
 * cannot show anything. A show goes from the controller to its provider and on to the panel, which
 * keeps the callback until Finish or Skip is called; the result then lands in the world's list. A
 * show that cannot start answers Failed at once through the same callback, so the tests can
 * compare that list in every case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "sdk/toolkit_ads/ads_controller.h"
#include "sdk/toolkit_ads/fake_ads_provider.h"
#include "sdk/toolkit_ads/orrin_monet_v3_ads_provider.h"
#include "sdk/toolkit_ads/ui_fake_video_ad.h"

namespace sdk::toolkit_ads {
namespace {

using engine::log::Level;
constexpr float kFrame = 1 / 60.0f;

// A fake video panel with its gauge and finish button, and a controller on the fake provider.
struct FakeAdsWorld {
    // The panel is wired to its gauge and button and then hidden, as it is before a show. The
    // provider is left without panels on purpose: a test assigns this one as the rewarded or the
    // plain video, and without that the provider counts as not ready.
    FakeAdsWorld() {
        engine::GameObject& panelObject = scene.createObject("FakeVideo");
        panel = &panelObject.addComponent<UIFakeVideoAd>();
        gauge = &scene.createObject("Gauge", &panelObject).addComponent<engine::Image>();
        finish = &scene.createObject("Finish", &panelObject);
        panel->gaugeImage = gauge;
        panel->finishButton = finish;
        panel->duration = 5;
        panelObject.setActive(false);
        engine::GameObject& ads = scene.createObject("Ads");
        provider = &ads.addComponent<FakeAdsProvider>();
        controller = &ads.addComponent<AdsController>();
        controller->provider = provider;
    }
    void run(float seconds) {
        // The margin keeps float rounding in t from adding a frame: run(2.5f) makes 150 frames of
        // 1/60 s.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }
    AdCallback record() {
        // The callback holds a pointer to this world, so it must not be called after the world is
        // gone.
        return [this](AdResult r) { results.push_back(r); };
    }

    engine::log::Capture logs;
    engine::Scene scene;
    UIFakeVideoAd* panel = nullptr;
    engine::Image* gauge = nullptr;
    engine::GameObject* finish = nullptr;
    FakeAdsProvider* provider = nullptr;
    AdsController* controller = nullptr;
    std::vector<AdResult> results;
};

TEST(UIFakeVideoAd, TheFinishButtonShowsAfterTheDurationOfRealTimeAlsoWhileTheGameIsPaused) {
    // With a scale of 0 game time stands still, so the same numbers can only come out if the panel
    // counts real time. Each round gets a new world and starts with an empty result list.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        FakeAdsWorld w;
        w.scene.time().timeScale = timeScale;
        w.provider->fakeRewardedVideoAdObj = w.panel;
        w.controller->ShowRewardedAd(w.record());
        EXPECT_TRUE(w.panel->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(w.gauge->fillAmount, 0);
        w.run(2.5f);
        // Half of the 5 s fills half of the gauge. The tolerance of 0.01 is worth 0.05 s, or three
        // frames.
        EXPECT_NEAR(w.gauge->fillAmount, 0.5f, 0.01f);
        // 4.95 s in total, just before the end; the 0.1 s further down goes to 5.05 s, just past
        // it.
        w.run(2.45f);
        EXPECT_FALSE(w.finish->activeSelf());
        w.run(0.1f);
        EXPECT_TRUE(w.finish->activeSelf());
        // Reaching the end only brings up the button. The result waits until Finish is called,
        // here by its name.
        EXPECT_TRUE(w.results.empty());
        EXPECT_TRUE(w.panel->invoke("Finish"));
        EXPECT_EQ(w.results, std::vector<AdResult>{AdResult::Finished});
        EXPECT_FALSE(w.panel->gameObject().activeSelf());
    }
}

TEST(UIFakeVideoAd, SkipDoesNothingUnlessSkippingIsAllowed) {
    FakeAdsWorld w;
    w.provider->fakeVideoAdObj = w.panel;
    w.controller->ShowVideoAd(w.record());
    // Skipping is switched off while the panel is already open, so Skip has to look at the flag
    // when it is called. The refused Skip must also keep the callback, since the allowed one below
    // still delivers it.
    w.panel->canSkip = false;
    w.panel->Skip();
    EXPECT_TRUE(w.panel->gameObject().activeSelf());
    EXPECT_TRUE(w.results.empty());
    w.panel->canSkip = true;
    w.panel->invoke("Skip");
    EXPECT_EQ(w.results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_FALSE(w.panel->gameObject().activeSelf());
    w.panel->Finish();  // nothing stored any more
    EXPECT_EQ(w.results.size(), 1u);
}

TEST(AdsController, GuardsEveryShowAndLogsItsCalls) {
    FakeAdsWorld w;
    // A provider is set but has nothing to show, so each show logs its call, logs that it is not
    // ready and answers Failed. That is an expected state and is logged as information, with no
    // errors. RewardedVideoReady leaves no line in the log, and HideBanner leaves just its name.
    w.controller->ShowVideoAd(w.record());  // the provider has no panels
    w.controller->ShowRewardedAd(w.record());
    EXPECT_FALSE(w.controller->RewardedVideoReady());
    w.controller->ShowBanner();
    w.controller->HideBanner();
    EXPECT_EQ(w.results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    EXPECT_EQ(w.logs.texts(Level::Info), (std::vector<std::string>{
                                             "ShowVideoAd",
                                             "Interstitial ad provider not ready",
                                             "ShowRewardedAd",
                                             "Rewarded ad provider not ready",
                                             "ShowBanner",
                                             "Banner ad provider not ready",
                                             "HideBanner",
                                         }));
    EXPECT_EQ(w.logs.count(Level::Error), 0u);
}

TEST(AdsController, WithoutAProviderEveryCallFailsWithOneError) {
    FakeAdsWorld w;
    // A missing provider is an error, unlike one that is not ready. Both shows still answer
    // Failed, so a caller waiting for its callback is not left hanging. Six calls are made and
    // four errors expected, so at least two of the calls log none.
    w.controller->provider = nullptr;
    w.controller->ShowVideoAd(w.record());
    w.controller->ShowRewardedAd(w.record());
    EXPECT_FALSE(w.controller->RewardedVideoReady());
    EXPECT_FALSE(w.controller->BannerReady());
    w.controller->ShowBanner();
    w.controller->HideBanner();
    EXPECT_EQ(w.results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    EXPECT_EQ(w.logs.texts(Level::Error), std::vector<std::string>(4, "No video provider defined"));
}

TEST(OrrinMonetV3AdsProvider, IsNeverReadyAndFailsAtOnce) {
    FakeAdsWorld w;
    OrrinMonetV3AdsProvider& stub =
        w.scene.createObject("Stub").addComponent<OrrinMonetV3AdsProvider>();
    // The placement names are the component's defaults, as nothing has set them here.
    EXPECT_EQ(stub.rewardedPlacementId, "rewardedVideo");
    EXPECT_EQ(stub.simplePlacementId, "video");
    EXPECT_EQ(stub.bannerPlacementId, "banner");
    EXPECT_FALSE(stub.InterstitialReady());
    EXPECT_FALSE(stub.RewardedReady());
    stub.ShowInterstitialAd(w.record());
    stub.ShowRewardedAd(w.record());
    // No frame has run since the shows, so both answers came from inside the calls.
    EXPECT_EQ(w.results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
}

}  // namespace
}  // namespace sdk::toolkit_ads
