// The bot in a real run of the first level, headless: a bullet fired at the knight makes it
// lift the finger, so that the full shield is up when the bullet arrives and turns it; a
// bullet flying away leaves the walk alone.
#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_manager.h"
#include "game/flow/run/core_controller.h"
#include "tests/app/first_level_run.h"
#include "toolkit/core/pools_manager.h"

namespace {

using engine::Vec3;

constexpr float kRow5 = 10.5f;

class AutoplayShieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        const deflect::app::Options options =
            testing_app::firstLevelAtOnce("deflect-autoplay-shield", true);
        runtime = std::make_unique<deflect::app::Runtime>(options);
        std::string error;
        ASSERT_TRUE(runtime->start(error)) << error;
        // The gunners hold their fire, and stand off the knight's way so that it rams none:
        // the test's bullet is the only one.
        testing_app::holdGunnersFire(runtime->scene());
        game::AIManager::Instance(runtime->scene())->forEach([](game::AI& ai) {
            if (ai.gunner.get())
                ai.transform().setPosition(ai.transform().position() + Vec3(40.0f, 0, 0));
        });
        player = dynamic_cast<game::Player*>(runtime->game().core->CurrentPlayer());
        ASSERT_NE(player, nullptr);
        // Walked up to row 5 of the first arena, ground from side to side (x 0 to 14).
        for (int frame = 0; frame < 600 && player->transform().position().z < kRow5; ++frame)
            runtime->runFrames(1);
        ASSERT_GE(player->transform().position().z, kRow5);
        ASSERT_FALSE(player->IsFullyShielded());
    }

    // A gunner's bullet, `offset` from the knight's aim point, flying at `velocity`.
    void fire(Vec3 offset, Vec3 velocity) {
        game::Gunner* gun = nullptr;
        game::AIManager::Instance(runtime->scene())->forEach([&](game::AI& ai) {
            if (!gun) gun = ai.gunner.get();
        });
        ASSERT_NE(gun, nullptr);
        auto* bullet = toolkit::PoolsManager::InstantiatePrefab<game::Bullet>(gun->bulletPrefab,
                                                                              gun->bulletParent());
        ASSERT_NE(bullet, nullptr);
        bullet->transform().setPosition(player->transform().position() + Vec3(0, 1.5f, 0) + offset);
        bullet->SetEnemy();
        bullet->gameObject().setActive(true);
        bullet->ThrowAtSpeed(velocity, &gun->gameObject());
    }

    int deflections() const {
        return player->normalShield->deflectedCount + player->notMovingShield->deflectedCount;
    }

    engine::log::Capture quiet;
    std::unique_ptr<deflect::app::Runtime> runtime;
    game::Player* player = nullptr;
};

// From the side with the room to fire from (the knight walks north), 6 units off.
Vec3 sideOf(Vec3 knight) {
    return {knight.x < 7 ? 6.0f : -6.0f, 0, 0};
}

TEST_F(AutoplayShieldTest, ABulletFiredAtTheKnightIsMetByTheFullShield) {
    // There in about half a second: time to turn the knight to it and lift.
    const Vec3 offset = sideOf(player->transform().position());
    fire(offset, -offset / 6.0f * 11.0f);
    bool shielded = false;
    for (int frame = 0; frame < 45 && !shielded; ++frame) {
        runtime->runFrames(1);
        shielded = player->IsFullyShielded();
    }
    EXPECT_TRUE(shielded) << "the finger never lifted";
    runtime->runFrames(45);
    EXPECT_EQ(deflections(), 1);
    EXPECT_EQ(player->damageable->CurrentHp(), player->damageable->InitHp());
}

TEST_F(AutoplayShieldTest, ABulletFlyingAwayLeavesTheWalkAlone) {
    const Vec3 before = player->transform().position();
    const Vec3 offset = sideOf(before) / 3.0f;
    fire(offset, offset / 2.0f * 11.0f);
    for (int frame = 0; frame < 45; ++frame) {
        runtime->runFrames(1);
        ASSERT_FALSE(player->IsFullyShielded()) << "frame " << frame;
    }
    // Still walking: 45 frames at about 2 units a second.
    EXPECT_GT(glm::length(player->transform().position() - before), 1.0f);
    EXPECT_EQ(deflections(), 0);
}

}  // namespace
