// The game-over screen's revive offer: its countdown over unscaled time, when it is offered at
// all, and a revive taken once per offer whatever the rewarded video answers and when.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/config/core_def.h"
#include "tests/game/screens/screens_world.h"

namespace {

using game_test::ScreensTest;
using Names = std::vector<std::string>;

class ReviveOffer : public ScreensTest {
protected:
    ReviveOffer() : brio(addBrio()) {}
    void dieInPlay() {
        mainMenu->StartGame();
        core->GameOver();
        frames(1);
    }
    game_test::FakeBrio& brio;
};

// Full at the start, empty after maxReviveDuration seconds of unscaled time, then retry; the
// game running slowly changes nothing.
TEST_F(ReviveOffer, TheBarFallsOverFiveUnscaledSecondsThenRetryReplacesIt) {
    launch();
    world->scene.time().timeScale = 0.25f;
    dieInPlay();
    EXPECT_TRUE(respawn->activeSelf());
    EXPECT_FALSE(retry->activeSelf());
    EXPECT_NEAR(reviveGauge->CurrentValue, 1, 0.01f);
    seconds(2.5f);
    EXPECT_NEAR(reviveGauge->targetValue, 0.5f, 0.01f);
    seconds(2.4f);
    EXPECT_TRUE(respawn->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(respawn->activeSelf());
    EXPECT_TRUE(retry->activeSelf());
}

TEST_F(ReviveOffer, NoOfferForADurationThatIsNotAboveZero) {
    launch();
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()}) {
        def->maxReviveDuration = duration;
        dieInPlay();
        EXPECT_FALSE(respawn->activeSelf()) << duration;
        EXPECT_TRUE(retry->activeSelf()) << duration;
        gameOver->Retry();
    }
}

TEST_F(ReviveOffer, NoOfferWithoutAVideoNorAfterARevive) {
    brio.rewardedReady = false;
    launch();
    dieInPlay();
    EXPECT_FALSE(respawn->activeSelf());
    gameOver->Retry();

    brio.rewardedReady = true;
    dieInPlay();
    ASSERT_TRUE(respawn->activeSelf());
    gameOver->Revive();
    ASSERT_EQ(brio.rewarded.size(), 1u);
    brio.rewarded[0](true);
    EXPECT_TRUE(core->ReviveDone());
    EXPECT_EQ(shown(), Names{"MainMenu"});
    // Play resumes the revived run; the screen counts from 0 again.
    mainMenu->StartGame();
    frames(1);
    EXPECT_EQ(shown(), Names{"CoreGame"});
    EXPECT_EQ(playScore->currentValue, 0);

    // Every game over after it offers retry at once, without asking the facade.
    const int asked = brio.availabilityAsked;
    core->GameOver();
    frames(1);
    EXPECT_FALSE(respawn->activeSelf());
    gameOver->Retry();
    dieInPlay();
    EXPECT_FALSE(respawn->activeSelf());
    EXPECT_EQ(brio.availabilityAsked, asked);
}

TEST_F(ReviveOffer, ARewardedVideoNotWatchedRevivesNothingAndTheCountdownGoesOn) {
    launch();
    dieInPlay();
    gameOver->Revive();
    brio.rewarded.at(0)(false);
    EXPECT_FALSE(core->ReviveDone());
    EXPECT_EQ(shown(), Names{"GameOver"});
    seconds(5.1f);
    EXPECT_TRUE(retry->activeSelf());
}

// The video's time does not count against the offer.
TEST_F(ReviveOffer, TheCountdownHoldsWhileTheVideoShows) {
    launch();
    dieInPlay();
    seconds(1);
    gameOver->Revive();
    seconds(30);
    EXPECT_TRUE(respawn->activeSelf());
    EXPECT_TRUE(gameOver->RewardedPending());
    brio.rewarded.at(0)(false);
    seconds(3.9f);
    EXPECT_TRUE(respawn->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(respawn->activeSelf());
}

TEST_F(ReviveOffer, ReviveIsTakenOncePerOffer) {
    launch();
    int revived = 0;
    core->onRevive.addListener(*core, [&] { ++revived; });

    // A double tap asks for one video.
    dieInPlay();
    gameOver->Revive();
    gameOver->Revive();
    EXPECT_EQ(brio.rewarded.size(), 1u);

    // Declined while the video showed: its late result revives nothing.
    gameOver->NoThanks();
    EXPECT_TRUE(retry->activeSelf());
    brio.rewarded[0](true);
    EXPECT_EQ(revived, 0);

    // Retried, a new warm-up and a new game over: the old result revives nothing, and the new
    // offer stands.
    gameOver->Retry();
    dieInPlay();
    ASSERT_TRUE(respawn->activeSelf());
    gameOver->Revive();
    ASSERT_EQ(brio.rewarded.size(), 2u);
    gameOver->NoThanks();
    gameOver->Retry();
    dieInPlay();
    brio.rewarded[1](true);
    EXPECT_EQ(revived, 0);
    EXPECT_TRUE(respawn->activeSelf());

    // Answered in time: one revive, and a second answer to the same request does nothing.
    gameOver->Revive();
    ASSERT_EQ(brio.rewarded.size(), 3u);
    brio.rewarded[2](true);
    brio.rewarded[2](true);
    EXPECT_EQ(revived, 1);
}

// Retry and Continue leave once per show, even when tapped again while the interstitial shows.
TEST_F(ReviveOffer, RetryAndContinueLeaveOncePerShow) {
    brio.rewardedReady = false;
    brio.interstitialsAtOnce = false;
    launch();
    int exits = 0;
    app->onGameExited.addListener(*app, [&] { ++exits; });

    dieInPlay();
    gameOver->Retry();
    gameOver->Retry();
    ASSERT_EQ(brio.interstitials.size(), 1u);
    EXPECT_EQ(exits, 0);  // waits for the interstitial
    brio.interstitials[0]();
    brio.interstitials[0]();
    EXPECT_EQ(exits, 1);

    mainMenu->StartGame();
    core->Win();
    frames(1);
    victory->Continue();
    victory->Continue();
    ASSERT_EQ(brio.interstitials.size(), 2u);
    brio.interstitials[1]();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(savedLevel(), 1);
    EXPECT_EQ(shown(), Names{"MainMenu"});

    // A new show takes the button again.
    mainMenu->StartGame();
    core->Win();
    frames(1);
    victory->Continue();
    EXPECT_EQ(brio.interstitials.size(), 3u);
}

}  // namespace
