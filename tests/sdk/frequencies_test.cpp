// The interstitial frequency cap: the app's start as an ad just seen, the count of games, the
// inclusive delay in game time, and what resets it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::AdResult;

class FrequenciesTest : public sdk_test::SdkWorld {};

TEST_F(FrequenciesTest, TheCapAllowsAnInterstitialByGamesOrByInclusiveDelay) {
    const struct {
        const char* what;
        int maxNoAdsGames;
        float minDelayBetweenAds;
        int gamesFinished;
        float now;  // seconds of game time since the start, which stamped the last ad at 0
        bool allowed;
    } cases[] = {
        {"right after the start", 3, 60, 0, 0, false},
        {"two games and almost the delay", 3, 60, 2, 59.99f, false},
        {"three games, no time", 3, 60, 3, 0, true},
        {"more games than needed", 3, 60, 7, 1, true},
        {"exactly the delay: inclusive", 3, 60, 0, 60, true},
        {"just before the delay", 3, 60, 0, 59.996f, false},
        {"long after the delay", 3, 60, 0, 1000, true},
        {"no games needed", 0, 60, 0, 0, true},
        {"no delay needed", 3, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        brioDef = sdk_test::capDef(c.maxNoAdsGames, c.minDelayBetweenAds);
        build();
        EXPECT_EQ(frequencies->timeSinceLastAd, 0.0f);
        for (int i = 0; i < c.gamesFinished; ++i) frequencies->UpdateNoAdsGamesNumber();
        setTime(c.now);
        EXPECT_EQ(frequencies->CanShowInterstitial(), c.allowed);
    }
}

// The start stamps the time of the first frame, not 0: a scene that started late waits the
// whole delay from there.
TEST_F(FrequenciesTest, TheStartCountsAsAnAdSeenAtItsOwnTime) {
    build(true, 10);
    EXPECT_EQ(frequencies->currentNoAdsGames, 0);
    EXPECT_EQ(frequencies->timeSinceLastAd, 10.0f);
    setTime(69.9f);
    EXPECT_FALSE(frequencies->CanShowInterstitial());
    setTime(70);
    EXPECT_TRUE(frequencies->CanShowInterstitial());
}

// Game time is the scaled clock: time that passes while the game is paused does not count.
TEST_F(FrequenciesTest, PausedTimeDoesNotCount) {
    build();
    scene->time().timeScale = 0;
    for (int i = 0; i < 400; ++i) scene->frame(0.25f);  // 100 s of real time
    EXPECT_FALSE(frequencies->CanShowInterstitial());
    scene->time().timeScale = 1;
    for (int i = 0; i < 240; ++i) scene->frame(0.25f);
    EXPECT_TRUE(frequencies->CanShowInterstitial());
}

// The games counter stops at its largest value instead of wrapping to a negative count.
TEST_F(FrequenciesTest, TheGamesCounterSaturates) {
    build();
    frequencies->currentNoAdsGames = std::numeric_limits<std::int32_t>::max();
    frequencies->UpdateNoAdsGamesNumber();
    EXPECT_EQ(frequencies->currentNoAdsGames, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(frequencies->CanShowInterstitial());
}

TEST_F(FrequenciesTest, WithoutItsConfigurationNoInterstitialShows) {
    build();
    frequencies->quillBrioDef.reset();
    frequencies->currentNoAdsGames = 100;
    engine::log::Capture capture;
    EXPECT_FALSE(frequencies->CanShowInterstitial());
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);
}

// Every failure of the ads controller answers before the show returns, exactly once.
TEST_F(FrequenciesTest, TheControllerFailsSynchronouslyWithTheTextsOfEachCause) {
    using engine::log::Level;
    build(false);
    std::vector<AdResult> results;
    const sdk::AdCallback record = [&](AdResult r) { results.push_back(r); };
    {
        engine::log::Capture capture;
        ads->ShowVideoAd(record);
        EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
        EXPECT_EQ(capture.texts(Level::Error),
                  std::vector<std::string>{"No video provider defined"});
    }
    {
        engine::log::Capture capture;
        results.clear();
        ads->ShowRewardedAd(record);
        EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
        EXPECT_EQ(capture.count(Level::Error), 1u);
        EXPECT_FALSE(ads->RewardedVideoReady());
        EXPECT_FALSE(ads->VideoAdReady());
        EXPECT_FALSE(ads->BannerReady());
        ads->ShowBanner();
        ads->HideBanner();
        EXPECT_EQ(network->bannerShows, 0);
    }

    ads->provider = network;
    network->interstitialReady = false;
    network->rewardedReady = false;
    engine::log::Capture capture;
    results.clear();
    ads->ShowVideoAd(record);
    ads->ShowRewardedAd(record);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    EXPECT_EQ(capture.texts(Level::Info),
              (std::vector<std::string>{"Interstitial ad provider not ready",
                                        "Rewarded ad provider not ready"}));
    EXPECT_EQ(network->interstitialShows + network->rewardedShows, 0);
    ads->ShowBanner();
    EXPECT_EQ(network->bannerShows, 1);
}

}  // namespace
