// The screen root: which menu each event of the run and the application brings up, the numbers
// each menu shows, and the main menu's switches.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/config/core_def.h"
#include "game/flow/shell/app_settings.h"
#include "tests/game/screens/screens_world.h"

namespace {

using game_test::ScreensTest;
using Names = std::vector<std::string>;

TEST_F(ScreensTest, EachEventShowsItsMenuAndHidesTheOthers) {
    game_test::FakeBrio& brio = addBrio();
    brio.rewardedReady = false;
    launch();
    EXPECT_EQ(shown(), Names{"MainMenu"});
    EXPECT_GE(brio.bannersShown, 1);

    mainMenu->StartGame();
    frames(1);
    EXPECT_EQ(shown(), Names{"CoreGame"});
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);

    core->GameOver();
    frames(1);
    EXPECT_EQ(shown(), Names{"GameOver"});
    gameOver->Retry();
    frames(1);
    EXPECT_EQ(shown(), Names{"MainMenu"});
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_WARMUP);
    EXPECT_EQ(core->CurrentLevelIdx(), 0);  // a lost level is played again

    mainMenu->StartGame();
    core->Win();
    frames(1);
    EXPECT_EQ(shown(), Names{"Victory"});
    victory->Continue();
    frames(1);
    EXPECT_EQ(shown(), Names{"MainMenu"});
    EXPECT_EQ(core->CurrentLevelIdx(), 1);  // the next level is warmed up
}

TEST_F(ScreensTest, LevelsShowAsIndexPlusOneExceptOnVictoryWhichShowsTheLevelJustWon) {
    launch();
    EXPECT_EQ(menuLevel->currentValue, 1);
    EXPECT_EQ(menuBest->currentValue, 0);
    mainMenu->StartGame();
    seconds(1);
    EXPECT_EQ(playLevel->currentValue, 1);  // rolled from what it showed
    world->score->IncScore(3, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
    core->Win();
    seconds(1);
    EXPECT_EQ(savedLevel(), 1);
    EXPECT_EQ(winLevel->currentValue, 1);  // the saved index, already advanced
    EXPECT_EQ(winScore->currentValue, 3);
    victory->Continue();
    frames(1);
    EXPECT_EQ(menuLevel->currentValue, 2);
    EXPECT_EQ(menuBest->currentValue, 3);
    mainMenu->StartGame();
    core->GameOver();
    seconds(1);
    EXPECT_EQ(overLevel->currentValue, 2);
}

// The marker shows when this run set or equalled the best score, never below it.
TEST_F(ScreensTest, TheVictoryMarksAScoreThatSetOrEqualledTheBest) {
    launch();
    const auto winWith = [&](int points) {
        mainMenu->StartGame();
        world->score->IncScore(points, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
        core->Win();
        frames(1);
        const bool marked = bestMarker->activeSelf();
        victory->Continue();
        frames(1);
        return marked;
    };
    EXPECT_TRUE(winWith(4));   // a first best
    EXPECT_TRUE(winWith(4));   // equal to the best
    EXPECT_FALSE(winWith(2));  // below it
    EXPECT_TRUE(winWith(5));
}

TEST_F(ScreensTest, PlayStartsTheRunOncePerShow) {
    launch();
    int started = 0;
    core->onGameStarted.addListener(*core, [&] { ++started; });
    mainMenu->StartGame();
    mainMenu->StartGame();
    EXPECT_EQ(started, 1);
}

// The in-game screen's gauge and percent follow the kills at each score event.
TEST_F(ScreensTest, KillProgressIsTheTruncatedShareOfTheLevelsEnemies) {
    struct Counts : engine::Component, game::RunEnemies {
        void Setup(game::CoreController&) override {}
        void StopEnemies() override {}
        void SetDebugInvincibleAis(bool) override {}
        std::int32_t ToKillInLevel() const override { return toKill; }
        std::int32_t KilledInLevel() const override { return killed; }
        std::int32_t toKill = 0, killed = 0;
    };
    Counts& counts = core->gameObject().addComponent<Counts>();
    core->aiController = engine::Ref<game::RunEnemies>(counts);
    launch();
    mainMenu->StartGame();
    frames(1);
    struct Case {
        std::int32_t killed, toKill;
        float ratio;
        std::int64_t percent;
    };
    // No enemy to kill: 0 % and an empty gauge, not a division by zero.
    for (const Case& c : {Case{2, 3, 2.0f / 3, 66}, Case{1, 4, 0.25f, 25}, Case{3, 3, 1, 100},
                          Case{0, 0, 0, 0}, Case{5, 0, 0, 0}}) {
        counts.killed = c.killed;
        counts.toKill = c.toKill;
        world->score->IncScore(1, nullptr, game::ScoreController::ScoreType::DEFAULT_SCORE);
        seconds(1);
        EXPECT_FLOAT_EQ(playGauge->CurrentValue, c.ratio) << c.killed << " of " << c.toKill;
        EXPECT_EQ(playPercent->currentValue, c.percent) << c.killed << " of " << c.toKill;
    }
    EXPECT_EQ(playScore->currentValue, 5);
}

TEST_F(ScreensTest, TheSwitchesShowAndChangeTheSettings) {
    engine::Toggle& sound = screens->addComponent<engine::Toggle>();
    engine::Toggle& vibration = screens->addComponent<engine::Toggle>();
    mainMenu->soundsToggle = sound;
    mainMenu->vibrationToggle = vibration;
    launch();
    game::AppSettings* settings = game::AppSettings::Instance(world->scene);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(sound.isOn);
    EXPECT_TRUE(vibration.isOn);
    mainMenu->ToggleAudio(false);
    mainMenu->ToggleVibrate(false);
    EXPECT_FALSE(settings->AudioEnabled());
    EXPECT_FALSE(settings->VibrationsEnabled());
    mainMenu->InitSounds();
    mainMenu->InitVibrate();
    EXPECT_FALSE(sound.isOn);
    EXPECT_FALSE(vibration.isOn);
}

// Without a facade the game goes on without ads: one info line, no revive offer, and Retry
// and Continue leave at once.
TEST_F(ScreensTest, WithoutAFacadeThereIsNoOfferAndTheButtonsLeaveAtOnce) {
    removeFacade();
    const engine::log::Capture capture;
    launch();
    mainMenu->StartGame();
    core->GameOver();
    frames(1);
    EXPECT_TRUE(retry->activeSelf());
    EXPECT_FALSE(respawn->activeSelf());
    gameOver->Retry();
    EXPECT_EQ(shown(), Names{"MainMenu"});
    mainMenu->StartGame();
    core->GameOver();
    gameOver->Retry();
    mainMenu->StartGame();
    core->Win();
    victory->Continue();
    EXPECT_EQ(shown(), Names{"MainMenu"});
    // The screens raise no error; only the runs' reports say they went unreported.
    for (const std::string& line : capture.texts(engine::log::Level::Error))
        EXPECT_NE(line.find("is not reported"), std::string::npos) << line;
    // One line for each menu that asked: the main menu, the in-game screen (hiding the banner),
    // the game over, the victory.
    size_t noFacade = 0;
    for (const std::string& line : capture.texts(engine::log::Level::Info))
        noFacade += line.find("no MetaBrio") != std::string::npos;
    EXPECT_EQ(noFacade, 4u);
}

}  // namespace
