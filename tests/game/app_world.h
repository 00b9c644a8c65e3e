#pragma once
// The application around the small game: the saved data controller, the app controller, the
// settings and the analytics, wired to the core controller as the game's scene wires them. The
// data folder is a fresh folder of the test's own; the app is created when the test says, so
// that it can leave a save file there first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/flow/analytics_controller.h"
#include "game/flow/app_controller.h"
#include "game/flow/app_settings.h"
#include "game/flow/saved_data_controller.h"
#include "tests/game/game_world.h"

namespace game_test {

class AppTest : public ::testing::Test {
protected:
    static constexpr const char* kSaveFile = "save.json";
    static constexpr const char* kFreshFile =
        R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})";

    void SetUp() override;
    void TearDown() override;

    // Creates the app's objects under the game (settings, saved data, app, analytics).
    void launch();
    // The app's events and the saves, in order ("currencies", "level", "cleared", "best",
    // "exited", "save").
    std::vector<std::string> takeEvents();

    std::filesystem::path saveFile() const { return dataDir / kSaveFile; }
    std::string saveText() const;
    void writeSave(const std::string& text) const;
    void score(int points);

    std::filesystem::path previousDataFolder;
    std::filesystem::path testRoot;  // removed after the test
    std::filesystem::path dataDir;   // the data folder, testRoot unless the test moves it
    TempContent content;
    std::unique_ptr<GameWorld> world;
    game::CoreController* core = nullptr;
    game::SavedDataController* saved = nullptr;
    game::AppController* app = nullptr;
    game::AppSettings* settings = nullptr;
    std::vector<std::string> events;
};

}  // namespace game_test
