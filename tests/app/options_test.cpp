#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using deflect::app::parseOptions;

TEST(Options, GoodCommandLines) {
    auto r = parseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--level", "3",
                           "--seed", "42", "--print-level", "--until-result"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_TRUE(r.options.printLevel);
    EXPECT_TRUE(r.options.untilResult);

    auto offscreen = parseOptions({"--offscreen", "--screenshot", "shot.png", "--frames", "0"});
    ASSERT_EQ(offscreen.error, "");
    EXPECT_EQ(offscreen.options.screenshot, "shot.png");
    EXPECT_EQ(offscreen.options.frames, 0);
    EXPECT_FALSE(offscreen.options.untilResult);
    EXPECT_FALSE(offscreen.options.dataDir.empty());  // defaults to the user's data folder
}

TEST(Options, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--frames"},
        {"--frames", "ten"},  {"--frames", "-1"},
        {"--frames", "12x"},  {"--level", "-2"},
        {"--seed", "abc"},    {"--data-dir"},
        {"--screenshot", ""}, {"--headless", "--offscreen"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(parseOptions(args).error, "") << args[0];
    }
}

TEST(Options, DefaultDataDirFollowsXdg) {
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(deflect::app::defaultDataDir(), "/tmp/xdg/deflect");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(deflect::app::defaultDataDir(), "/home/player/.local/share/deflect");
}

}  // namespace

#include "app/run.h"

namespace {

int runWith(std::vector<std::string> args) {
    args.insert(args.begin(), "deflect");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return deflect::app::run(int(argv.size()), argv.data());
}

TEST(Run, BadOptionExitsTwoAndHelpExitsZero) {
    EXPECT_EQ(runWith({"--frames", "nope"}), 2);
    EXPECT_EQ(runWith({"--unknown"}), 2);
    EXPECT_EQ(runWith({"--help"}), 0);
}

}  // namespace
