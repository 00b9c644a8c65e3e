// A save cut short at any moment: a child process saving the record in a loop is killed with
// SIGKILL at random moments, and each time the file loads and holds either the last record the
// child finished saving or the one it was saving.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flow/shell/saved_data_controller.h"
#include "tests/game/app_world.h"
#include "toolkit/core/persitant_data_utils.h"

namespace {

using game::SavedDataTUType;

constexpr const char* kSaveFile = "save.json";
constexpr int kKills = 200;

// The child: loads the record, then saves it again and again with the level index one higher,
// telling the parent each index that is on disk. It never returns.
[[noreturn]] void saveForever(int reportFd) {
    engine::log::Capture quiet;
    engine::Scene scene;
    auto& controller = scene.createObject("Saves").addComponent<game::SavedDataController>();
    controller.dataPath = kSaveFile;
    game::SavedDataInventory& inventory = controller.SavedData().inventory;
    std::int64_t level = inventory.GetCount(SavedDataTUType::LEVEL_IDX);
    for (;;) {
        inventory.SetCount(SavedDataTUType::LEVEL_IDX, ++level);
        inventory.AddReward(SavedDataTUType::CURRENCY, 10);
        if (controller.SaveData() && ::write(reportFd, &level, sizeof level) != sizeof level)
            ::_exit(1);
    }
}

// The last index the child reported, or nothing.
std::optional<std::int64_t> lastReport(int fd) {
    std::optional<std::int64_t> last;
    std::int64_t value = 0;
    while (::read(fd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

std::int64_t savedLevel() {
    engine::log::Capture quiet;
    std::optional<game::SavedData> loaded;
    EXPECT_TRUE(toolkit::PersitantDataUtils::LoadData(kSaveFile, loaded)) << "unreadable file";
    if (!loaded) return -1;
    EXPECT_EQ(loaded->inventory.GetCount(SavedDataTUType::CURRENCY),
              10 * loaded->inventory.GetCount(SavedDataTUType::LEVEL_IDX))
        << "one record, not parts of two";
    return loaded->inventory.GetCount(SavedDataTUType::LEVEL_IDX);
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesEitherTheOldOrTheNewRecord) {
    const game_test::FreshDataFolder folder;
    std::mt19937 random(20240611);
    std::int64_t onDisk = 0;  // no file yet: a fresh record, level index 0
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // One kill in four comes at once (while the child loads or makes its first save); the
        // others once it is saving, after up to 2 ms more.
        if (random() % 4 != 0) {
            pollfd saving{pipeFds[0], POLLIN, 0};
            std::int64_t first = 0;
            EXPECT_EQ(::poll(&saving, 1, 5000), 1) << "the child saves nothing";
            if (::read(pipeFds[0], &first, sizeof first) == sizeof first) onDisk = first;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed";
        if (const auto reported = lastReport(pipeFds[0])) onDisk = *reported;
        ::close(pipeFds[0]);
        const std::int64_t level = savedLevel();
        EXPECT_TRUE(level == onDisk || level == onDisk + 1)
            << "the file holds " << level << ", the last finished save " << onDisk;
        onDisk = level;
        if (HasFailure()) break;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
            << "nothing was ever unreadable";
}

}  // namespace
