// Runtime::frame(), the one frame both the desktop's loop and the browser's call: a run driven
// frame by frame ends where loop() ends it, with the same exit code.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/runtime.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/game_setup.h"
#include "tests/app/input_scripts.h"

namespace {

// The name keeps the data folders of the tests apart.
deflect::app::Options headlessOptions(const std::string& name) {
    deflect::app::Options options;
    options.headless = true;
    options.level = 0;
    options.seed = 1;
    options.dataDir = ::testing::TempDir() + "deflect-frame-" + name;
    return options;
}

TEST(RuntimeFrame, RunsExactlyTheFramesAskedForThenEnds) {
    deflect::app::Options options = headlessOptions("count");
    options.frames = 5;
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    // Each of the five frames returns true, the last one included; only the sixth call reports the
    // end.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(runtime.frame()) << "frame " << i;
    EXPECT_FALSE(runtime.frame());
    EXPECT_FALSE(runtime.frame()) << "an ended run stays ended";
    EXPECT_EQ(runtime.end(), 0);
}

TEST(RuntimeFrame, FrameByFrameTheRunEndsAtItsResultWithLoopsExitCode) {
    const std::string script = ::testing::TempDir() + "deflect-frame-goal.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the run reads it.
    std::ofstream(script) << testing_app::kToTheGoal;
    deflect::app::Options options = headlessOptions("goal");
    // Well above what the walk needs: the last leg starts on frame 486 and covers five tiles at 60
    // frames each, so the goal comes at about frame 786.
    options.frames = 1200;
    options.untilResult = true;
    options.inputScript = script;
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    int frames = 0;
    while (runtime.frame()) ++frames;
    EXPECT_LT(frames, 1200) << "the result ended the run, not its frames";
    // The game is still there to be asked after its last frame, before the run is closed.
    EXPECT_EQ(game::runResult(*runtime.game().core), game::RunResult::Won);
    EXPECT_EQ(runtime.end(), 0);
}

}  // namespace
