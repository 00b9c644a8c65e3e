// Every game test saves in a data folder of the test program's own, never in the player's; tests
// that want a fresh one set their own and put this one back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/data_folder.h"

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("deflect-game-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::setDataFolder(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
