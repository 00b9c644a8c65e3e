// What the program prints: an error that stops it once, and with --print-level nothing but the
// level on stdout, with or without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "app/runtime.h"
#include "tests/app/run_app.h"

namespace {

using testing_app::runApp;

// Unsets a variable for the life of the scope.
class WithoutEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    explicit WithoutEnv(const char* name) : name_(name) {
        // The value is copied before unsetenv, because the pointer from getenv need not stay valid
        // once the environment changes.
        if (const char* value = std::getenv(name)) saved_ = value;
        unsetenv(name);
    }
    ~WithoutEnv() {
        // A variable that was not set at the start is left unset.
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    const char* name_;
    // Being optional, it tells a variable set to an empty text, which is put back, from one that
    // was never set.
    std::optional<std::string> saved_;
};

TEST(RunOutput, AnErrorThatStopsTheProgramIsPrintedOnce) {
    const std::string dir = ::testing::TempDir() + "deflect-run-output";
    // A folder stands where the script file should be, which makes the start fail.
    std::filesystem::create_directories(dir + "/script-folder");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runApp({"--headless", "--frames", "1", "--data-dir", dir + "/data",
                             "--input-script", dir + "/script-folder"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    // The whole of stderr is compared, so a second report of the same error would fail here.
    EXPECT_EQ(err, "[error] " + dir + "/script-folder: is a folder, not an input script\n");
    EXPECT_EQ(out, "");
    std::filesystem::remove_all(dir);
}

TEST(RunOutput, PrintLevelWritesOnlyTheLevelToStdoutEvenWithoutADisplay) {
    // Both guards need names: an unnamed temporary would put its variable back at the end of its
    // own statement.
    const WithoutEnv noX("DISPLAY");
    const WithoutEnv noWayland("WAYLAND_DISPLAY");
    const std::string dir = ::testing::TempDir() + "deflect-print-level";
    deflect::app::Options options;
    options.headless = true;
    options.level = 12;
    options.seed = 7;
    options.dataDir = dir;
    // The expected text comes from a headless runtime with the same level, seed and data folder.
    // The inner block ends that runtime before the program opens the folder again.
    std::string expected;
    {
        deflect::app::Runtime runtime(options);
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        expected = runtime.levelDescription();
    }
    // Makes sure the reference itself starts with the level on its own line, so the comparison
    // below cannot pass on two empty texts.
    ASSERT_EQ(expected.substr(0, 3), "12\n");

    ::testing::internal::CaptureStdout();
    // There is no --headless here, so the program has to manage without a display by itself.
    const int code = runApp({"--print-level", "--level", "12", "--seed", "7", "--data-dir", dir});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, expected);
    std::filesystem::remove_all(dir);
}

// The line gives the whole start and each phase of it, ending with the first frame, once.
TEST(RunOutput, TimingsPrintTheColdStartOnceAfterTheFirstFrame) {
    const std::string dir = ::testing::TempDir() + "deflect-timings";
    ::testing::internal::CaptureStdout();
    const int code = runApp({"--headless", "--frames", "3", "--timings", "--data-dir", dir});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // The total must have exactly one decimal, as in 85.3, while the phases accept digits and
    // points freely. Their names and order are fixed.
    const std::regex line(
        "deflect: cold start [0-9]+\\.[0-9] ms \\(launch [0-9.]+ ms, types [0-9.]+ ms, display "
        "[0-9.]+ ms, devices [0-9.]+ ms, systems [0-9.]+ ms, game [0-9.]+ ms, first frame "
        "[0-9.]+ ms\\), headless\n");
    // regex_match must cover the entire output, so a line printed twice, or anything beside it,
    // fails.
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
