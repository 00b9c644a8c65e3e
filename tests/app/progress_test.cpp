// Progress across launches: the saved level is the one played, --level plays another without
// touching the save, and --reset-progress goes back to a fresh install.
#include <gtest/gtest.h>

#include "app_folder.h"
#include "run_app.h"
#include "tests/support/test_folder.h"

namespace {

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
              "deflect: progress reset in " + data() + "\n");
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json"));
    EXPECT_EQ(printedLevel(), 0);
    EXPECT_EQ(saveText(), kFresh);

    // Nothing to delete is no error; something that cannot be deleted is.
    std::filesystem::remove(saveFile());
    testing::internal::CaptureStdout();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 0);
    testing::internal::GetCapturedStdout();
    std::filesystem::create_directories(saveFile());
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp({"--reset-progress", "--data-dir", data()}), 1);
    EXPECT_EQ(programLines(testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"deflect: progress not reset: cannot delete " +
                                       saveFile().string() + ": Is a directory"});
}

}  // namespace
