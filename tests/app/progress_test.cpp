// Progress across launches: the saved level is the one played, --level plays another without
// touching the save, and --reset-progress goes back to a fresh install.
#include <gtest/gtest.h>

#include "app/runtime.h"
#include "app_folder.h"
#include "engine/audio/audio_mixer.h"
#include "run_app.h"
#include "tests/app/input_scripts.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/vibration_manager.h"

namespace {

using engine::log::Level;
using testing_app::runApp;

class Progress : public testing_app::AppFolderTest {
protected:
    std::string data() const { return (dir / "data").string(); }
    std::filesystem::path saveFile() const { return dir / "data" / "save.json"; }
    std::string saveText() const { return testing_support::fileText(saveFile()); }
    // The level index --print-level shows, or -1.
    int printedLevel(std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--print-level", "--data-dir", data()});
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runApp(args);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        return out.empty() ? -1 : std::stoi(out.substr(0, out.find('\n')));
    }
    static constexpr const char* kFresh =
        R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})";
    static constexpr const char* kOnLevel4 =
        R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[4]},)"
        R"("vibrationEnabled":false,"audioEnabled":true})";
};

TEST_F(Progress, TheFirstLaunchSavesAFreshRecordAndPlaysLevelIndexZero) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--headless", "--frames", "3", "--data-dir", data()}), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[info] Loading " + saveFile().string() + "\n"), std::string::npos) << err;
    EXPECT_EQ(saveText(), kFresh);
    EXPECT_EQ(printedLevel(), 0);
}

TEST_F(Progress, TheSavedLevelIsPlayedAndLevelPlaysAnotherWithoutChangingIt) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(saveFile(), kOnLevel4);
    EXPECT_EQ(printedLevel(), 4);
    EXPECT_EQ(printedLevel({"--level", "9"}), 9);
    EXPECT_EQ(saveText(), kOnLevel4);
    EXPECT_EQ(printedLevel(), 4);
}

TEST_F(Progress, ResetProgressDeletesTheSaveAndThePreferencesAndExits) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(saveFile(), kOnLevel4);
    testing_support::writeText(dir / "data" / "prefs.json",
                               R"({"QuillBrioAdapter_Current_Cohort": "b"})");
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "deflect: progress reset in " + data() + " (removed save.json, prefs.json)\n");
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json"));
    EXPECT_EQ(printedLevel(), 0);
    EXPECT_EQ(saveText(), kFresh);

    // Nothing to delete is no error; something that cannot be deleted is.
    std::filesystem::remove(saveFile());
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "deflect: progress reset in " + data() + " (there was nothing to remove)\n");
    std::filesystem::create_directories(saveFile());
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 1);
    EXPECT_EQ(programLines(testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"deflect: progress not reset, nothing removed: cannot "
                                       "delete " +
                                       saveFile().string() + ": Is a directory"});
}

// The preferences cannot go: the save stays too, and the line says nothing was removed.
TEST_F(Progress, ResetProgressRemovesNothingWhenOneFileCannotGo) {
    std::filesystem::create_directories(dir / "data" / "prefs.json");
    testing_support::writeText(saveFile(), kOnLevel4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 1);
    EXPECT_EQ(
        programLines(testing::internal::GetCapturedStderr()),
        std::vector<std::string>{"deflect: progress not reset, nothing removed: cannot "
                                 "delete " +
                                 (dir / "data" / "prefs.json").string() + ": Is a directory"});
    EXPECT_EQ(saveText(), kOnLevel4);
}

// Printing the level is a question: a readable save is left as it is and no log is begun.
TEST_F(Progress, PrintLevelWritesNothingInTheDataFolder) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(saveFile(), kOnLevel4);
    const auto before = std::filesystem::last_write_time(saveFile());
    EXPECT_EQ(printedLevel(), 4);
    EXPECT_EQ(saveText(), kOnLevel4);
    EXPECT_EQ(std::filesystem::last_write_time(saveFile()), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "deflect.log"));
}

// The game's scene applies the saved switches to its mixer and its haptics as it starts.
TEST_F(Progress, TheSavedSwitchesAreAppliedAtStart) {
    std::filesystem::create_directories(dir / "data");
    testing_support::writeText(saveFile(), R"({"vibrationEnabled":false,"audioEnabled":false})");
    deflect::app::Options options;
    options.headless = true;
    options.dataDir = data();
    engine::log::Capture capture;
    {
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        runtime.runFrames(2);
        const engine::AudioMixer* mixer = runtime.scene().service<engine::AudioMixer>();
        ASSERT_NE(mixer, nullptr);
        for (const char* group : {"SFXVolume", "MusicVolume"}) {
            float decibels = 0;
            EXPECT_TRUE(mixer->getFloat(group, decibels));
            EXPECT_EQ(decibels, -100.0f) << group;
        }
        EXPECT_FALSE(toolkit::VibrationManager::Enabled);
    }
    toolkit::VibrationManager::Enabled = true;
    EXPECT_EQ(capture.count(Level::Warning), 0u);
    EXPECT_EQ(capture.count(Level::Error), 0u);
}

// Two launches with one data folder: the first plays the saved level (index 0 on a fresh
// install) from a replayed script; a win makes the second start on level index 1, a fall
// leaves it on index 0.
TEST_F(Progress, TheNextLaunchStartsWhereTheLastRunLeftTheProgress) {
    const struct {
        const char* name;
        const char* script;
        int exitCode;
        int nextLevel;
        std::string save;
        std::string report;
    } cases[] = {
        // Two gunners shot with their own bullets on the way: 2 coins banked, best score 2.
        {"win", testing_app::kToTheGoal, 0, 1,
         R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":10,"id":""}],)"
         R"("values":[2,1,2]},"vibrationEnabled":true,"audioEnabled":true})",
         R"("name":"level_level_1","status":"complete","level":"level_1","score":2)"},
        {"fall", testing_app::kIntoTheWater, 3, 0, kFresh,
         R"("name":"level_level_1","status":"fail","level":"level_1","score":0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "data");
        testing_support::writeText(dir / "script.txt", c.script);
        engine::log::Capture capture;
        // The seed fixes the gunners' cooldowns.
        EXPECT_EQ(runApp({"--headless", "--until-result", "--frames", "1200", "--seed", "1",
                          "--input-script", (dir / "script.txt").string(), "--data-dir", data()}),
                  c.exitCode);
        // The run's analytics, written to the data folder when the program ends.
        const std::string events = testing_support::fileText(dir / "data" / "analytics.jsonl");
        EXPECT_NE(events.find(R"("name":"level_1","status":"start")"), std::string::npos) << events;
        EXPECT_NE(events.find(c.report), std::string::npos) << events;
        EXPECT_EQ(capture.count(Level::Error), 0u);
        EXPECT_EQ(saveText(), c.save);
        EXPECT_EQ(printedLevel(), c.nextLevel);
    }
}

}  // namespace
