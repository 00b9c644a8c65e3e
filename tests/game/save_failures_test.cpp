// Saves on a data folder that turned read-only or full: each failed save is one log line, the
// game goes on with the progress in memory, and the file on disk stays as it was.
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "tests/game/app_world.h"
#include "tests/support/small_filesystem.h"

namespace {

using engine::log::Level;

enum class Failure { ReadOnly, Full };

class SaveFailuresTest : public game_test::AppTest, public ::testing::WithParamInterface<Failure> {
protected:
    // The data folder on a small file system of its own or, where none can be mounted, a plain
    // folder; writable until `fail`.
    void SetUp() override {
        AppTest::SetUp();
        dataDir = testRoot / "disk";
        mounted = disk.mount(dataDir, 64 * 1024, noMount);
        std::filesystem::create_directories(dataDir);
        engine::setDataFolder(dataDir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
        AppTest::TearDown();
    }
    // Makes writes fail (or says why it cannot): a full or read-only file system, else a folder
    // without write permission.
    bool fail(std::string& why) {
        if (mounted) return GetParam() == Failure::Full ? disk.fill(why) : disk.makeReadOnly(why);
        why = noMount;
        if (GetParam() == Failure::Full) return false;
        std::filesystem::permissions(
            dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::string error;
        if (!engine::makeWritableFolder(dataDir, error)) return true;
        why += "; and a folder without write permission is still written to (as root)";
        return false;
    }
    std::string reason() const {
        if (!mounted) return "Permission denied";
        return GetParam() == Failure::Full ? "No space left on device" : "Read-only file system";
    }

    testing_support::SmallFilesystem disk;
    bool mounted = false;
    std::string noMount;
};

TEST_P(SaveFailuresTest, AFailedSaveIsALogLineThePlayGoesOnAndTheOldFileStays) {
    const std::string before = R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[2]},)"
                               R"("vibrationEnabled":true,"audioEnabled":true})";
    writeSave(before);
    launch();
    world->frames(1);
    ASSERT_EQ(core->CurrentLevelIdx(), 2);
    if (std::string why; !fail(why)) GTEST_SKIP() << why;

    engine::log::Capture capture;
    app->Go();
    score(5);
    core->Win();
    const std::string line = "saved data not written: cannot write " + saveFile().string() + ": " +
                             reason() +
                             "; playing on with the data in memory, written again at the next "
                             "save";
    // The banked coins, the best score and the level: three saves, three lines.
    EXPECT_EQ(capture.texts(Level::Error), std::vector<std::string>(3, line));
    EXPECT_EQ(saveText(), before);
    EXPECT_EQ(app->GetPlayerLevel(), 3);
    EXPECT_EQ(app->GetCurrencies(), 5);
    app->Quit();
    EXPECT_EQ(core->CurrentLevelIdx(), 3) << "the game plays on with what it has in memory";
    app->Go();
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename() != "filler") files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"save.json"}) << "no partial file";
}

// Nothing to load and nowhere to save: the fresh record is played, and the failure said once.
TEST_P(SaveFailuresTest, AFirstStartWithNowhereToSavePlaysAFreshRecord) {
    if (std::string why; !fail(why)) GTEST_SKIP() << why;
    engine::log::Capture capture;
    launch();
    world->frames(1);
    EXPECT_EQ(core->CurrentLevelIdx(), 0);
    EXPECT_EQ(capture.count(Level::Error), 1u);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(settings->AudioEnabled());
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveFailuresTest,
                         ::testing::Values(Failure::ReadOnly, Failure::Full),
                         [](const ::testing::TestParamInfo<Failure>& param) {
                             return param.param == Failure::Full ? "Full" : "ReadOnly";
                         });

}  // namespace
