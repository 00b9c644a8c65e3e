#include <gtest/gtest.h>

#include <fstream>

#include "app/runtime.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/flow/run/core_controller.h"
#include "tests/app/first_level_run.h"
#include "tests/support/alloc_counter.h"

namespace {

// Heap allocations over the next `frames` frames of a started game.
size_t allocationsOver(deflect::app::Runtime& runtime, int frames) {
    testing_support::AllocationScope scope;
    runtime.runFrames(frames);
    return scope.count();
}

TEST(SteadyPlay, TheWarmedUpGameRunsFramesWithoutHeapAllocations) {
    deflect::app::Options options;
    options.headless = true;
    options.frames = 0;
    options.dataDir = ::testing::TempDir() + "deflect-steady";
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    // The first frames settle bodies and caches; the main menu's banner has loaded and shown
    // by frame 150.
    runtime.runFrames(150);
    EXPECT_EQ(allocationsOver(runtime, 120), 0u);
}

TEST(SteadyPlay, WalkingTheKnightMakesNoHeapAllocations) {
    // Held down from frame 5, dragged north at about a third of full strength: the knight
    // walks for the whole measure without reaching the first pit.
    const std::string script = ::testing::TempDir() + "deflect-steady-walk.txt";
    std::ofstream(script) << "# deflect input 1\n5 down 0 270 300\n6 move 0 270 342\n";
    deflect::app::Options options;
    options.headless = true;
    options.frames = 0;
    options.level = 0;
    options.untilResult = true;  // playing at once
    options.inputScript = script;
    options.dataDir = ::testing::TempDir() + "deflect-steady-walk";
    deflect::app::Runtime runtime(options);
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    runtime.runFrames(60);
    const auto* knight = dynamic_cast<engine::Component*>(runtime.game().core->CurrentPlayer());
    ASSERT_NE(knight, nullptr);
    const float startZ = knight->transform().position().z;
    EXPECT_EQ(allocationsOver(runtime, 120), 0u);
    EXPECT_GT(knight->transform().position().z, startZ + 1.5f);  // it did walk
    EXPECT_EQ(runtime.game().core->GameStateMachine.CurrentState(),
              &runtime.game().core->GS_STARTED);
}

TEST(SteadyPlay, TheBotsFramesMakeNoHeapAllocations) {
    // The casual bot's reaction delay remembers what it saw in room of its own.
    for (const game::BotSkill skill : {game::BotSkill::Expert, game::BotSkill::Casual}) {
        const std::string name(game::botSkillName(skill));
        deflect::app::Options options =
            testing_app::firstLevelAtOnce("deflect-autoplay-steady-" + name, true);
        options.botSkill = skill;
        deflect::app::Runtime runtime(options);
        const engine::log::Capture quiet;
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        runtime.runFrames(60);
        // Two seconds of walking, turning, lifting and deflecting: the first gunners fire.
        EXPECT_EQ(allocationsOver(runtime, 120), 0u) << name;
    }
}

}  // namespace
