/*
 * Checks an ads provider by answering for the network by hand, then comparing callback results,
 * log lines and the calls the network received. ProviderWorld registers the network and starts the
 * provider in its constructor, so any start-up request has already been made when a test body
 * begins. A test then alternates between stepping scene frames and sending notices. The scripted
 * network numbers shows from 1 in the order they are asked for, and the ids passed to finish and
 * error rely on that. The last test uses the local network instead, which answers by itself as
 * frames run.
 */
#include "sdk/ads/quill_orrin_ads_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/ads/local_ad_network.h"
#include "scripted_ad_network.h"

namespace sdk {
namespace {

using engine::AdShowResult;
using engine::log::Level;
using testing_ads::ScriptedAdNetwork;

constexpr float kFrame = 1 / 60.0f;

// The two platforms get different ids, and only the Android side is given a banner placement here,
// so reading the wrong side would show up as "android-id" or "android-banner".
std::shared_ptr<const QuillBrioDef> brioDef(std::string desktopGameId,
                                            std::string androidGameId = "android-id") {
    auto def = std::make_shared<QuillBrioDef>();
    def->desktopConf.gameId = std::move(desktopGameId);
    def->androidConf.gameId = std::move(androidGameId);
    def->androidConf.bannerPlacementId = "android-banner";
    return def;
}

// The results each callback received, in order.
struct Results {
    std::vector<std::string> got;
    // The callback keeps a pointer to this object, so the object must stay in place for as long as
    // a show can still answer. An entry reads like "rewarded Finished".
    AdCallback callback(std::string name) {
        return [this, name](AdResult r) { got.push_back(name + " " + adResultName(r)); };
    }
};

// A provider on the scripted network (or another one), started with `def`.
struct ProviderWorld {
    explicit ProviderWorld(std::shared_ptr<const QuillBrioDef> def,
                           engine::AdNetwork* network = nullptr) {
        scene.setService<engine::AdNetwork>(network ? network : &ads);
        engine::GameObject& object = scene.createObject("AdNetwork");
        // Activation starts the provider, so the object stays inactive until the definition is
        // assigned; otherwise start-up would run without a game id.
        object.setActive(false);
        provider = &object.addComponent<QuillOrrinAdsProvider>();
        provider->quillBrioDef = engine::AssetRef<QuillBrioDef>(std::move(def), "QuillBrio.json");
        object.setActive(true);
    }
    void run(float seconds) {
        // Summed frames carry rounding error, and the small margin keeps it from adding one frame
        // too many: 0.1 s gives 6 frames, as the sixth sum of about 0.1 is past 0.0999.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }
    void initialized() {
        ASSERT_NE(ads.initListener, nullptr);
        ads.initListener->OnInitializationComplete();
    }
    size_t lines(std::string_view text) const {
        size_t n = 0;
        for (const std::string& l : logs.texts(Level::Info)) n += l == text;
        return n;
    }

    // Members are destroyed in reverse order. The log capture comes first so that it sees the
    // lines written during construction, and the network precedes the scene so that it outlives
    // the provider registered with it.
    engine::log::Capture logs;
    ScriptedAdNetwork ads;
    engine::Scene scene;
    QuillOrrinAdsProvider* provider = nullptr;
    Results results;
};

TEST(QuillOrrinAdsProvider, StartsTheNetworkWithTheDesktopsOwnSettingsThenLoadsTheBanner) {
    ProviderWorld w(brioDef("desktop-id"));
    EXPECT_EQ(w.ads.gameId, "desktop-id") << "the desktop reads desktopConf, not androidConf";
    EXPECT_EQ(w.provider->bannerPlacementId, "banner");
    EXPECT_EQ(w.logs.texts(Level::Info), (std::vector<std::string>{
                                             "Waiting for initialize ads desktop-id",
                                             "Waiting for load banner banner",
                                         }));
    // The scripted network reports isInitialized as true from the outset, so the absence of a load
    // shows that the provider waits for the completion notice itself.
    w.run(2);
    EXPECT_EQ(w.ads.bannerLoads, 0) << "the banner waits for the start-up";
    w.initialized();
    EXPECT_TRUE(w.provider->orrinAdsIsInitialized);
    w.run(0.6f);
    EXPECT_EQ(w.ads.bannerLoads, 1);
    w.ads.bannerLoaded();
    EXPECT_TRUE(w.provider->bannerIsLoaded);
    EXPECT_EQ(w.lines("QuillBrio : Orrin Ads initialization complete."), 1u);
    EXPECT_EQ(w.lines("QuillBrio : Banner Loaded"), 1u);
}

TEST(QuillOrrinAdsProvider, StartUpStopsSilentlyWithoutAGameIdOrASupportedNetwork) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "empty game id" : "network not supported");
        engine::log::Capture logs;
        ScriptedAdNetwork ads;
        ads.supported = supported;
        ProviderWorld w(brioDef(supported ? "" : "desktop-id"), &ads);
        w.run(2);
        EXPECT_EQ(ads.initListener, nullptr);
        EXPECT_TRUE(w.logs.texts(Level::Info).empty());
        EXPECT_EQ(ads.bannerLoads, 0);
    }
}

TEST(QuillOrrinAdsProvider, ReportsAFailedStartUpAndABannerError) {
    ProviderWorld w(brioDef("desktop-id"));
    w.ads.initListener->OnInitializationFailed(engine::AdInitError::InvalidArgument, "bad id");
    EXPECT_EQ(w.lines("Orrin Ads initialization failed : INVALID_ARGUMENT - bad id"), 1u);
    w.run(2);
    EXPECT_EQ(w.ads.bannerLoads, 0);
    // The listener stays registered after a failure, so a later completion notice is still
    // accepted and the banner loads.
    w.initialized();
    w.run(0.6f);
    w.ads.bannerError("no fill");
    EXPECT_EQ(w.lines("QuillBrio : Banner Error: no fill"), 1u);
    EXPECT_FALSE(w.provider->bannerIsLoaded);
}

// What the network reports turns into the caller's result, with the log of an error.
TEST(QuillOrrinAdsProvider, TurnsShowResultsIntoAdResults) {
    struct Case {
        const char* name;
        AdShowResult result;  // sent as a finish notice, unless `error`
        const char* error;
        const char* expected;
    };
    const Case cases[] = {
        {"finished", AdShowResult::Finished, nullptr, "rewarded Finished"},
        {"skipped", AdShowResult::Skipped, nullptr, "rewarded Skipped"},
        {"failed", AdShowResult::Failed, nullptr, "rewarded Failed"},
        {"error", AdShowResult::Finished, "player crashed", "rewarded Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderWorld w(brioDef("desktop-id"));
        // The show goes out although the script marks nothing as ready; the provider leaves that
        // check to the caller, through RewardedReady.
        w.provider->ShowRewardedAd(w.results.callback("rewarded"));
        ASSERT_EQ(w.ads.shows, std::vector<std::string>{"rewardedVideo"});
        if (c.error) {
            w.ads.error("rewardedVideo", 1, c.error);
            EXPECT_EQ(w.lines("Orrin Ads Error : " + std::string(c.error)), 1u);
        } else {
            w.ads.finish("rewardedVideo", 1, c.result);
        }
        EXPECT_EQ(w.results.got, std::vector<std::string>{c.expected});
        EXPECT_TRUE(w.ads.listeners.empty()) << "the listener left once it answered";
        w.ads.finish("rewardedVideo", 1, AdShowResult::Finished);
        EXPECT_EQ(w.results.got.size(), 1u) << "answered once";
    }
}

TEST(QuillOrrinAdsProvider, AListenerAnswersOnlyItsOwnPlacementAndShow) {
    ProviderWorld w(brioDef("desktop-id"));
    w.provider->ShowInterstitialAd(w.results.callback("interstitial"));
    // The interstitial is show 1 on "video". The first notice matches the id but not the
    // placement, the second the placement but not the id, and 0 is no show's id here, so none may
    // answer the callback.
    w.ads.finish("rewardedVideo", 1, AdShowResult::Finished);  // another placement
    w.ads.finish("video", 7, AdShowResult::Finished);          // another show
    w.ads.error("video", 0, "not about a show");
    EXPECT_TRUE(w.results.got.empty());
    w.ads.finish("video", 1, AdShowResult::Skipped);
    EXPECT_EQ(w.results.got, std::vector<std::string>{"interstitial Skipped"});
}

TEST(QuillOrrinAdsProvider, ANewShowDropsTheOlderListenerSoAnInterstitialCannotGrantAReward) {
    ProviderWorld w(brioDef("desktop-id"));
    w.provider->ShowInterstitialAd(w.results.callback("interstitial"));
    // The displaced show is answered with Failed inside this call, before a frame runs, so its
    // caller is not left waiting. The new show has id 2.
    w.provider->ShowRewardedAd(w.results.callback("rewarded"));
    EXPECT_EQ(w.results.got, std::vector<std::string>{"interstitial Failed"});
    EXPECT_EQ(w.ads.listeners.size(), 1u);
    w.ads.finish("video", 1, AdShowResult::Finished);  // the interstitial's late end
    EXPECT_EQ(w.results.got.size(), 1u);
    w.ads.finish("rewardedVideo", 2, AdShowResult::Finished);
    EXPECT_EQ(w.results.got,
              (std::vector<std::string>{"interstitial Failed", "rewarded Finished"}));
    w.run(0.1f);
    // A later show gets a fresh listener.
    w.provider->ShowRewardedAd(w.results.callback("again"));
    w.ads.finish("rewardedVideo", 3, AdShowResult::Skipped);
    EXPECT_EQ(w.results.got.back(), "again Skipped");
    EXPECT_EQ(w.results.got.size(), 3u);
}

TEST(QuillOrrinAdsProvider, AShowTheNetworkNeverAnswersFailsAfterItsTimeOutOnRealTime) {
    ProviderWorld w(brioDef("desktop-id"));
    w.ads.longest = 5;
    w.scene.time().timeScale = 0;  // the game is paused: the time-out runs on
    w.provider->ShowRewardedAd(w.results.callback("rewarded"));
    // With longest set to 5, these two runs place the time-out between 34.9 and 35.1 s. The late
    // finish and the further 40 s then check that neither a notice nor a second time-out answers
    // again.
    w.run(34.9f);
    EXPECT_TRUE(w.results.got.empty());
    w.run(0.2f);
    EXPECT_EQ(w.results.got, std::vector<std::string>{"rewarded Failed"});
    EXPECT_EQ(w.lines("Orrin Ads Error : no result from the ad network in time"), 1u);
    EXPECT_TRUE(w.ads.listeners.empty());
    w.ads.finish("rewardedVideo", 1, AdShowResult::Finished);
    w.run(40);
    EXPECT_EQ(w.results.got.size(), 1u);
}

TEST(QuillOrrinAdsProvider, OneBannerPollerShowsTheBannerOnceHoweverOftenItIsAsked) {
    ProviderWorld w(brioDef("desktop-id"));
    for (int i = 0; i < 3; ++i) w.provider->ShowBanner();
    w.initialized();
    w.run(2);
    EXPECT_TRUE(w.ads.bannersShown.empty());
    // The load must have been requested first, since loadBanner hands over the callback used here;
    // hence the 2 s run after start-up.
    w.ads.bannerLoaded();
    w.ads.ready.insert("banner");
    w.run(0.6f);
    EXPECT_EQ(w.ads.bannersShown, std::vector<std::string>{"banner"});
    EXPECT_EQ(w.lines("Waiting for show banner banner"), 1u);
    EXPECT_EQ(w.lines("QuillBrio : Banner ready"), 1u);
    // Once shown, a new request polls again and shows it once more.
    w.provider->ShowBanner();
    // A ready banner is shown within 0.1 s, so the new poller looks before it first waits out a
    // polling interval.
    w.run(0.1f);
    EXPECT_EQ(w.ads.bannersShown.size(), 2u);
}

TEST(QuillOrrinAdsProvider, HidingTheBannerStopsAPollerThatStillWaits) {
    ProviderWorld w(brioDef("desktop-id"));
    w.provider->ShowBanner();
    w.provider->HideBanner();
    EXPECT_EQ(w.ads.bannerHides, 1);
    w.initialized();
    w.run(1);
    w.ads.bannerLoaded();
    w.ads.ready.insert("banner");
    w.run(2);
    EXPECT_TRUE(w.ads.bannersShown.empty());
}

TEST(QuillOrrinAdsProvider, PollsOnGameTime) {
    ProviderWorld w(brioDef("desktop-id"));
    w.initialized();
    w.scene.time().timeScale = 0;
    w.run(2);
    EXPECT_EQ(w.ads.bannerLoads, 0) << "the banner's routine waits 0.5 s of game time";
    w.scene.time().timeScale = 1;
    w.run(0.6f);
    EXPECT_EQ(w.ads.bannerLoads, 1);
}

// The provider on the local network: every path the option can make.
TEST(QuillOrrinAdsProvider, OnTheLocalNetworkEveryPathIsReachable) {
    struct Case {
        const char* name;
        float fill;
        float fail;
        float close;
        const char* expected;
    };
    // Rates of 0 and 1 leave nothing to chance. With an ad length of 5 s, closing at 5 plays it to
    // the end and closing at 1 cuts it short, which gives Finished and Skipped.
    const Case cases[] = {
        {"finish", 1, 0, 5, "Finished"},
        {"skip", 1, 0, 1, "Skipped"},
        {"failure", 1, 1, 5, "Failed"},
        {"no fill", 0, 0, 5, "not ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LocalAdsConfig config;
        config.fillRate = c.fill;
        config.failureRate = c.fail;
        config.autoCloseAfter = c.close;
        config.adLength = 5;
        engine::LocalAdNetwork network(config);
        ProviderWorld w(brioDef("desktop-id"), &network);
        w.scene.addSystem(network);
        w.run(3);
        if (!w.provider->RewardedReady()) {
            // Not being ready passes only in the "no fill" case. Should that case turn out ready,
            // the check after the show fails, because no result reads "not ready".
            EXPECT_STREQ(c.expected, "not ready");
            continue;
        }
        w.provider->ShowRewardedAd(w.results.callback("rewarded"));
        w.run(6);
        EXPECT_EQ(w.results.got, std::vector<std::string>{"rewarded " + std::string(c.expected)});
        EXPECT_EQ(w.lines("QuillBrio : Banner Loaded"), 1u);
    }
}

}  // namespace
}  // namespace sdk
