// Pausing: by the button, the back key or the window losing the focus; what stops while paused;
// the countdown before play goes on. The back key on each screen, and never a blank screen.
#include <gtest/gtest.h>

#include "tests/game/screens/screens_world.h"

namespace {

using game_test::ScreensTest;
using Names = std::vector<std::string>;
using State = game::GamePause::State;

class PauseAndBack : public ScreensTest {
protected:
    void play() {
        launch();
        mainMenu->StartGame();
        frames(1);
    }
    float timeScale() const { return world->scene.time().timeScale; }
};

TEST_F(PauseAndBack, ThePauseStopsTheGameAndItsSoundAndResumesAfterACountdown) {
    play();
    coreGame->Pause();
    EXPECT_EQ(pause->state(), State::Paused);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(listener->paused);
    frames(1);
    EXPECT_EQ(shown(), (Names{"CoreGame", "PauseMenu"}));
    const float gameTime = world->scene.time().time;
    seconds(10);
    EXPECT_EQ(world->scene.time().time, gameTime);  // nothing moves while paused

    pauseMenu->Resume();
    EXPECT_FALSE(listener->paused);  // the sound comes back with the tap
    EXPECT_EQ(shown(), Names{"CoreGame"});
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(countdownDigit->text, "3");
    seconds(1.5f);
    EXPECT_EQ(countdownDigit->text, "2");
    seconds(1.4f);
    EXPECT_EQ(countdownDigit->text, "1");
    EXPECT_EQ(timeScale(), 0.0f);  // still frozen: play never resumes straight into a bullet
    seconds(0.2f);
    EXPECT_EQ(pause->state(), State::Running);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
}

TEST_F(PauseAndBack, LosingTheFocusPausesPlayAndTheCountdownButNotTheMenus) {
    launch();
    input.keyPress(engine::Key::FocusLost);
    frames(1);
    EXPECT_EQ(pause->state(), State::Running);  // nothing to pause on the main menu
    mainMenu->StartGame();
    input.keyPress(engine::Key::FocusLost);
    frames(1);
    EXPECT_EQ(pause->state(), State::Paused);
    pauseMenu->Resume();
    seconds(1);
    input.keyPress(engine::Key::FocusLost);
    frames(1);
    EXPECT_EQ(pause->state(), State::Paused);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(countdown->activeSelf());
}

TEST_F(PauseAndBack, TheBackKeyPausesInPlayAndResumesOnThePauseMenu) {
    play();
    back();
    EXPECT_EQ(pause->state(), State::Paused);
    EXPECT_EQ(shown(), (Names{"CoreGame", "PauseMenu"}));
    back();
    EXPECT_EQ(pause->state(), State::CountingDown);
    EXPECT_EQ(shown(), Names{"CoreGame"});
    back();  // during the countdown: paused again
    EXPECT_EQ(pause->state(), State::Paused);
}

TEST_F(PauseAndBack, TheBackKeyOnTheMainMenuAsksBeforeQuitting) {
    launch();
    back();
    EXPECT_EQ(shown(), (Names{"MainMenu", "QuitMenu"}));
    back();  // the question goes, the menu stays
    EXPECT_EQ(shown(), Names{"MainMenu"});
    EXPECT_FALSE(input.quitRequested());
    back();
    quitMenu->QuitNo();
    EXPECT_EQ(shown(), Names{"MainMenu"});
    back();
    quitMenu->QuitYes();
    EXPECT_TRUE(input.quitRequested());
}

// A run that leaves play while paused (a debug action, a data reset) ends the pause.
TEST_F(PauseAndBack, LeavingPlayEndsThePause) {
    play();
    coreGame->Pause();
    app->Quit();
    frames(1);
    EXPECT_EQ(pause->state(), State::Running);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(listener->paused);
    EXPECT_EQ(shown(), Names{"MainMenu"});
}

TEST_F(PauseAndBack, HidingTheLastMenuShowsTheMainMenu) {
    play();
    coreGame->Hide();
    frames(1);
    EXPECT_EQ(shown(), Names{"MainMenu"});
}

}  // namespace
