// The enemy agent: waking with the distance, turning before walking, the stop distance, the
// speed ramp, knock-back and lean, and death: its order, the corpse's look, layer and heading,
// the push at the end of the frame and the freeze after it, and the double push of a ram.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/damageable.h"
#include "game/combat/vulnerable.h"
#include "game/enemies/random_rotation.h"
#include "tests/game/enemy_world.h"

namespace {

using game_test::EnemyWorld;

class AITest : public ::testing::Test {
protected:
    float heading(const game::AI& ai) const {
        return engine::eulerDegrees(ai.transform().rotation()).y;
    }
    EnemyWorld world;
};

TEST_F(AITest, WakesWithinItsActivationDistanceOnly) {
    struct Case {
        float distance;
        bool awake;
    } cases[] = {{20, false}, {14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyWorld w;
        game::Player& player = w.player({c.distance, 0, 0});
        game::AI& ai = w.enemy({0, 0, 0});
        ai.SetTarget(player);
        ai.transform().setForward({0, 0, 1});  // facing away from the player, at right angles
        w.play(1);
        EXPECT_EQ(ai.activated, c.awake);
        EXPECT_EQ(ai.body->isKinematic, !c.awake);
        EXPECT_EQ(ai.CanShoot(), c.awake);
        // Asleep it keeps its heading; awake it turns towards the player.
        EXPECT_EQ(std::abs(heading(ai)) > 1.0f, c.awake) << heading(ai);
    }
}

TEST_F(AITest, StopsAtItsStopDistanceWhateverTheHeight) {
    struct Case {
        float distance;
        bool walks;
    } cases[] = {{5.0f, false}, {5.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyWorld w;
        game::Player& player = w.player({0, 3, c.distance});  // 3 units higher: no matter
        game::AI& ai = w.enemy({0, 0, 0});
        ai.SetTarget(player);
        ai.transform().setForward({0, 0, 1});
        ai.CanMove = true;
        w.play(1);
        EXPECT_EQ(ai.currentSpeed > 0, c.walks) << ai.currentSpeed;
        EXPECT_EQ(ai.anim->GetFloat("MoveSpeed"), ai.currentSpeed);
    }
}

TEST_F(AITest, TurnsFirstThenRampsItsSpeedAndStopsAtOnce) {
    game::Player& player = world.player({0, 0, 12});
    game::AI& ai = world.enemy({0, 0, 0});
    ai.SetTarget(player);
    ai.transform().setForward(engine::fromEulerDegrees({0, 30, 0}) * engine::Vec3(0, 0, 1));
    ai.rotationSpeed = 500;  // 10 degrees a frame of 0.02 s
    ai.CanMove = true;
    world.play(1);
    // The chase turns it, and so does the walk that finds it not yet facing the player.
    EXPECT_EQ(ai.currentSpeed, 0) << "facing 30 degrees away it only turns";
    EXPECT_NEAR(heading(ai), 10, 0.01f);
    world.play(1);
    EXPECT_NEAR(engine::deltaAngle(heading(ai), 0), 0, 0.01f);
    // Facing the player it walks, gaining acceleration x frame time each frame up to maxSpeed.
    float expected = ai.acceleration * game_test::kCombatStep;
    EXPECT_NEAR(ai.currentSpeed, expected, 1e-4f);
    for (int i = 0; i < 20; ++i) {
        world.play(1);
        expected = std::min(expected + ai.acceleration * game_test::kCombatStep, ai.maxSpeed);
        ASSERT_NEAR(ai.currentSpeed, expected, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(ai.currentSpeed, ai.maxSpeed);
    EXPECT_NEAR(ai.body->velocity().z, ai.maxSpeed, 0.05f) << "the physics step imposes it";
    EXPECT_GT(ai.transform().position().z, 0.5f) << "and it walks";
    // Close enough: it stops at once.
    player.transform().setPosition(ai.transform().position() + engine::Vec3(0, 0, 4));
    world.play(1);
    EXPECT_EQ(ai.currentSpeed, 0);
    EXPECT_EQ(ai.targetVelocity, engine::Vec3(0.0f));
    world.play(1);
    EXPECT_NEAR(glm::length(ai.body->velocity()), 0, 0.2f);
}

TEST_F(AITest, AHitKnocksBackAndLeansUpToItsLimitThenStraightensUp) {
    game::Player& player = world.player({0, 0, 10});
    game::AI& ai = world.enemy({0, 0, 0});
    ai.SetTarget(player);
    ai.hitForce = 4;
    ai.hitLeanAngle = 10;
    ai.hitLeanAngleMax = 20;
    ai.hitLeanAngleBackSpeed = 50;  // 1 degree a frame
    world.play(1);
    ASSERT_FALSE(ai.body->isKinematic);
    engine::GameObject& hitter = world.object("Bullet", {0, 2, -1});  // behind and above
    const engine::Vec3 before = ai.body->velocity();
    ai.damageable->TakeDamages(3, hitter.transform());
    EXPECT_EQ(ai.currentLeanAngle, 20) << "30 degrees clamped to 20";
    EXPECT_EQ(ai.lastHitDir.y, 0);
    EXPECT_GT(ai.lastHitDir.z, 0);
    EXPECT_NEAR(ai.body->velocity().z - before.z, 4 * ai.lastHitDir.z, 1e-3f);
    world.play(1);
    EXPECT_NEAR(ai.currentLeanAngle, 19, 1e-4f);
    const engine::Quat lean = ai.leanTransform->transform().localRotation();
    EXPECT_NEAR(engine::eulerDegrees(lean).x, 360 - 19, 1e-2f) << "tilted back about x";
    world.play(30);
    EXPECT_EQ(ai.currentLeanAngle, 0);
    EXPECT_TRUE(engine::approxEqual(ai.leanTransform->transform().localRotation(),
                                    engine::Quat(1, 0, 0, 0)));
}

TEST_F(AITest, DeathChangesLookAndLayerTurnsTheCorpseAndFreezesIt) {
    game::Player& player = world.player({0, 0, 10});
    game::AI& ai = world.enemy({0, 0, 0});
    ai.SetTarget(player);
    world.play(1);
    std::vector<std::string> order;
    ai.damageable->onDestroy.add(ai,
                                 [&] { order.push_back(ai.isPushed ? "after death" : "alive"); });
    const float lastHeading = heading(ai);
    engine::GameObject& hitter = world.object("Bullet", {0, 1, -1});
    ai.damageable->TakeDamages(10, hitter.transform());

    // Listeners run in the order added: Die (added before the first frame) came first.
    EXPECT_EQ(order, std::vector<std::string>{"after death"});
    EXPECT_EQ(ai.gameObject().layer(), game_test::kCorpseLayer);
    EXPECT_FALSE(ai.vulnerable->enabled());
    EXPECT_FALSE(ai.activated);
    EXPECT_FALSE(ai.CanShoot());
    EXPECT_TRUE(ai.anim->GetBool("IsDead"));
    EXPECT_EQ(world.manager->count(), 0u);
    EXPECT_TRUE(ai.isPushed) << "the push routine ran to its first wait";
    EXPECT_TRUE(ai.enabled()) << "and enabled the agent again";
    EXPECT_TRUE(ai.body->isKinematic) << "the push itself waits for the end of the frame";
    EXPECT_FALSE(ai.body->detectCollisions);
    const float target = engine::eulerDegrees(ai.randomRotation->targetRotation).y;
    EXPECT_LE(std::abs(engine::deltaAngle(lastHeading, target)), ai.deadMaxRotationRange + 1e-3f);

    world.frames(1);
    EXPECT_FALSE(ai.body->isKinematic) << "pushed by physics for 0.2 s";
    EXPECT_TRUE(ai.body->detectCollisions);
    EXPECT_FALSE(ai.randomRotation->enabled()) << "turned within 180 degrees in one frame";
    EXPECT_NEAR(std::abs(engine::deltaAngle(heading(ai), target)), 0, 0.01f);
    world.frames(11);
    EXPECT_TRUE(ai.body->isKinematic) << "frozen after 0.2 s";
    EXPECT_FALSE(ai.body->detectCollisions);
    EXPECT_FALSE(ai.enabled());
    // A dead enemy is no longer called: the registry runs, it stays put.
    const engine::Vec3 at = ai.transform().position();
    player.transform().setPosition({0, 0, 3});
    world.play(10);
    EXPECT_EQ(ai.transform().position(), at);
}

TEST_F(AITest, ARamPushesOnceAlongTheImpulseAndTheDamageAfterItDoesNotDieAgain) {
    game::Player& player = world.player({0, 0, 10});
    game::AI& ai = world.enemy({0, 0, 0});
    ai.SetTarget(player);
    world.play(1);
    ai.DieThenPush({3, 0, 4});
    const engine::Quat sentinel = engine::fromEulerDegrees({0, 123, 0});
    ai.randomRotation->targetRotation = sentinel;
    ai.damageable->TakeDamages(game::AttackOnCollision::kRamDamages, player.transform());
    EXPECT_EQ(ai.damageable->CurrentHp(), 0);
    EXPECT_TRUE(engine::approxEqual(ai.randomRotation->targetRotation, sentinel))
        << "Die did not run a second time";
    EXPECT_TRUE(ai.body->isKinematic);
    world.frames(1);  // both pushes begin at the end of the frame; the zero one adds nothing
    const engine::Vec3 v = ai.body->velocity();
    EXPECT_NEAR(v.x, 25 * 0.6f, 0.5f);
    EXPECT_NEAR(v.z, 25 * 0.8f, 0.5f);
    world.frames(11);
    EXPECT_TRUE(ai.body->isKinematic);
    EXPECT_FALSE(ai.enabled());
}

TEST_F(AITest, TheCrowdingCheckCountsAnotherEnemyAhead) {
    game::Player& player = world.player({0, 0, 10});
    game::AI& ai = world.enemy({0, 0, 0});
    world.enemy({0, 0, 0.9f});
    game::AI& alone = world.enemy({10, 0, 0});
    ai.SetTarget(player);
    world.frames(1);
    EXPECT_TRUE(ai.CheckOverlapOther({0, 0, 1}));
    EXPECT_FALSE(ai.CheckOverlapOther({0, 0, -1}));
    EXPECT_FALSE(alone.CheckOverlapOther({0, 0, 1}));
}

}  // namespace
