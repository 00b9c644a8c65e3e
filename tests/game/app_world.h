#pragma once
// The application around the small game: the saved data controller, the app controller, the
// settings (with an audio service on a mixer of the default layout) and the analytics, wired
// to the core controller as the game's scene wires them. The
// data folder is a fresh folder of the test's own; the app is created when the test says, so
// that it can leave a save file there first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "game/flow/shell/analytics_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/flow/shell/app_settings.h"
#include "game/flow/shell/saved_data_controller.h"
#include "tests/game/game_world.h"
#include "toolkit/device/audio_manager.h"

namespace game_test {

// While it lives the program's data folder is a fresh folder named after the running test;
// then the folder goes and the previous one is back.
class FreshDataFolder {
public:
    FreshDataFolder();
    ~FreshDataFolder();
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The app's objects (saved data, settings, app controller, analytics) under the game's root,
// wired to its core controller, inactive until the caller activates the returned object, and
// beside them the SDK's facade with its adapter (no ad network). The settings have no audio
// service until the caller gives them one.
engine::GameObject& addApp(GameWorld& world);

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
    // The progression events sent since the last call: "start level_1", "complete game 12".
    std::vector<std::string> takeReports();

    std::filesystem::path saveFile() const { return dataDir / kSaveFile; }
    std::string saveText() const;
    void writeSave(const std::string& text) const;
    void score(int points);
    // Whether the mixer's group of this volume parameter is on (0 dB) rather than off.
    bool soundOn(const char* parameter) const;

    std::optional<FreshDataFolder> folder;
    std::filesystem::path testRoot;  // removed after the test
    std::filesystem::path dataDir;   // the data folder, testRoot unless the test moves it
    TempContent content;
    std::unique_ptr<GameWorld> world;
    game::CoreController* core = nullptr;
    game::SavedDataController* saved = nullptr;
    game::AppController* app = nullptr;
    game::AppSettings* settings = nullptr;
    // The audio service the settings switch, on a mixer of the default layout.
    engine::AudioMixer mixer;
    toolkit::AudioManager* audio = nullptr;
    std::vector<std::string> events;
    engine::RecordingAnalytics analytics;
};

}  // namespace game_test
