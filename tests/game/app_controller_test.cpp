// The application controller and the saved progression: the level played at start, the win
// that advances it, the best score, the banked currency, the reset and the debug actions, the
// settings applied to the device switches, and the analytics reports of each run.
#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "game/flow/shell/saved_data.h"
#include "sdk/brio/meta_brio.h"
#include "tests/game/app_world.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/vibration_manager.h"

namespace {

using engine::log::Level;
using game::SavedDataTUType;

// The enemy controller as the run knows it: what it was asked.
struct EnemiesProbe : engine::Component, game::RunEnemies {
    void Setup(game::CoreController&) override {}
    void StopEnemies() override {}
    void SetDebugInvincibleAis(bool value) override { invincible = value; }
    bool invincible = false;
};

class AppControllerTest : public game_test::AppTest {
protected:
    // A save file of a player on `level` with `currency` and `best`, keys in that order.
    static std::string saveOf(int level, int best, int currency, bool vibration = true,
                              bool audio = true) {
        return R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],)"
               R"("values":[)" +
               std::to_string(level) + "," + std::to_string(best) + "," + std::to_string(currency) +
               R"(]},"vibrationEnabled":)" + (vibration ? "true" : "false") +
               R"(,"audioEnabled":)" + (audio ? "true" : "false") + "}";
    }
    game::SavedDataInventory& inventory() { return saved->SavedData().inventory; }
};

// The first start without a file: "Loading " with the full path, a fresh file, level index 0
// warmed up before the first frame. Winning it stores index 1, reported as "level_1".
TEST_F(AppControllerTest, AFreshInstallPlaysLevelOneAndItsWinSavesIndexOne) {
    engine::log::Capture capture;
    launch();
    EXPECT_EQ(capture.texts(Level::Info).at(0), "Loading " + saveFile().string());
    EXPECT_EQ(saveText(), kFreshFile);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), nullptr) << "nothing before the first frame";
    world->frames(1);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_WARMUP);
    EXPECT_EQ(core->CurrentLevelIdx(), 0);
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "exited"}));

    app->Go();
    app->coreGame->Win();
    EXPECT_EQ(app->GetPlayerLevel(), 1);
    EXPECT_EQ(saveText(),
              R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""}],"values":[0,1]},)"
              R"("vibrationEnabled":true,"audioEnabled":true})");
    EXPECT_EQ(takeReports(), (std::vector<std::string>{
                                 "start level_1",
                                 "start game",
                                 "start level_1",
                                 "complete level_1 0",
                                 "complete game 0",
                                 "complete level_level_1 0",
                             }));
    EXPECT_EQ(analytics.buildVersion, game::BuildVersion(world->scene));
    EXPECT_FALSE(analytics.buildVersion.empty());
    EXPECT_EQ(core->CurrentLevelIdx(), 0) << "the level just played stays until the next warm-up";
    app->Quit();
    EXPECT_EQ(core->CurrentLevelIdx(), 1);
    EXPECT_EQ(capture.count(Level::Error), 0u);
}

// The score is banked as currency through the run's currency win, then the level and the best
// score are recorded: each event once.
TEST_F(AppControllerTest, AWinWithScoreTwelveBanksItAndRecordsTheBest) {
    writeSave(saveOf(2, 5, 100));
    launch();
    world->frames(1);
    EXPECT_EQ(core->CurrentLevelIdx(), 2) << "the saved level is played";
    takeEvents();
    engine::log::Capture capture;
    app->Go();
    score(12);
    core->Win();
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"save", "currencies", "save", "best", "save", "cleared"}));
    EXPECT_EQ(app->GetCurrencies(), 112);
    EXPECT_EQ(app->GetBestScore(), 12);
    EXPECT_EQ(app->GetPlayerLevel(), 3);
    EXPECT_EQ(saveText(), saveOf(3, 12, 112));
    EXPECT_EQ(takeReports().back(), "complete level_level_3 12");

    // The same score again is no new best.
    app->Quit();
    app->Go();
    score(12);
    core->Win();
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"exited", "save", "currencies", "save", "cleared"}));
    EXPECT_EQ(saveText(), saveOf(4, 12, 124));
}

TEST_F(AppControllerTest, AGameOverRecordsOnlyABetterScore) {
    writeSave(saveOf(1, 12, 0));
    launch();
    world->frames(1);
    takeEvents();
    const struct {
        int score;
        std::vector<std::string> events;
        int best;
    } cases[] = {
        {12, {}, 12},  // equal: nothing changes, nothing is saved
        {3, {}, 12},
        {13, {"save", "best"}, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        app->Quit();
        app->Go();
        takeEvents();
        takeReports();
        score(c.score);
        engine::log::Capture capture;
        core->GameOver();
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(app->GetBestScore(), c.best);
        EXPECT_EQ(app->GetPlayerLevel(), 1);
        EXPECT_EQ(saveText(), saveOf(1, c.best, 0));
        const std::string points = " " + std::to_string(c.score);
        EXPECT_EQ(takeReports(),
                  (std::vector<std::string>{"fail level_2" + points, "fail game" + points,
                                            "fail level_level_2" + points}));
    }
}

// Every preference and the record start again; the level index 0 is warmed up; the running
// device switches stay as they are until the next start.
TEST_F(AppControllerTest, ResetDataStartsAgainFromNothing) {
    writeSave(saveOf(3, 57, 120, false, false));
    // Left by an earlier run.
    ASSERT_TRUE(engine::Preferences(dataDir / "prefs.json")
                    .setString("QuillBrioAdapter_Current_Cohort", "b"));
    launch();
    world->frames(1);
    EXPECT_FALSE(toolkit::VibrationManager::Enabled);
    EXPECT_FALSE(soundOn("SFXVolume"));
    takeEvents();
    app->ResetData();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "currencies", "level", "exited"}));
    EXPECT_EQ(saveText(), kFreshFile);
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(app->GetCurrencies(), 0);
    EXPECT_EQ(app->GetBestScore(), 0);
    EXPECT_TRUE(settings->VibrationsEnabled());
    EXPECT_TRUE(settings->AudioEnabled());
    EXPECT_EQ(core->CurrentLevelIdx(), 0);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_WARMUP);
    EXPECT_FALSE(engine::preferences(world->scene).hasKey("QuillBrioAdapter_Current_Cohort"));
    EXPECT_EQ(engine::Preferences(dataDir / "prefs.json").size(), 0u);
    EXPECT_FALSE(toolkit::VibrationManager::Enabled);
    EXPECT_FALSE(soundOn("SFXVolume"));
    EXPECT_FALSE(soundOn("MusicVolume"));
}

TEST_F(AppControllerTest, DebugActionsChangeTheSavedCountsAndSayWhich) {
    writeSave(saveOf(3, 57, 120));
    launch();
    world->frames(1);
    takeEvents();
    app->DebugNextLevel();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "level", "exited"}));
    EXPECT_EQ(core->CurrentLevelIdx(), 4);
    app->DebugRich();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "currencies"}));
    EXPECT_EQ(app->GetCurrencies(), 100120);
    app->DebugPoor();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "currencies"}));
    EXPECT_EQ(saveText(), saveOf(4, 57, 0));

    // The scene's buttons reach the same operations by name.
    EXPECT_TRUE(app->invoke("DebugRich"));
    EXPECT_EQ(app->GetCurrencies(), 100000);
    EXPECT_FALSE(app->invoke("Unknown"));
    app->SetInvinciblePlayer(true);
    EXPECT_TRUE(core->debugInvinciblePlayer);
    auto& enemies = core->gameObject().addComponent<EnemiesProbe>();
    core->aiController = engine::Ref<game::RunEnemies>(enemies);
    app->SetInvincibleAis(true);
    EXPECT_TRUE(enemies.invincible);
}

TEST_F(AppControllerTest, NeedRestartPlaysTheCurrentLevelAgainOnTheNextFrame) {
    launch();
    app->StartUp(5);
    app->Go();
    core->GameOver();
    app->needRestart = true;
    world->frames(1);
    EXPECT_FALSE(app->needRestart);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    EXPECT_EQ(core->CurrentLevelIdx(), 5);
}

// The program can warm another level up at start (--level): the saved index is neither used nor
// changed, and the first frame does not warm up again.
TEST_F(AppControllerTest, StartUpOnAnotherLevelKeepsTheSavedIndex) {
    writeSave(saveOf(3, 0, 0));
    launch();
    app->StartUp(7);
    EXPECT_EQ(core->CurrentLevelIdx(), 7);
    int warmups = 0;
    core->onWarmup.addListener(*core, [&] { ++warmups; });
    world->frames(2);
    EXPECT_EQ(warmups, 0);
    EXPECT_EQ(app->GetPlayerLevel(), 3);
    EXPECT_EQ(saveText(), saveOf(3, 0, 0));
    app->Quit();
    EXPECT_EQ(core->CurrentLevelIdx(), 3);
}

TEST_F(AppControllerTest, SettingsComeFromTheSaveFileAndAreKeptThere) {
    writeSave(saveOf(0, 0, 0, false, true));
    launch();
    EXPECT_FALSE(toolkit::VibrationManager::Enabled);
    EXPECT_TRUE(soundOn("SFXVolume"));
    EXPECT_TRUE(soundOn("MusicVolume"));
    takeEvents();
    settings->SetAudioEnabled(false);
    EXPECT_FALSE(soundOn("SFXVolume"));
    EXPECT_FALSE(soundOn("MusicVolume"));
    settings->SetVibrationsEnabled(true);
    EXPECT_TRUE(toolkit::VibrationManager::Enabled);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"save", "save"}));
    EXPECT_EQ(saveText(), saveOf(0, 0, 0, true, false));
}

// The keys of the code find the entries of the file whatever their order there.
TEST_F(AppControllerTest, KeysMadeInCodeFindTheEntriesOfTheFile) {
    writeSave(R"({"inventory":{"keys":[{"type":0,"id":""},{"type":1,"id":"knight"},)"
              R"({"type":11,"id":""}],"values":[120,1,3]}})");
    launch();
    EXPECT_EQ(app->GetCurrencies(), 120);
    EXPECT_EQ(app->GetPlayerLevel(), 3);
    EXPECT_EQ(inventory().GetCount(SavedDataTUType(game::SavedDataTUCategory::SKIN, "knight")), 1);
    EXPECT_TRUE(settings->VibrationsEnabled()) << "missing members keep their defaults";
}

// An unreadable save is kept aside for recovery and play starts from a fresh record.
TEST_F(AppControllerTest, AnUnreadableSaveIsKeptAsideAndPlayStartsAfresh) {
    const std::string shorter =
        R"({"inventory":{"keys":[{"type":11,"id":""},{"type":0,"id":""}],"values":[3]},)"
        R"("vibrationEnabled":false,"audioEnabled":true})";
    writeSave(shorter);
    engine::log::Capture capture;
    launch();
    world->frames(1);
    EXPECT_EQ(core->CurrentLevelIdx(), 0);
    const auto errors = capture.texts(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "saved data " + saveFile().string() +
                             " unreadable (inventory: there are 2 keys and 1 values after "
                             "deserialization. Make sure that both key and value types are "
                             "serializable.): moved aside to " +
                             saveFile().string() + ".corrupt1");
    EXPECT_EQ(testing_support::fileText(saveFile().string() + ".corrupt1"), shorter);
    EXPECT_EQ(saveText(), kFreshFile);
}

// Without the SDK's facade in the scene each report is one error line and play goes on.
TEST_F(AppControllerTest, WithoutTheFacadeEachReportIsOneErrorLine) {
    launch();
    world->frames(1);
    world->scene.destroyImmediate(*sdk::MetaBrio::Instance(world->scene));
    engine::log::Capture capture;
    app->Go();
    core->Win();
    EXPECT_EQ(capture.texts(Level::Error),
              (std::vector<std::string>{
                  "AnalyticsController: no MetaBrio in the scene, the start of level_1 is not "
                  "reported",
                  "AnalyticsController: no MetaBrio in the scene, the end of level_1 is not "
                  "reported",
              }));
    EXPECT_TRUE(takeReports().empty());
    EXPECT_EQ(app->GetPlayerLevel(), 1) << "the win was recorded";
}

}  // namespace
