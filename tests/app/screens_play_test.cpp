// The shipped screens over the shipped game: a finger on the main menu's play button starts the
// run with a click's tick, and the tap never reaches the knight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runtime.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/flow/run/core_controller.h"

namespace {

TEST(ScreensPlay, ATapOnPlayStartsTheRunWithATickAndTheKnightStaysPut) {
    // The play button sits at the centre of the screen (540 x 960 headless).
    const std::string script = ::testing::TempDir() + "deflect-screens-play.txt";
    std::ofstream(script) << "# deflect input 1\n10 down 0 270 480\n11 up 0 270 480\n";
    deflect::app::Options options;
    options.headless = true;
    options.frames = 0;
    options.level = 0;
    options.seed = 1;
    options.inputScript = script;
    options.dataDir = ::testing::TempDir() + "deflect-screens-play";
    std::filesystem::remove_all(options.dataDir);
    deflect::app::Runtime runtime(options);
    const engine::log::Capture capture;
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    game::CoreController& core = *runtime.game().core;
    runtime.runFrames(9);
    EXPECT_EQ(core.GameStateMachine.CurrentState(), &core.GS_WARMUP);
    const auto* knight = dynamic_cast<engine::Component*>(core.CurrentPlayer());
    ASSERT_NE(knight, nullptr);
    const engine::Vec3 start = knight->transform().position();
    runtime.runFrames(60);
    EXPECT_EQ(core.GameStateMachine.CurrentState(), &core.GS_STARTED);
    EXPECT_TRUE(capture.contains(engine::log::Level::Info, "Vibrate SMALL"));
    const engine::Vec3 now = knight->transform().position();
    EXPECT_NEAR(now.x, start.x, 1e-3f);
    EXPECT_NEAR(now.z, start.z, 1e-3f);
}

}  // namespace
