// The version data: its texts and code, and what a missing or damaged file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/test_folder.h"
#include "toolkit/device/version_utils.h"

namespace {

using toolkit::VersionData;
using toolkit::VersionUtils;

// One row pairs a version with every text derived from it and with its numeric code. The data is
// filled by position: major, minor, build, cloud build number, branch, commit.
struct VersionCase {
    const char* name;
    VersionData data;
    const char* versionName;
    const char* longName;
    const char* source;
    const char* fullDebug;
    std::int32_t code;
};

TEST(VersionData, TextsAndCode) {
    // The code is major times 1000000 plus minor times 1000 plus build, so 2.13.7 gives 2013007
    // and the default 0.1.1 gives 1001. The parts are added as numbers, not joined as digits: in
    // the last row build 1005 reaches into the thousands, and 10000000 + 0 + 1005 makes 10001005.
    const VersionCase cases[] = {
        {"defaults", VersionData{}, "0.1", "0.1.1", "local-unknown", "0.1.1-0-local-unknown", 1001},
        {"a release", VersionData{2, 13, 7, 42, "main", "abc1234"}, "2.13", "2.13.7",
         "main-abc1234", "2.13.7-42-main-abc1234", 2013007},
        // Decimal digits without leading zeros, and no grouping.
        {"zeros and large", VersionData{10, 0, 1005, 0, "b", "c"}, "10.0", "10.0.1005", "b-c",
         "10.0.1005-0-b-c", 10001005},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.GetVersionName(), c.versionName);
        EXPECT_EQ(c.data.GetVersionLongName(), c.longName);
        EXPECT_EQ(c.data.GetSourceVersion(), c.source);
        EXPECT_EQ(c.data.GetFullDebugVersion(), c.fullDebug);
        EXPECT_EQ(c.data.GetVersionCode(), c.code);
    }
}

// Gives each test a content folder of its own to build Assets on. GoogleTest constructs the
// fixture anew for every test, so a file written by one is not seen by the next.
class VersionFile : public ::testing::Test {
protected:
    void write(const std::string& text) {
        // The folder starts without a config directory, and the missing-file case removes it
        // again, so it is created on every write.
        std::filesystem::create_directories(folder_ / "config");
        testing_support::writeText(folder_ / VersionUtils::VersionDataFile, text);
    }

    std::filesystem::path folder_ = testing_support::freshTestFolder("version-");
};

TEST_F(VersionFile, ReadsTheBuildsFile) {
    write(R"({"VersionMajor": 3, "VersionMinor": 4, "VersionBuild": 5, "CloudBuildNumber": 6,
              "Branch": "main", "CommitId": "0123abc"})");
    engine::Assets assets(folder_);
    // Capturing starts before the read, so that a warning from loading would be seen by the check
    // for an empty log.
    engine::log::Capture capture;
    EXPECT_EQ(VersionUtils::GetVersionData(assets).GetFullDebugVersion(), "3.4.5-6-main-0123abc");
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(VersionFile, MissingOrDamagedFileGivesTheDefaultsWithOneWarning) {
    const struct {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"VersionMajor\": 3,"},
        {"a field of the wrong type", R"({"VersionMajor": "three"})"},
        {"not an object", "[1, 2]"},
    };
    // Each case starts without the directory and with new Assets, so neither a file nor a cached
    // result carries over. A damaged file counts as a whole: the text that breaks off after
    // VersionMajor 3 still gives 0.1.1, with no field half taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_ / "config");
        if (c.text) write(c.text);
        engine::Assets assets(folder_);
        engine::log::Capture capture;
        EXPECT_EQ(VersionUtils::GetVersionData(assets).GetFullDebugVersion(),
                  "0.1.1-0-local-unknown");
        // Together with the next check this means that the warning is the only line logged.
        EXPECT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
    }
}

TEST_F(VersionFile, ASceneReadsItOnce) {
    engine::Assets assets(folder_);
    engine::Scene scene(&assets);
    engine::log::Capture capture;
    // No file exists yet, so this read falls back to the defaults. That result is kept as well:
    // the file written afterwards is not picked up, and the warning does not come a second time.
    const VersionData& first = VersionUtils::GetVersionData(scene);
    // Written after the first read: the scene keeps what it read.
    write(R"({"VersionMajor": 9})");
    const VersionData& second = VersionUtils::GetVersionData(scene);
    // Equal addresses show that the scene hands out one stored object, not an equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetVersionLongName(), "0.1.1");
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
}

TEST(VersionUtils, SavingIsRefused) {
    engine::log::Capture capture;
    // Outside the editor the call does no more than log this error, so a game cannot rely on it to
    // store anything.
    VersionUtils::SaveVersionData(VersionData{});
    EXPECT_TRUE(capture.contains(
        engine::log::Level::Error,
        "SaveVersionData should be called only in editor (nothing done outside editor)"));
}

// The file the build writes into the content folder reads without a warning.
TEST(VersionUtils, TheBuildsFileReads) {
    engine::Assets assets(engine::defaultContentDir());
    // A build that wrote no version data is a valid setup, so the test is skipped there instead of
    // failing on the missing-file warning.
    if (!std::filesystem::exists(assets.resolvePath(VersionUtils::VersionDataFile)))
        GTEST_SKIP() << "no version data written by this build";
    engine::log::Capture capture;
    VersionUtils::GetVersionData(assets);
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
}

}  // namespace
