// How an autoplay run's knight died, in the shipped first level: the water, a bullet or a
// touch took it, and the first of its deaths is the one told.
#include <gtest/gtest.h>

#include <memory>

#include "app/loss_cause.h"
#include "app/runtime.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/combat/damageable.h"
#include "game/combat/death_handler.h"
#include "game/combat/player.h"
#include "game/flow/run/core_controller.h"
#include "tests/app/first_level_run.h"

namespace {

// The two compound values name their blows in the order they are struck, so the cause to expect is
// that of the first half.
enum class Death { Water, Bullet, Brute, BruteThenWater, WaterThenBullet };

TEST(LossCause, TheFirstDeathOfTheKnightIsTold) {
    struct Case {
        Death death;
        const char* cause;
    };
    // The last two rows put the water second and then first. A rule that kept the latest death
    // would fail both, and one that ranked the water above other causes would fail BruteThenWater,
    // which expects kRammed.
    const Case cases[] = {
        {Death::Water, deflect::app::kFellIntoWater},
        {Death::Bullet, deflect::app::kShot},
        {Death::Brute, deflect::app::kRammed},
        {Death::BruteThenWater, deflect::app::kRammed},
        {Death::WaterThenBullet, deflect::app::kFellIntoWater},
    };
    const engine::log::Capture quiet;
    for (const Case& c : cases) {
        // Each case starts its own runtime and its own LossCause, so a death from one row cannot
        // be told in the next.
        deflect::app::Runtime runtime(testing_app::firstLevelAtOnce("deflect-loss-cause", false));
        std::string error;
        ASSERT_TRUE(runtime.start(error)) << error;
        auto* player = dynamic_cast<game::Player*>(runtime.game().core->CurrentPlayer());
        ASSERT_NE(player, nullptr);
        deflect::app::LossCause loss;
        // Watching begins before any blow is struck, and the two frames that follow must leave the
        // cause empty: a living knight has none.
        loss.watch(*player);
        runtime.runFrames(2);
        EXPECT_EQ(loss.cause(), "") << c.cause;

        // The return type is written out because a lambda without one would deduce a value and
        // copy the transform instead of referring to the spawned object's own.
        auto hitter = [&](const char* templatePath) -> engine::Transform& {
            const auto t = runtime.scene().assets().load<engine::Template>(templatePath);
            return engine::instantiate(*t, runtime.scene(), nullptr, engine::Vec3(0, 0, 30),
                                       engine::Quat(1, 0, 0, 0))
                .transform();
        };
        game::Damageable& hp = *player->damageable.get();
        // The water goes straight to the death handler, while the bullet and the brute go through
        // TakeDamages with the full InitHp, so one hit takes all the health the knight began with.
        // What tells those two apart is the template whose transform is passed as the hitter.
        auto water = [&] { player->deathHandler->DieNow(); };
        auto bullet = [&] { hp.TakeDamages(hp.InitHp(), hitter("templates/bullet.json")); };
        auto brute = [&] { hp.TakeDamages(hp.InitHp(), hitter("templates/enemy_brute.json")); };
        switch (c.death) {
            case Death::Water:
                water();
                break;
            case Death::Bullet:
                bullet();
                break;
            case Death::Brute:
                brute();
                break;
            case Death::BruteThenWater:
                brute();
                water();
                break;
            case Death::WaterThenBullet:
                water();
                bullet();
                break;
        }
        EXPECT_EQ(loss.cause(), c.cause);
    }
}

}  // namespace
