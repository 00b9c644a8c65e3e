// The facade: the forwarding to the adapter, the progression events in order with their names
// and truncated scores, rewarded videos and capped interstitials with their counters and ad
// events, GDPR answers, and what happens when a piece of the set-up is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/brio/progression_score.h"
#include "sdk/brio/quill_skein_att_listener.h"
#include "tests/sdk/sdk_world.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::log::Level;
using sdk::AdResult;

class FacadeTest : public sdk_test::SdkWorld {};

// Level index 0 as the game reports it: the start names level_1, game, level_1; the win with
// 12.7 names level_1, game and level_level_1, each with 12, and counts one game without an ad.
TEST_F(FacadeTest, TheFirstLevelsStartAndWinSendTheirEventsInOrder) {
    build();
    engine::log::Capture capture;
    brio->OnGameStarted("level_1");
    EXPECT_EQ(progression(),
              (std::vector<std::string>{"start level_1", "start game", "start level_1"}));
    brio->OnGameFinished(true, 12.7f, "level_1");
    EXPECT_EQ(progression(),
              (std::vector<std::string>{"start level_1", "start game", "start level_1",
                                        "complete level_1 12", "complete game 12",
                                        "complete level_level_1 12"}));
    EXPECT_EQ(frequencies->currentNoAdsGames, 1);
    analytics.events.clear();
    brio->OnGameFinished(false, 3, "level_2");
    EXPECT_EQ(progression(),
              (std::vector<std::string>{"fail level_2 3", "fail game 3", "fail level_level_2 3"}));
    EXPECT_EQ(frequencies->currentNoAdsGames, 2);
    EXPECT_EQ(capture.count(Level::Error), 0u);
}

// Truncation toward zero; NaN and scores beyond the 32-bit range saturate instead of being
// undefined.
TEST_F(FacadeTest, ScoresAreTruncatedAndSaturate) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        float score;
        std::int32_t sent;
    } cases[] = {
        {12.7f, 12},
        {-3.9f, -3},
        {0.99f, 0},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kMax},
        {3e9f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
        {-2147483648.0f, kMin},
        {-3e9f, kMin},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::nanf(""), 0},
    };
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(sdk::ProgressionScore(c.score), c.sent);
        analytics.events.clear();
        brio->OnGameFinished(true, c.score, "level_1");
        ASSERT_EQ(analytics.events.size(), 3u);
        for (const auto& e : analytics.events) EXPECT_EQ(e.score, c.sent);
    }
}

TEST_F(FacadeTest, ARewardedVideoGrantsOnlyWhenFinishedAndOnlyThenResetsTheCap) {
    const struct {
        AdResult result;
        bool granted;
        bool resets;
        const char* event;
    } cases[] = {
        {AdResult::Finished, true, true, "rewarded Finished"},
        {AdResult::Skipped, false, false, "rewarded Skipped"},
        {AdResult::Failed, false, false, "rewarded Failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        build();
        for (int i = 0; i < 3; ++i) frequencies->UpdateNoAdsGamesNumber();
        setTime(30);
        EXPECT_TRUE(brio->IsRewardedVideoAvailable());
        std::vector<bool> answers;
        brio->ShowRewardedVideo([&](bool granted) { answers.push_back(granted); });
        EXPECT_TRUE(answers.empty()) << "the answer waits for the ad";
        network->answer(c.result);
        EXPECT_EQ(answers, std::vector<bool>{c.granted});
        EXPECT_EQ(frequencies->currentNoAdsGames, c.resets ? 0 : 3);
        EXPECT_EQ(frequencies->timeSinceLastAd, c.resets ? 30.0f : 0.0f);
        // A finished video makes the next interstitial wait again; the others do not.
        EXPECT_EQ(frequencies->CanShowInterstitial(), !c.resets);
        EXPECT_EQ(adEvents(), std::vector<std::string>{c.event});
    }
}

// A refused interstitial completes inside the call, shows nothing, logs nothing and leaves
// the counters; an allowed one completes on its result, whatever it is, and only then resets.
TEST_F(FacadeTest, AnInterstitialCompletesOnceWhetherRefusedOrShown) {
    build();
    setTime(10);
    frequencies->currentNoAdsGames = 2;
    {
        engine::log::Capture capture;
        int completed = 0;
        brio->ShowInterstitial([&] { ++completed; });
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(capture.contains(Level::Info, "Show interstitial"));
        EXPECT_EQ(network->interstitialShows, 0);
        EXPECT_EQ(frequencies->currentNoAdsGames, 2);
        EXPECT_EQ(frequencies->timeSinceLastAd, 0.0f);
        EXPECT_TRUE(adEvents().empty());
    }
    float now = 0;
    for (AdResult result : {AdResult::Finished, AdResult::Skipped, AdResult::Failed}) {
        SCOPED_TRACE(sdk::adResultName(result));
        analytics.events.clear();
        frequencies->currentNoAdsGames = 3;
        frequencies->timeSinceLastAd = 0;
        now += 100;
        setTime(now);
        engine::log::Capture capture;
        std::vector<int> seenAtCompletion;
        brio->ShowInterstitial([&] { seenAtCompletion.push_back(frequencies->currentNoAdsGames); });
        EXPECT_TRUE(capture.contains(Level::Info, "Show interstitial"));
        EXPECT_TRUE(seenAtCompletion.empty());
        network->answer(result);
        EXPECT_EQ(seenAtCompletion, std::vector<int>{3}) << "completion runs before the reset";
        EXPECT_EQ(frequencies->currentNoAdsGames, 0);
        EXPECT_EQ(frequencies->timeSinceLastAd, now);
        EXPECT_FALSE(frequencies->CanShowInterstitial());
        EXPECT_EQ(adEvents(),
                  std::vector<std::string>{std::string("interstitial ") + adResultName(result)});
    }
}

TEST_F(FacadeTest, AnInterstitialTheNetworkCannotShowFailsAtOnceAndStillResets) {
    build();
    network->interstitialReady = false;
    frequencies->currentNoAdsGames = 3;
    setTime(5);
    int completed = 0;
    brio->ShowInterstitial([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(frequencies->currentNoAdsGames, 0);
    EXPECT_EQ(frequencies->timeSinceLastAd, 5.0f);
    EXPECT_EQ(adEvents(), std::vector<std::string>{"interstitial Failed"});
}

TEST_F(FacadeTest, CohortsGdprAndTheOperationsThatDoNothing) {
    build();
    EXPECT_EQ(brio->GetAbTests(), (std::vector<std::string>{"Control", "A", "B"}));
    std::vector<bool> answers;
    brio->RequestGdprApplicability([&](bool applies) { answers.push_back(applies); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered before returning";

    engine::log::Capture capture;
    brio->ShowGDPRSettings();
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{
                  "sdk::QuillBrioAdapter : Trying to show GDPR settings is not supported."});
    capture.clear();
    brio->ShowGDPRBanner();
    brio->ShowCrossPromo();
    brio->HideCrossPromo();
    EXPECT_TRUE(capture.entries().empty());
    brio->ShowBanner();
    EXPECT_EQ(network->bannerShows, 1);
}

TEST_F(FacadeTest, ASecondFacadeWarnsAndTheFirstStaysRegistered) {
    build();
    engine::log::Capture capture;
    scene->createObject("Other").addComponent<sdk::MetaBrio>();
    EXPECT_EQ(sdk::MetaBrio::Instance(*scene), brio);
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"There is more than one instance of type sdk::MetaBrio"});
}

// Without the adapter, the ads controller or the ad network, each ad call writes one error
// line and answers as if no ad could show: no rewarded video, an interstitial completed at
// once, no banner; nothing reaches the network.
TEST_F(FacadeTest, WithoutAPieceOfTheSetUpNoAdShowsAndEachCallSaysSo) {
    const std::string noSource = "sdk::QuillBrioAdapter : MetaBrio has no source: ";
    const struct {
        const char* missing;
        std::function<void()> remove;  // run on a fresh set-up
        std::vector<std::string> errors;
        std::vector<std::string> adEvents;
    } cases[] = {
        {"adapter",
         [this] { brio->source = nullptr; },
         {noSource + "IsRewardedVideoAvailable goes on without it",
          noSource + "ShowRewardedVideo goes on without it",
          noSource + "ShowInterstitial goes on without it",
          noSource + "ShowBanner goes on without it"},
         {}},
        {"ads controller",
         [this] { adapter->quillAdsController = nullptr; },
         {"QuillBrioAdapter has no quillAdsController: IsRewardedVideoAvailable goes on without it",
          "QuillBrioAdapter has no quillAdsController: ShowRewardedVideo goes on without it",
          "QuillBrioAdapter has no quillAdsController: ShowInterstitial goes on without it",
          "QuillBrioAdapter has no quillAdsController: ShowBanner goes on without it"},
         {}},
        {"ad network",
         [this] { ads->provider = nullptr; },
         std::vector<std::string>(4, "No video provider defined"),
         {"rewarded Failed", "interstitial Failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        build();
        c.remove();
        frequencies->currentNoAdsGames = 3;
        engine::log::Capture capture;
        std::vector<bool> answers;
        int completed = 0;
        EXPECT_FALSE(brio->IsRewardedVideoAvailable());
        brio->ShowRewardedVideo([&](bool granted) { answers.push_back(granted); });
        brio->ShowInterstitial([&] { ++completed; });
        brio->ShowBanner();
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(capture.texts(Level::Error), c.errors);
        EXPECT_EQ(adEvents(), c.adEvents);
        EXPECT_EQ(network->interstitialShows + network->rewardedShows + network->bannerShows, 0);
    }
}

// Without an adapter the facade's own progression events are still sent, and the other
// calls answer empty or false.
TEST_F(FacadeTest, WithoutAnAdapterTheFacadesOwnEventsAreStillSent) {
    build();
    brio->source = nullptr;
    engine::log::Capture capture;
    std::vector<bool> answers;
    brio->RequestGdprApplicability([&](bool applies) { answers.push_back(applies); });
    EXPECT_TRUE(brio->GetAbTests().empty());
    EXPECT_EQ(brio->GetPlayerCohort(), "");
    brio->OnGameStarted("level_1");
    brio->OnGameFinished(true, 2, "level_1");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(capture.count(Level::Error), 5u) << "one line a call";
    EXPECT_EQ(progression(),
              (std::vector<std::string>{"start game", "start level_1", "complete game 2",
                                        "complete level_level_1 2"}));
}

TEST_F(FacadeTest, WithoutAFrequencyManagerInterstitialsCompleteAtOnce) {
    build();
    adapter->quillAdsFrequenciesManager = nullptr;
    engine::log::Capture capture;
    int completed = 0;
    brio->ShowInterstitial([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(network->interstitialShows, 0);
    EXPECT_EQ(capture.count(Level::Error), 1u);
    brio->OnGameFinished(false, 1, "level_1");
    EXPECT_EQ(progression().size(), 3u);
    EXPECT_EQ(capture.count(Level::Error), 2u);
    std::vector<bool> answers;
    brio->ShowRewardedVideo([&](bool granted) { answers.push_back(granted); });
    network->answer(AdResult::Finished);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the video was watched";
    EXPECT_EQ(capture.count(Level::Error), 3u);
}

// Off an iPhone the analytics start before the first frame, without a consent request; on an
// iPhone every answer to the request starts them.
TEST_F(FacadeTest, TheConsentListenerStartsTheAnalytics) {
    build();
    auto& listener = scene->createObject("ATT").addComponent<sdk::QuillSkeinATTListener>();
    EXPECT_EQ(analytics.initializeCalls, 0);
    scene->frame(1.0f / 60);
    EXPECT_EQ(analytics.initializeCalls, 1);
    EXPECT_EQ(analytics.consentRequests, 0);
    for (auto answer :
         {engine::TrackingAuthorization::NotDetermined, engine::TrackingAuthorization::Restricted,
          engine::TrackingAuthorization::Denied, engine::TrackingAuthorization::Authorized}) {
        analytics.initializeCalls = 0;
        analytics.consentRequests = 0;
        analytics.answer = answer;
        listener.StartAnalytics(engine::RuntimePlatform::IPhonePlayer);
        EXPECT_EQ(analytics.consentRequests, 1);
        EXPECT_EQ(analytics.initializeCalls, 1);
    }
}

// The facade takes nothing from the heap in a steady frame, with the banner shown and a
// rewarded video playing.
TEST_F(FacadeTest, SteadyFrameWithTheFacade) {
    build();
    brio->ShowBanner();
    brio->ShowRewardedVideo([](bool) {});
    for (int i = 0; i < 10; ++i) scene->frame(1.0f / 60);
    testing_support::AllocationScope scope;
    for (int i = 0; i < 120; ++i) scene->frame(1.0f / 60);
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
