/*
 * Drives a simulated ad network by hand-fed time and compares the notices it sends with exact
 * lists. Calls such as initialize, load and show only ask for something; the outcome is heard
 * during a later advance, so the tests step the clock before they look. Recorder turns both
 * listener interfaces into one ordered list of text lines, and Fixture joins it to a network that
 * has been asked to start. The later tests cover banners, the network a scene provides by itself,
 * and the option string that changes the settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/ads/local_ad_network.h"

namespace engine {
namespace {

// Every notice a listener heard, as one line each.
struct Recorder final : AdShowListener, AdInitListener {
    // Both interfaces write to this one list, so a test can also check the order between start-up,
    // load and show notices.
    std::vector<std::string> heard;
    void onAdReady(const std::string& p) override { heard.push_back("ready " + p); }
    void onShowStart(const std::string& p, AdShowId id) override {
        heard.push_back("start " + p + " #" + std::to_string(id));
    }
    void onShowFinished(const std::string& p, AdShowId id, AdShowResult r) override {
        heard.push_back("finish " + p + " #" + std::to_string(id) + " " +
                        std::string(adShowResultName(r)));
    }
    void onShowError(const std::string& p, AdShowId id, const std::string& m) override {
        heard.push_back("error " + p + " #" + std::to_string(id) + " " + m);
    }
    void OnInitializationComplete() override { heard.push_back("initialized"); }
    void OnInitializationFailed(AdInitError e, const std::string& m) override {
        heard.push_back("init failed " + std::string(adInitErrorName(e)) + " " + m);
    }
};

// Settings without chance in them: every load is filled and no show fails. Start-up takes 0.5 s
// and a load 1 s, so placements that load by themselves are ready 1.5 s after initialize. An ad
// runs 5 s and an interstitial may be closed after 3 s.
LocalAdsConfig quickAds() {
    LocalAdsConfig c;
    c.initLatency = 0.5f;
    c.loadLatency = 1.0f;
    c.fillRate = 1;
    c.failureRate = 0;
    c.adLength = 5;
    c.skipAfter = 3;
    return c;
}

// A started network with the recorder listening.
struct Fixture {
    explicit Fixture(LocalAdsConfig config, bool perPlacement = false) : ads(std::move(config)) {
        // The recorder is added before initialize so that no notice can go by unheard. It is
        // passed twice because show notices and start-up notices go to separate listeners.
        ads.addListener(rec);
        ads.initialize("1234", true, perPlacement, &rec);
    }
    void run(float seconds, float step = 0.1f) {
        // The small slack makes up for rounding in the sum of steps. run(0.4f) takes exactly four
        // steps of 0.1 s; without the slack a sum just below the target could add one more.
        for (float t = 0; t < seconds - 1e-4f; t += step) ads.advance(step);
    }
    // Declared before the network, so capturing is already on when the network is built and ends
    // after it is destroyed.
    log::Capture logs;
    LocalAdNetwork ads;
    Recorder rec;
};

TEST(LocalAdNetwork, StartsAfterItsLatencyThenLoadsEveryPlacement) {
    Fixture f(quickAds());
    // The runs add up to 0.4, 0.6, 1.4 and 1.7 s. The first two lie on either side of start-up at
    // 0.5 s, the last two on either side of the loads finishing at 1.5 s.
    f.run(0.4f);
    EXPECT_FALSE(f.ads.isInitialized());
    EXPECT_TRUE(f.rec.heard.empty());
    f.run(0.2f);
    EXPECT_TRUE(f.ads.isInitialized());
    EXPECT_EQ(f.rec.heard, std::vector<std::string>{"initialized"});
    f.run(0.8f);
    EXPECT_FALSE(f.ads.isReady("video"));
    f.run(0.3f);
    EXPECT_TRUE(f.ads.isReady("video"));
    EXPECT_TRUE(f.ads.isReady("rewardedVideo"));
    EXPECT_EQ(f.rec.heard,
              (std::vector<std::string>{"initialized", "ready video", "ready rewardedVideo"}));
    EXPECT_FALSE(f.ads.isReady("nothing"));
}

TEST(LocalAdNetwork, StartUpFailsWithoutAGameIdOrASecondTime) {
    log::Capture logs;
    LocalAdNetwork ads(quickAds());
    Recorder rec;
    ads.initialize("", false, false, &rec);
    ads.advance(1);
    EXPECT_FALSE(ads.isInitialized());
    ASSERT_EQ(rec.heard, std::vector<std::string>{"init failed INVALID_ARGUMENT no game id"});
    // A start that failed for want of a game id does not count as started, so this second call is
    // accepted. The third one is refused because the network is running by then.
    ads.initialize("1", false, false, &rec);
    ads.advance(1);
    ads.initialize("1", false, false, &rec);
    ads.advance(0.1f);
    EXPECT_EQ(rec.heard.back(), "init failed INTERNAL_ERROR the ad network is already started");
}

TEST(LocalAdNetwork, PerPlacementLoadingLoadsOnlyWhatIsAskedFor) {
    Fixture f(quickAds(), true);
    f.ads.load("rewardedVideo");  // before start-up: waits for it
    f.run(3);
    EXPECT_TRUE(f.ads.isReady("rewardedVideo"));
    EXPECT_FALSE(f.ads.isReady("video"));
    f.ads.show("rewardedVideo");
    f.ads.advance(0.1f);
    // The show is only one step old, well short of the 3 s skip time. That time holds back
    // interstitials, not rewarded ads.
    EXPECT_TRUE(f.ads.closeShow());
    // Three seconds is well past the 1 s a load takes, so an automatic reload would have shown
    // itself by now.
    f.run(3);
    EXPECT_FALSE(f.ads.isReady("rewardedVideo")) << "used up, and no new load was asked for";
}

// Every path of a show, and what the listener hears of it.
TEST(LocalAdNetwork, ShowsFinishSkipOrFail) {
    struct Case {
        const char* name;
        const char* placement;
        float failureRate;
        float autoClose;
        float closeAt;  // when the player presses close, or < 0
        std::vector<std::string> heard;
    };
    // Closing by itself at 5 s meets the end of the ad and counts as FINISHED. At 2 s it counts as
    // SKIPPED, and it happens although the 3 s skip time has not passed. A value of -1 leaves
    // closing to the player, who presses at 3.2 s for the interstitial and at 0.2 s for the
    // rewarded ad.
    const Case cases[] = {
        {"watched to the end", "video", 0, 5, -1, {"start video #1", "finish video #1 FINISHED"}},
        {"interstitial closed once allowed",
         "video",
         0,
         -1,
         3.2f,
         {"start video #1", "finish video #1 SKIPPED"}},
        {"rewarded closed at once",
         "rewardedVideo",
         0,
         -1,
         0.2f,
         {"start rewardedVideo #1", "finish rewardedVideo #1 SKIPPED"}},
        {"closed by nobody before its time",
         "video",
         0,
         2,
         -1,
         {"start video #1", "finish video #1 SKIPPED"}},
        {"the network fails it", "video", 1, 5, -1, {"error video #1 the ad could not be played"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdsConfig config = quickAds();
        config.failureRate = c.failureRate;
        config.autoCloseAfter = c.autoClose;
        Fixture f(config);
        f.run(2);
        // Drops the start-up and ready notices, so that the expected lists hold what the show
        // itself produced.
        f.rec.heard.clear();
        // Show ids count from 1 in each network, and every case builds a new one.
        ASSERT_EQ(f.ads.show(c.placement), 1u);
        EXPECT_TRUE(f.rec.heard.empty()) << "notices come later, never from inside the call";
        // Seven seconds leaves room for the longest show of 5 s and then a full load of 1 s, which
        // the last check on isReady relies on.
        for (float t = 0; t < 7; t += 0.1f) {
            f.ads.advance(0.1f);
            if (c.closeAt >= 0 && t >= c.closeAt && f.ads.currentShow()) f.ads.closeShow();
        }
        // The next ad loads meanwhile.
        std::erase_if(f.rec.heard, [](const std::string& l) { return l.starts_with("ready"); });
        EXPECT_EQ(f.rec.heard, c.heard);
        EXPECT_EQ(f.ads.currentShow(), nullptr);
        EXPECT_TRUE(f.ads.isReady(c.placement));
    }
}

TEST(LocalAdNetwork, AnInterstitialClosesOnlyAfterItsSkipTimeOrAtItsEnd) {
    LocalAdsConfig config = quickAds();
    config.skipAfter = 99;  // past the end: the end decides
    Fixture f(config);
    f.run(2);
    f.ads.show("video");
    // At 4.9 s neither limit is reached: the skip time is 99 s and the ad ends at 5 s. The next
    // 0.2 s brings the clock to 5.1 s, and closing then counts as FINISHED, not as SKIPPED.
    f.run(4.9f);
    EXPECT_FALSE(f.ads.canClose());
    EXPECT_FALSE(f.ads.closeShow());
    f.run(0.2f);
    EXPECT_TRUE(f.ads.closeShow());
    f.ads.advance(0.1f);
    EXPECT_EQ(f.rec.heard.back(), "finish video #1 FINISHED");
}

TEST(LocalAdNetwork, RefusesShowsThatCannotHappen) {
    Fixture f(quickAds());
    // A refused show uses up an id as well, so the refusals are #1, #2 and #4 and the ad that does
    // start is #3.
    f.ads.show("video");  // not started yet
    f.run(2);
    f.ads.show("nothing");
    f.ads.show("video");
    f.ads.show("rewardedVideo");  // another ad is showing
    // A single step delivers the outcome of all three calls above, in the order they were made.
    f.ads.advance(0.1f);
    EXPECT_EQ(f.rec.heard, (std::vector<std::string>{
                               "error video #1 the ad network is not started",
                               "initialized",
                               "ready video",
                               "ready rewardedVideo",
                               "error nothing #2 no placement nothing",
                               "start video #3",
                               "error rewardedVideo #4 another ad is showing",
                           }));
}

TEST(LocalAdNetwork, ALoadThatFindsNoAdTriesAgainLater) {
    LocalAdsConfig config = quickAds();
    config.fillRate = 0;
    config.retryDelay = 2;
    Fixture f(config);
    f.run(10);
    EXPECT_FALSE(f.ads.isReady("video"));
    EXPECT_TRUE(f.logs.contains(log::Level::Info,
                                "Local ad network: no ad to fill video, trying again in 2 s"));
    // Attempts at 1.5, 4.5, 7.5 s: three for each placement.
    EXPECT_EQ(f.logs.count(log::Level::Info), 1u + 6u);
    config.fillRate = 1;
    f.ads.setConfig(config);
    // The next attempt falls at 10.5 s, since 2 s of waiting and 1 s of loading put the attempts 3
    // s apart. Running from 10 to 13.1 s covers it, and it is filled because setConfig reaches a
    // network that is already running.
    f.run(3.1f);
    EXPECT_TRUE(f.ads.isReady("video"));
}

// The time at which each of a run of loads became ready.
std::vector<int> readyFrames(std::int64_t seed) {
    LocalAdsConfig config = quickAds();
    config.fillRate = 0.5f;
    config.retryDelay = 0.5f;
    // Shows close at once, so nearly all the time between two entries goes to loading. A load that
    // finds no ad adds 0.5 s of waiting and another 1 s of loading, about 15 frames, and so the
    // chance behind the fills becomes visible in the frame numbers.
    config.autoCloseAfter = 0;
    config.seed = seed;
    Fixture f(config);
    std::vector<int> frames;
    // The frame limit stops the loop if fills are too rare, and the list is then shorter than 12.
    for (int frame = 0; frame < 600 && frames.size() < 12; ++frame) {
        f.ads.advance(0.1f);
        if (f.ads.isReady("video") && f.ads.show("video")) frames.push_back(frame);
    }
    return frames;
}

TEST(LocalAdNetwork, OneSeedGivesOneSequenceOfFills) {
    const std::vector<int> first = readyFrames(7);
    // Checking the length first makes sure that the comparisons below are not between short or
    // empty lists.
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(readyFrames(7), first);
    EXPECT_NE(readyFrames(8), first);
}

TEST(LocalAdNetwork, TheBannerLoadsShowsAndHides) {
    Fixture f(quickAds());
    std::vector<std::string> said;
    f.ads.loadBanner(
        "banner", [&] { said.push_back("loaded"); },
        [&](const std::string& e) { said.push_back("error " + e); });
    f.ads.advance(0.1f);
    EXPECT_EQ(said, std::vector<std::string>{"error the ad network is not started"});
    // The clock stands at 1.1 s afterwards, so the network is started and the second request is
    // accepted. Its load takes 1 s, which the runs of 0.9 s and 0.2 s enclose.
    f.run(1);
    f.ads.loadBanner(
        "banner", [&] { said.push_back("loaded"); },
        [&](const std::string& e) { said.push_back("error " + e); });
    f.run(0.9f);
    EXPECT_FALSE(f.ads.isReady("banner"));
    f.run(0.2f);
    EXPECT_EQ(said.back(), "loaded");
    EXPECT_TRUE(f.ads.isReady("banner"));
    // Loading a banner does not show it; that takes a call to showBanner.
    EXPECT_FALSE(f.ads.bannerVisible());
    f.ads.showBanner("banner");
    EXPECT_TRUE(f.ads.bannerVisible());
    EXPECT_EQ(f.ads.bannerPosition(), BannerPosition::BottomCenter);
    f.ads.hideBanner();
    EXPECT_FALSE(f.ads.bannerVisible());
    EXPECT_TRUE(f.ads.isReady("banner")) << "hidden, not destroyed";
    // No new load is needed after hiding, as the banner is still held.
    f.ads.showBanner("banner");
    EXPECT_TRUE(f.ads.bannerVisible());
}

TEST(LocalAdNetwork, ABannerWithNoFillReportsAnError) {
    LocalAdsConfig config = quickAds();
    config.fillRate = 0;
    Fixture f(config);
    f.run(1);
    std::string error;
    f.ads.loadBanner(
        "banner", [] {}, [&](const std::string& e) { error = e; });
    f.run(1.1f);
    EXPECT_EQ(error, "no banner to fill banner");
    // Asking to show a banner that did not load has no effect.
    f.ads.showBanner("banner");
    EXPECT_FALSE(f.ads.bannerVisible());
}

TEST(LocalAdNetwork, ASceneWithoutOneHasItsOwnTakingPartInItsFrames) {
    Scene scene;
    AdNetwork& ads = adNetwork(scene);
    // The scene's network is made once and then handed out again, so every caller in a scene
    // shares it.
    EXPECT_EQ(&adNetwork(scene), &ads);
    Recorder rec;
    ads.initialize("1", false, false, &rec);
    // 120 frames of 1/60 s make 2 s. Nothing here calls advance, so the start-up shows that the
    // frames of the scene move its network's clock.
    for (int i = 0; i < 120; ++i) scene.frame(1 / 60.0f);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(rec.heard.front(), "initialized");

    // Declared before the scene that gets its address, so it is destroyed after that scene.
    LocalAdNetwork installed;
    Scene other;
    other.setService<AdNetwork>(&installed);
    EXPECT_EQ(&adNetwork(other), &installed);
}

TEST(LocalAdsOption, KeysOverrideTheSettings) {
    LocalAdsConfig config;
    std::string error;
    ASSERT_TRUE(
        applyAdsOption("fill=0.5,latency=2,fail=0.1,length=5,skip=1,close=4,init=0,"
                       "retry=3,seed=42",
                       config, error))
        << error;
    EXPECT_FLOAT_EQ(config.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(config.loadLatency, 2);
    EXPECT_FLOAT_EQ(config.failureRate, 0.1f);
    EXPECT_FLOAT_EQ(config.adLength, 5);
    EXPECT_FLOAT_EQ(config.skipAfter, 1);
    EXPECT_FLOAT_EQ(config.autoCloseAfter, 4);
    EXPECT_FLOAT_EQ(config.initLatency, 0);
    EXPECT_FLOAT_EQ(config.retryDelay, 3);
    EXPECT_EQ(config.seed, 42);
}

TEST(LocalAdsOption, BadKeysAndValuesAreRefusedAndChangeNothing) {
    // The last case matters most: fill=0.2 is valid on its own, but the bad pair after it has to
    // undo the whole option. The fill rate is therefore compared with its default for every case.
    const std::pair<const char*, const char*> cases[] = {
        {"", "--ads needs key=value pairs"},
        {"fill", "--ads: 'fill' is not key=value"},
        {"speed=2", "--ads: unknown key 'speed'"},
        {"fill=lots", "--ads fill: 'lots' is not a number"},
        {"fill=", "--ads fill: '' is not a number"},
        {"fill=1.5", "--ads fill: 1.5 is outside 0 to 1"},
        {"length=0", "--ads length: 0 is outside 0.1 to 3600"},
        {"latency=nan", "--ads latency: 'nan' is not a number"},
        {"seed=-1", "--ads seed: '-1' is not a whole number from 0"},
        {"fill=0.2,fail=2", "--ads fail: 2 is outside 0 to 1"},
    };
    for (const auto& [option, problem] : cases) {
        SCOPED_TRACE(option);
        LocalAdsConfig config;
        std::string error;
        EXPECT_FALSE(applyAdsOption(option, config, error));
        // Only the start of the message is compared, so it may go on with further help after the
        // text given here.
        EXPECT_EQ(error.substr(0, std::string(problem).size()), problem);
        EXPECT_FLOAT_EQ(config.fillRate, LocalAdsConfig{}.fillRate);
    }
}

}  // namespace
}  // namespace engine
