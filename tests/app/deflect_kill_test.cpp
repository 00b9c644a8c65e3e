// A replayed duel on a fixed section with one gunner ahead of the start: the knight taps once
// (a lunge, then it stands behind its full shield), the gunner wakes and fires, the shield
// turns the bullet back and the gunner dies of it: one kill, one point of score.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/run/score_controller.h"
#include "game/flow/shell/game_setup.h"
#include "tests/app/duel_content.h"
#include "tests/support/test_folder.h"

namespace {

TEST(DeflectKillTest, TheFullShieldTurnsABulletBackAndItKillsTheGunner) {
    const std::filesystem::path dir = testing_support::freshTestFolder("deflect-duel-");
    const deflect::app::Options options = testing_app::duelRun(dir);
    const testing_app::ScopedContentDir duel(dir / "content");
    deflect::app::Runtime runtime(options);
    engine::log::Capture capture;
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    ASSERT_EQ(game::describeLevel(*runtime.game().core), "0\nSection_Duel\n");
    EXPECT_EQ(runtime.loop(), deflect::app::kExitNoResult) << "the knight stood its ground";
    game::CoreController& core = *runtime.game().core;
    ASSERT_TRUE(core.scoreController);
    EXPECT_EQ(core.scoreController->Score(), 1);
    auto* enemies = dynamic_cast<game::AIController*>(core.aiController.get());
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->AiToKillLevel, 1);
    EXPECT_EQ(enemies->AiKilledLevel, 1);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
