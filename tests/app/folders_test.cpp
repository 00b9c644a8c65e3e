/*
 * Runs the whole program for three frames with various data and content folders, and checks which
 * folder it uses and what it says. A data folder that cannot be written costs one warning and the
 * game still exits with 0; a content folder without scene.json ends it with exit code 1 and one
 * line on stderr. Warnings are read through a log capture, the fatal line from the captured
 * stderr. Some cases set the working directory or the environment first, since the folders are
 * looked up from them when the run starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app_folder.h"
#include "engine/platform/write_failure.h"
#include "run_app.h"
#include "tests/support/small_filesystem.h"

namespace {

using engine::log::Level;
using testing_app::runApp;
using Folders = testing_app::AppFolderTest;

// Names no data folder: a test adds its own, or sets the environment that decides it.
const std::vector<std::string> kShortRun = {"--headless", "--frames", "3"};

// Works on copies, so the shared list stays as it is and calls can be nested.
std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each way a data folder can refuse files: the game says so once and plays on.
TEST_F(Folders, AnUnwritableDataFolderIsSaidOnceAndTheGamePlaysOn) {
    // A regular file cannot have children, so the folder plain/data can never be created.
    std::ofstream(dir / "plain") << "a regular file";
    const struct {
        std::string name;
        std::filesystem::path folder;
        bool simulateReadOnly;
    } cases[] = {
        {"below a regular file", dir / "plain/data", false},
        {"a read-only file system", dir / "data", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Optional, so that the failure exists only in the case that asks for it and ends with
        // that pass of the loop.
        std::optional<engine::SimulatedWriteFailure> readOnly;
        if (c.simulateReadOnly) readOnly.emplace(engine::WriteStep::Open, EROFS);
        engine::log::Capture capture;
        EXPECT_EQ(runApp(with(kShortRun, {"--data-dir", c.folder.string()})), 0);
        const auto warnings = capture.texts(Level::Warning);
        // Has to stop the test on failure, because the lines below read the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        // Only the start and the end of the warning are compared, since the system's reason
        // between them differs from case to case.
        EXPECT_EQ(warnings[0].rfind(
                      "progress and the log cannot be saved in " + c.folder.string() + ": ", 0),
                  0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find("; playing on without them"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(c.folder / "deflect.log"));
    }
}

TEST_F(Folders, AReadOnlyFileSystemAsDataFolder) {
    testing_support::SmallFilesystem disk;
    std::string why;
    if (!disk.mount(dir / "disk", 64 * 1024, why)) GTEST_SKIP() << why;
    // A real read-only mount, where the case above only simulates the error; with one known reason
    // the full text can be compared.
    ASSERT_TRUE(disk.makeReadOnly(why)) << why;
    engine::log::Capture capture;
    EXPECT_EQ(runApp(with(kShortRun, {"--data-dir", disk.folder().string()})), 0);
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"progress and the log cannot be saved in " +
                                       disk.folder().string() +
                                       ": Read-only file system; playing on without them"});
}

TEST_F(Folders, WithoutHomeTheDataGoesBesideTheWorkingDirectoryAndItIsSaid) {
    // Set before the run, because the fallback folder .deflect is placed under the working
    // directory.
    std::filesystem::current_path(dir);
    env.set("HOME", nullptr);
    // Both have to be unset, as the warning applies only when neither variable names a place.
    env.set("XDG_DATA_HOME", nullptr);
    engine::log::Capture capture;
    EXPECT_EQ(runApp(kShortRun), 0);
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"neither HOME nor XDG_DATA_HOME is set: progress, "
                                       "preferences and the log go to " +
                                       (dir / ".deflect").string()});
    EXPECT_TRUE(std::filesystem::exists(dir / ".deflect/deflect.log"));
}

TEST_F(Folders, AContentFolderInTheWorkingDirectoryDoesNotShadowTheGames) {
    // Left empty on purpose: if the game took this folder for its own, scene.json would be missing
    // and the run would exit with 1.
    std::filesystem::create_directories(dir / "content");
    std::filesystem::current_path(dir);
    // Unset, so that the game has to find its content by itself.
    env.set("DEFLECT_CONTENT_DIR", nullptr);
    EXPECT_EQ(runApp(with(kShortRun, {"--data-dir", (dir / "data").string()})), 0);
}

TEST_F(Folders, AFolderWithoutTheGameSaysWhereItLooked) {
    std::filesystem::create_directories(dir / "empty");
    const auto empty = (dir / "empty").string();
    const auto missing = (dir / "missing").string();
    // An empty folder and a missing one give the same message; the part in brackets tells whether
    // the option or the variable named the folder.
    const struct {
        const char* environment;  // DEFLECT_CONTENT_DIR
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {nullptr,
         {"--content-dir", empty},
         "deflect: the game's content is not in " + empty +
             " (--content-dir): scene.json is "
             "missing"},
        {nullptr,
         {"--content-dir", missing},
         "deflect: the game's content is not in " + missing +
             " (--content-dir): scene.json is "
             "missing"},
        {empty.c_str(),
         {},
         "deflect: the game's content is not in " + empty +
             " (DEFLECT_CONTENT_DIR): scene.json "
             "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Set on every pass, also to null, so that no case inherits the variable of the one
        // before.
        env.set("DEFLECT_CONTENT_DIR", c.environment);
        testing::internal::CaptureStderr();
        // The data folder is a usable one, so the content is the only thing to complain about.
        EXPECT_EQ(runApp(with(with(kShortRun, {"--data-dir", (dir / "data").string()}), c.args)),
                  1);
        EXPECT_EQ(programLines(testing::internal::GetCapturedStderr()),
                  std::vector<std::string>{c.expected});
    }
}

TEST_F(Folders, TheContentDirOptionBeatsTheEnvironment) {
    std::filesystem::create_directories(dir / "empty");
    // This folder alone would end the run with exit code 1, so an exit code of 0 shows that the
    // option was used.
    env.set("DEFLECT_CONTENT_DIR", (dir / "empty").c_str());
    EXPECT_EQ(runApp(with(kShortRun,
                          {"--data-dir", (dir / "data").string(), "--content-dir", gameContent})),
              0);
}

}  // namespace
