// Whole runs replayed from input scripts, headless, on the first level (its one fixed arena):
// the knight walks to the goal and wins, or walks off the ground into the water and loses.
// --until-result starts the run at once and ends the program at the result, with its exit code.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/game_setup.h"
#include "tests/app/input_scripts.h"

namespace {

using engine::log::Level;
using testing_app::kIntoTheWater;
using testing_app::kToTheGoal;

class RunResultTest : public ::testing::Test {
protected:
    deflect::app::Options optionsFor(const std::string& name, const char* script) {
        const std::string file = ::testing::TempDir() + "deflect-" + name + ".txt";
        std::ofstream(file) << script;
        deflect::app::Options options;
        options.headless = true;
        options.level = 0;
        options.seed = 1;  // the gunners' cooldowns
        options.frames = 1200;
        options.untilResult = true;
        options.inputScript = file;
        options.dataDir = ::testing::TempDir() + "deflect-" + name;
        return options;
    }
};

// The run-state lines of the log, in order.
std::vector<std::string> runLines(const engine::log::Capture& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture.texts(Level::Info))
        if (line.rfind("run: ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST_F(RunResultTest, TheKnightWalksIntoTheGoalAndTheRunIsWon) {
    deflect::app::Runtime runtime(optionsFor("win", kToTheGoal));
    engine::log::Capture capture;
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    EXPECT_EQ(runtime.loop(), 0);
    EXPECT_EQ(game::runResult(*runtime.game().core), game::RunResult::Won);
    // Nothing is missing on the way: the knight's, the goal's and the rig's animators have
    // every parameter the code sets.
    EXPECT_EQ(capture.count(Level::Error), 0u);
    EXPECT_EQ(capture.count(Level::Warning), 0u);
    // The replay reads from the log: started at once, won 12.4 s in (about 25 units walked),
    // the two gunners on the way killed by bullets the moving shield turned back.
    EXPECT_EQ(runLines(capture), (std::vector<std::string>{
                                     "run: warming up level 0 at 0.0 s, score 0",
                                     "run: playing level 0 at 0.0 s, score 0",
                                     "run: won level 0 at 12.4 s, score 2",
                                 }));
}

TEST_F(RunResultTest, TheKnightWalksIntoTheWaterAndTheRunIsLost) {
    deflect::app::Runtime runtime(optionsFor("water", kIntoTheWater));
    engine::log::Capture capture;
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    EXPECT_EQ(runtime.loop(), deflect::app::kExitLost);
    EXPECT_EQ(game::runResult(*runtime.game().core), game::RunResult::Lost);
    EXPECT_TRUE(capture.contains(Level::Info, "GAME OVER"));
    EXPECT_EQ(capture.count(Level::Warning), 0u);
    const std::vector<std::string> lines = runLines(capture);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("run: lost level 0 at ", 0), 0u) << lines[2];
}

TEST_F(RunResultTest, FramesRunningOutBeforeAResultExitFour) {
    deflect::app::Options options = optionsFor("short", kToTheGoal);
    options.frames = 60;
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    EXPECT_EQ(runtime.loop(), deflect::app::kExitNoResult);
    // Started at once: the run is being played, no tap was needed.
    EXPECT_EQ(runtime.game().core->GameStateMachine.CurrentState(),
              &runtime.game().core->GS_STARTED);
}

}  // namespace
