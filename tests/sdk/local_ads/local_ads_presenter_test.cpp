/*
 * Runs the local ad network and its panels in a real scene and checks what the player sees against
 * what a listener is told. The fixture builds the world and lets the ads load; each test then
 * starts a show or banner, runs frames, works a panel and reads the panel's state and the recorded
 * results. Frames must run between an action and its check, since the network and the presenter do
 * their work as scene time passes.
 */
#include "sdk/local_ads/local_ads_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_panels_world.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"

namespace sdk {
namespace {

constexpr float kFrame = 1 / 60.0f;

// Records only how shows end, as "video SKIPPED" or "video error ...", in order of arrival. The
// size of the list is therefore the number of answers, which is how a double answer would be
// noticed.
struct Heard final : engine::AdShowListener {
    std::vector<std::string> results;
    void onAdReady(const std::string&) override {}
    void onShowStart(const std::string&, engine::AdShowId) override {}
    void onShowFinished(const std::string& p, engine::AdShowId, engine::AdShowResult r) override {
        results.push_back(p + " " + std::string(engine::adShowResultName(r)));
    }
    void onShowError(const std::string& p, engine::AdShowId, const std::string& m) override {
        results.push_back(p + " error " + m);
    }
};

struct PresenterWorld : ::testing::Test {
    // The panels member has already started the network when this body runs. The first 0.1 s of
    // frames takes the start and the load to their end, so a test can show an ad straight away.
    PresenterWorld() : assets(engine::defaultContentDir()), network(testing_ads::instantAds()) {
        scene.setService<engine::AudioMixer>(&mixer);
        network.addListener(heard);
        run(0.1f);
    }
    void run(float seconds) {
        // The small margin absorbs the rounding that builds up in t, which could otherwise add a
        // frame. run(0.1f) makes 6 frames: the last starts at t = 5/60.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }
    float masterVolume() const {
        float db = 0;
        mixer.getFloat("MasterVolume", db);
        return db;
    }
    engine::GameObject& interstitial() { return panels.presenter->interstitial->gameObject(); }
    engine::GameObject& rewarded() { return panels.presenter->rewarded->gameObject(); }

    // Members are built from top to bottom and destroyed in reverse. The scene is handed pointers
    // to the mixer and the network, so both stand before it, and the panels come after everything
    // their constructor uses.
    engine::log::Capture logs;
    engine::Assets assets;
    engine::AudioMixer mixer;
    engine::LocalAdNetwork network;
    engine::Scene scene{&assets};
    testing_ads::AdPanels panels{scene, assets, network};
    Heard heard;
};

TEST_F(PresenterWorld, AnInterstitialCountsDownClosesAfterItsSkipTimeAndLowersTheSound) {
    EXPECT_FALSE(interstitial().activeSelf());
    ASSERT_TRUE(network.isReady("video"));
    network.show("video");
    run(1.2f);
    EXPECT_TRUE(interstitial().activeSelf());
    UIInterstitialAd& panel = *panels.presenter->interstitial;
    // 1.2 s of the 5 s have passed, so 3.8 s are left and the label shows 4.
    EXPECT_EQ(panel.countdownLabel->text, "Ad ends in 4");
    EXPECT_FALSE(panel.closeButton->activeSelf());
    EXPECT_FLOAT_EQ(masterVolume(), -20);
    panel.Close();  // too early: nothing
    // This brings the show to 3.4 s: past the 3 s after which it may be closed, but short of its 5
    // s length, so the close counts as a skip.
    run(2.2f);
    EXPECT_EQ(heard.results.size(), 0u);
    ASSERT_TRUE(panel.closeButton->activeSelf());
    panel.closeButton->getComponent<engine::Button>()->click();
    run(0.1f);
    EXPECT_EQ(heard.results, std::vector<std::string>{"video SKIPPED"});
    EXPECT_FALSE(interstitial().activeSelf());
    EXPECT_FLOAT_EQ(masterVolume(), 0) << "the sound is restored";
}

TEST_F(PresenterWorld, ARewardedVideoCountsOnlyWhenItRanToItsEnd) {
    network.show("rewardedVideo");
    run(0.5f);
    toolkit_ads::UIFakeVideoAd& panel = *panels.presenter->rewarded;
    EXPECT_TRUE(rewarded().activeSelf());
    // The panel's duration is the adLength of the network's config.
    EXPECT_FLOAT_EQ(panel.duration, 5);
    // The player closes it early with the panel's close button.
    engine::GameObject* close = panel.gameObject().findChild("Close");
    ASSERT_NE(close, nullptr);
    close->getComponent<engine::Button>()->click();
    run(0.1f);
    EXPECT_EQ(heard.results, std::vector<std::string>{"rewardedVideo SKIPPED"});
    EXPECT_FALSE(rewarded().activeSelf());

    network.show("rewardedVideo");
    scene.time().timeScale = 0;  // ads run on real time
    // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s end.
    run(4.9f);
    EXPECT_FALSE(panel.finishButton->activeSelf());
    run(0.2f);
    ASSERT_TRUE(panel.finishButton->activeSelf());
    panel.finishButton->getComponent<engine::Button>()->click();
    run(0.1f);
    EXPECT_EQ(heard.results.back(), "rewardedVideo FINISHED");
    EXPECT_EQ(heard.results.size(), 2u);
}

TEST_F(PresenterWorld, AnAdClosedByTheNetworkLeavesNoPanelBehindToAnswerTwice) {
    engine::LocalAdsConfig config = testing_ads::instantAds();
    // The network now ends the show itself after 5 s, with nobody pressing a button, and the 5.2 s
    // below reach past that.
    config.autoCloseAfter = 5;
    network.setConfig(config);
    network.show("rewardedVideo");
    run(5.2f);
    EXPECT_FALSE(rewarded().activeSelf());
    EXPECT_EQ(heard.results, std::vector<std::string>{"rewardedVideo FINISHED"});
    // The show already has its result, so a late Finish on the closed panel must not add a second
    // one.
    panels.presenter->rewarded->Finish();
    run(0.1f);
    EXPECT_EQ(heard.results.size(), 1u);
}

TEST_F(PresenterWorld, TheBannerStripFollowsTheNetworksBanner) {
    engine::GameObject& banner = *panels.presenter->banner;
    network.loadBanner(
        "banner", [] {}, [](const std::string&) {});
    run(0.1f);
    // Loading alone does not show the strip; that takes showBanner.
    EXPECT_FALSE(banner.activeSelf());
    network.showBanner("banner");
    run(0.05f);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FLOAT_EQ(banner.getComponent<engine::ScreenRect>()->anchorMin.y, 0);
    network.setBannerPosition(engine::BannerPosition::TopCenter);
    run(0.05f);
    // At the top both the anchor and the pivot are 1, so the strip is held by its upper edge and
    // stays inside the screen.
    EXPECT_FLOAT_EQ(banner.getComponent<engine::ScreenRect>()->anchorMin.y, 1);
    EXPECT_FLOAT_EQ(banner.getComponent<engine::ScreenRect>()->pivot.y, 1);
    network.hideBanner();
    run(0.05f);
    EXPECT_FALSE(banner.activeSelf());
}

}  // namespace
}  // namespace sdk
