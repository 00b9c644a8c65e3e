// Bullets and gunners: the salvo's timing to the frame, the line of fire against bullet-stopping
// walls, the two faces of a bullet, the ally range, a reused bullet without its old trail, and a
// steady fight that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/destroy_after_distance.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/combat/vulnerable.h"
#include "tests/game/bullets_world.h"
#include "tests/support/alloc_counter.h"

namespace {

using game_test::BulletsWorld;
using game_test::kCombatStep;

// Fixture with one gunner at the origin, one unit up, and the player ten units along +z. Requests
// for fire and the passing of time are kept apart: askOnce() makes the request, and a salvo then
// runs on by itself while shotTimes() merely steps frames.
class GunnerTest : public ::testing::Test {
protected:
    GunnerTest() {
        gunner = &world.gunner({0, 1, 0});
        world.frames(1);
    }
    // The pool's copies in use: one more each time a shot leaves.
    size_t shots() { return world.bulletsInUse(); }
    // Lets the gunner's enemy ask for fire in this frame only.
    void askOnce() {
        // The counter is used up by the first update of the next frame, so exactly one request
        // reaches the gunner, and the frame's time is the start that the tests measure from.
        world.ai->askFrames = 1;
        world.frames(1);
    }
    // Times of the shots of the next `seconds`, relative to `start`.
    std::vector<float> shotTimes(float start, float seconds) {
        // Steps frame by frame and stamps each rise of the in-use count with that frame's time. A
        // copy going back to the pool between two shots would lower the count and hide the later
        // one.
        std::vector<float> times;
        size_t seen = shots();
        // Rounded, not truncated: 0.12 s over a 0.02 s step may come out just under 6 in floats
        // and would lose a frame.
        for (int i = 0; i < int(std::lround(seconds / kCombatStep)); ++i) {
            world.frames(1);
            for (; seen < shots(); ++seen) times.push_back(world.scene.time().time - start);
        }
        return times;
    }

    BulletsWorld world;
    game::Gunner* gunner = nullptr;
};

struct SalvoCase {
    const char* name;
    float fireWarning;
    float salveCount;
    float salveTimeCooldown;
    std::vector<float> offsets;  // shot k after the start, by the formula
    float salvoEnd;              // lastFireTime after the start
};

TEST_F(GunnerTest, ShotKLeavesAtWarningPlusKTimesCooldownAndLead) {
    const SalvoCase cases[] = {
        {"defaults", 0.1f, 1, 0.1f, {0.1f}, 0.1f},
        {"three shots", 0.5f, 3, 0.2f, {0.5f, 0.8f, 1.1f}, 0.9f},
        {"a fractional count rounds up", 0.3f, 2.5f, 0.1f, {0.3f, 0.5f, 0.7f}, 0.45f},
    };
    for (const SalvoCase& c : cases) {
        SCOPED_TRACE(c.name);
        gunner->fireWarning = c.fireWarning;
        gunner->salveCount = c.salveCount;
        gunner->salveTimeCooldown = c.salveTimeCooldown;
        // The previous case left lastFireTime at the end of its salvo; with both values at zero
        // the new request is not held back by it.
        gunner->lastFireTime = 0;
        gunner->cooldownTime = 0;
        askOnce();
        const float start = world.scene.time().time;
        EXPECT_EQ(world.gunnerLook(), world.firingMat.get());
        EXPECT_NEAR(gunner->lastFireTime, start + c.salvoEnd, 1e-4f);
        // The extra 0.2 s lets the gunner drop its firing look before that is checked below.
        const std::vector<float> times = shotTimes(start, c.offsets.back() + 0.2f);
        ASSERT_EQ(times.size(), c.offsets.size());
        // Shots can only leave on a frame, so the planned instant is rounded up to one. The small
        // 1e-3 keeps a whole quotient whole: 0.3 / 0.02 must give frame 15, not 16 because of a
        // float error.
        for (size_t k = 0; k < times.size(); ++k) {
            // The frame at or after the planned instant: exact, to the frame.
            const float frame = std::ceil(c.offsets[k] / kCombatStep - 1e-3f) * kCombatStep;
            EXPECT_NEAR(times[k], frame, 1e-4f) << "shot " << k;
        }
        EXPECT_EQ(world.gunnerLook(), world.normalMat.get());
        world.resetShots();
    }
}

TEST_F(GunnerTest, ABulletLeavesAsAnEnemyBulletAtTheAimPointAtMuzzleSpeed) {
    askOnce();
    // Called only to let time pass. The shot leaves after 0.1 s and flies for about another 0.1 s,
    // some 3.5 units at speed 35, so it is still well short of the shield and keeps its enemy
    // settings.
    shotTimes(0, 0.2f);
    ASSERT_EQ(shots(), 1u);
    game::Bullet& bullet = world.lastBullet();
    EXPECT_EQ(bullet.gameObject().layer(), BulletsWorld::kEnemyLayer);
    EXPECT_EQ(bullet.damager->team, game::Vulnerable::Team::Enemy);
    EXPECT_TRUE(bullet.IsActive());
    EXPECT_FLOAT_EQ(bullet.damager->destroyAfter, 0.5f);
    EXPECT_FALSE(bullet.destroyAfterDistance->enabled());
    EXPECT_EQ(bullet.renderer->sharedMaterial().get(), world.enemyMat.get());
    EXPECT_EQ(bullet.trail->startColor(), world.def->bulletsEnemy.trailColor.evaluate(0));
    EXPECT_EQ(bullet.origin.get(), &gunner->gameObject());
    const engine::Vec3 v = bullet.body->velocity();
    EXPECT_NEAR(glm::length(v), 35.0f, 1e-3f);
    const engine::Vec3 toAim =
        world.player->aimTarget->transform().position() - gunner->transform().position();
    // The limit is tight enough to notice the height: the aim point is 0.5 higher and 10 away, so
    // a bullet flying level along +z would reach only 0.9988.
    EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(toAim)), 0.999f);
}

TEST_F(GunnerTest, AWallOnTheBulletLayerDelaysTheNextAttemptByHalfACooldown) {
    struct WallCase {
        int layer;
        bool blocks;
    };
    for (const WallCase c : {WallCase{BulletsWorld::kWallLayer, true}, WallCase{0, false}}) {
        SCOPED_TRACE(c.layer);
        engine::GameObject& wall = world.box("Wall", {0, 1, 4}, {4, 4, 0.2f});
        wall.setLayer(c.layer);
        world.frames(1);
        gunner->cooldownTime = 2;
        // Puts the last fire exactly one cooldown back, so the gunner is ready and only the wall
        // can stop it.
        gunner->lastFireTime = world.scene.time().time - 2;
        askOnce();
        const float attempt = world.scene.time().time;
        if (!c.blocks) {
            EXPECT_EQ(world.gunnerLook(), world.firingMat.get());
            // 40 frames, or 0.8 s, let the salvo finish before the wall goes.
            world.frames(40);
            world.scene.destroy(wall);
            world.frames(1);
            continue;
        }
        EXPECT_EQ(world.gunnerLook(), world.normalMat.get());
        // Half of the cooldown of 2 is taken as already served: lastFireTime becomes attempt - 1,
        // so the next try is due at attempt + 1.
        EXPECT_NEAR(gunner->lastFireTime, attempt - 1.0f, 1e-4f);
        world.scene.destroy(wall);
        // Asking in every frame makes the cooldown the only thing that decides when the salvo
        // starts. If none starts within 100 frames, started stays -1 and the checks fail.
        world.ai->askFrames = 1000;
        float started = -1;
        for (int i = 0; i < 100 && started < 0; ++i) {
            world.frames(1);
            if (world.gunnerLook() == world.firingMat.get()) started = world.scene.time().time;
        }
        world.ai->askFrames = 0;
        EXPECT_NEAR(started, attempt + 1.0f, kCombatStep + 1e-4f);
        EXPECT_GE(started, attempt + 1.0f - 1e-4f);
    }
}

TEST_F(GunnerTest, NoSalvoAtAShieldedPlayerWhenTold_NorAtADeadOne) {
    gunner->fireOnProtectedPlayer = false;
    ASSERT_TRUE(world.player->IsFullyShielded());
    askOnce();
    EXPECT_EQ(world.gunnerLook(), world.normalMat.get());
    // Allowed again so that the shield can't be the reason for the second refusal; 100 damage
    // against 3 hit points leaves only the death.
    gunner->fireOnProtectedPlayer = true;
    world.player->damageable->TakeDamages(100, world.player->transform());
    askOnce();
    EXPECT_EQ(world.gunnerLook(), world.normalMat.get());
}

TEST_F(GunnerTest, ASalvoEndsWhenItsEnemyMayNoLongerShoot) {
    gunner->salveCount = 3;
    askOnce();
    // Six frames take in the first shot at 0.1 s but not the second, due at 0.3 s. The full second
    // that follows would have covered both remaining shots.
    shotTimes(0, 0.12f);
    EXPECT_EQ(shots(), 1u);
    world.ai->canShoot = false;
    shotTimes(0, 1.0f);
    EXPECT_EQ(shots(), 1u);
    gunner->SetDead();
    EXPECT_EQ(world.gunnerLook(), world.deadMat.get());
}

TEST(BulletTest, AnAllyBulletIsReleasedInTheFirstFrameBeyondItsRange) {
    BulletsWorld world;
    game::Bullet& bullet = world.takeBullet({0, 1, 0});
    // The bullet covers 0.2 a frame, so 1.1 lies midway between the fifth and sixth frames and
    // rounding can't move the release to another one.
    bullet.distanceMaxAlly = 1.1f;
    bullet.SetAlly();
    EXPECT_EQ(bullet.gameObject().layer(), BulletsWorld::kAllyLayer);
    EXPECT_EQ(bullet.damager->team, game::Vulnerable::Team::Player);
    EXPECT_FLOAT_EQ(bullet.damager->destroyAfter, 0);
    EXPECT_EQ(bullet.renderer->sharedMaterial().get(), world.allyMat.get());
    EXPECT_EQ(bullet.trail->startColor(), world.def->bulletsAlly.trailColor.evaluate(0));
    bullet.ThrowAtSpeed({10, 0, 0}, nullptr);
    world.frames(5);  // 1.0 from the point of deflection
    EXPECT_TRUE(bullet.gameObject().activeSelf());
    world.frames(1);  // 1.2
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(world.bulletsInUse(), 0u);
}

TEST(BulletTest, AReusedBulletStartsWithoutTheTrailOfItsLastFlight) {
    BulletsWorld world;
    game::Bullet& first = world.takeBullet({0, 1, 0});
    first.ThrowAtSpeed({0, 0, 20}, nullptr);
    // At speed 20 the bullet moves 0.4 a frame, more than the trail's minimum vertex distance of
    // 0.1, so points do gather.
    world.frames(10);
    ASSERT_GT(first.trail->pointCount(), 2u);
    toolkit::PoolsManager::ReleaseObject(first.gameObject());
    // Taken at x 5 while the first flight stayed at x 0, so a leftover point would show up in the
    // loop below.
    game::Bullet& again = world.takeBullet({5, 1, 0});
    ASSERT_EQ(&again, &first);  // the same copy
    EXPECT_EQ(again.trail->pointCount(), 0u);
    world.frames(1);
    for (size_t i = 0; i < again.trail->pointCount(); ++i)
        EXPECT_NEAR(again.trail->point(i).position.x, 5.0f, 1e-3f);
}

TEST(BulletTest, ASteadyFightOfSalvosDeflectionsAndReleasesAllocatesNothing) {
    BulletsWorld world;
    game::Gunner& gunner = world.gunner({0, 1, 0});
    gunner.salveCount = 3;
    gunner.cooldownTime = 0.4f;
    game_test::CountingFeedback counting;
    world.scene.setService<game::CombatFeedback>(&counting);
    // Far more frames than the test runs, so the gunner is asked in every one of them.
    world.ai->askFrames = 1 << 30;
    world.frames(250);  // pools, routines and contact buffers reach their sizes
    const int deflectedBefore = counting.vibrations;
    {
        // The expectation stands inside the block because the scope counts only while it lives.
        testing_support::AllocationScope scope;
        world.frames(250);
        EXPECT_EQ(scope.count(), 0u);
    }
    world.ai->askFrames = 0;
    // Proves that the measured frames really held deflections; an idle scene would also allocate
    // nothing.
    EXPECT_GT(counting.vibrations, deflectedBefore + 10);  // the shield was struck
}

}  // namespace
