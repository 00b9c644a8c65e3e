// The knight's melee attack in the shipped content: a brute that charges into the raised full
// shield is rammed and dies, and the knight keeps every hit point; one that reaches the knight
// from behind hurts it.
#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/combat/damageable.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_manager.h"
#include "game/flow/run/core_controller.h"
#include "tests/app/first_level_run.h"

namespace {

using engine::Vec3;

class KnightRamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Playing at once: the knight stands behind its full shield.
        const deflect::app::Options options =
            testing_app::firstLevelAtOnce("deflect-knight-ram", false);
        runtime = std::make_unique<deflect::app::Runtime>(options);
        std::string error;
        ASSERT_TRUE(runtime->start(error)) << error;
        // Only the brute of the test plays: the gunners hold their fire.
        testing_app::holdGunnersFire(runtime->scene());
        runtime->runFrames(10);
        player = dynamic_cast<game::Player*>(runtime->game().core->CurrentPlayer());
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->IsFullyShielded());
    }

    // A brute `offset` from the knight, awake and charging it.
    game::AI& charge(Vec3 offset) {
        const auto brute =
            runtime->scene().assets().load<engine::Template>("templates/enemy_brute.json");
        EXPECT_NE(brute, nullptr);
        game::CoreController& core = *runtime->game().core;
        engine::GameObject& object =
            engine::instantiate(*brute, runtime->scene(), &core.CurrentSection()->transform(),
                                player->transform().position() + offset, engine::Quat(1, 0, 0, 0));
        game::AI& ai = *object.getComponent<game::AI>();
        ai.Setup(nullptr);
        ai.CanMove = true;
        ai.SetTarget(*player);
        return ai;
    }

    engine::log::Capture quiet;
    std::unique_ptr<deflect::app::Runtime> runtime;
    game::Player* player = nullptr;
};

TEST_F(KnightRamTest, ABruteChargingTheFullShieldIsRammed) {
    // The knight faces north (+z), its full shield in front.
    game::AI& brute = charge({0, 0, 4});
    for (int frame = 0; frame < 120 && !brute.isPushed; ++frame) runtime->runFrames(1);
    EXPECT_TRUE(brute.isPushed) << "the brute never died";
    runtime->runFrames(30);
    EXPECT_EQ(player->damageable->CurrentHp(), player->damageable->InitHp());
}

TEST_F(KnightRamTest, ABruteReachingTheKnightFromBehindHurtsIt) {
    game::AI& brute = charge({0, 0, -4});
    runtime->runFrames(120);
    EXPECT_FALSE(brute.isPushed);
    EXPECT_LT(player->damageable->CurrentHp(), player->damageable->InitHp());
}

}  // namespace
