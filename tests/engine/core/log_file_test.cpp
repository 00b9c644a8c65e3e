// The log file keeps at most about 1 MB of this and earlier runs, and one previous file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "tests/support/test_folder.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMegabyte = 1024 * 1024;

TEST(LogFileTest, RollsOverAtOneMegabyteKeepingOnePreviousFile) {
    const auto dir = testing_support::freshTestFolder("deflect-log-");
    const auto file = dir / "deflect.log";
    const auto previous = dir / "deflect.log.1";
    log::Capture quiet;
    ASSERT_TRUE(log::setFile(file));
    const std::string line(1000, 'x');
    for (int i = 0; i < 3000; ++i) log::info(line);  // about 3 MB
    log::setFile({});
    EXPECT_LT(std::filesystem::file_size(file), kMegabyte);
    EXPECT_GE(std::filesystem::file_size(previous), kMegabyte);
    EXPECT_LT(std::filesystem::file_size(previous), kMegabyte + 2000);
    EXPECT_EQ(testing_support::fileNames(dir),
              (std::set<std::string>{"deflect.log", "deflect.log.1"}));

    // A later run that finds the file full starts a new one.
    testing_support::writeText(file, std::string(kMegabyte, 'y'));
    ASSERT_TRUE(log::setFile(file));
    log::info("the next run");
    log::setFile({});
    EXPECT_EQ(testing_support::fileText(file), "[info] the next run\n");
    EXPECT_EQ(std::filesystem::file_size(previous), kMegabyte);
    std::filesystem::remove_all(dir);
}

TEST(LogFileTest, AFifoInPlaceOfTheFileIsNotOpened) {
    const auto dir = testing_support::freshTestFolder("deflect-log-");
    ASSERT_EQ(::mkfifo((dir / "deflect.log").c_str(), 0600), 0);
    EXPECT_FALSE(log::setFile(dir / "deflect.log"));
    log::setFile({});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
