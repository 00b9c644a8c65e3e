// Shield deflection: the three rules' directions and how often each is chosen (seeded), the
// draws a rule takes, the kick, a bullet already spent, and a real strike in the physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "tests/game/bullets_world.h"

namespace {

using game_test::BulletsWorld;

// A bullet at `at`, sent by an object at `from`, struck the player's full shield (the bounce
// cylinder's axis goes through the knight at (0, 0, 10)).
class ShieldTest : public ::testing::Test {
protected:
    // The frame runs while the bullet has not been thrown yet, so the throw gives it a velocity
    // and a firing line without moving it. Feedback from the set-up is cleared so that tests see
    // only their own calls, and the fixed seed makes the random rules repeatable.
    ShieldTest() : shield(*world.player->notMovingShield) {
        sender = &world.object("Sender", {0, 1, 0});
        bullet = &world.takeBullet({0, 1, 5});
        bullet->SetEnemy();
        world.frames(1);
        // Placed by hand from here on: no physics step moves it.
        bullet->ThrowAtSpeed({0, 0, 35}, sender);
        world.feedback.calls.clear();
        engine::sharedRandom().seed(7);
    }
    // Puts both ends of the shot in place and restores the sender as origin, because a deflection
    // makes the shield's object the bullet's origin.
    void place(engine::Vec3 from, engine::Vec3 at) {
        sender->transform().setPosition(from);
        bullet->transform().setPosition(at);
        bullet->origin = sender;
    }
    // Deflects once and returns the new velocity. The damager is switched on first, as Deflect
    // ignores a bullet whose damager is inactive.
    engine::Vec3 deflect() {
        bullet->damager->isActive = true;
        shield.Deflect(*bullet, {0, 0, -1});
        return bullet->body->velocity();
    }
    static engine::Vec3 unit(engine::Vec3 v) { return glm::normalize(v); }

    // Must stay declared before `shield`: members are initialised in declaration order, and the
    // reference is taken from this world's player.
    BulletsWorld world;
    game::Shield& shield;
    engine::GameObject* sender = nullptr;
    game::Bullet* bullet = nullptr;
};

// One shot with fixed chances: `from` is the sender's position, `at` the bullet's, and `expected`
// a unit vector.
struct RuleCase {
    const char* name;
    float backChance;
    float upChance;
    engine::Vec3 from;
    engine::Vec3 at;
    engine::Vec3 expected;  // direction
};

TEST_F(ShieldTest, TheRuleDecidesTheDirectionWhenItsChanceIsCertain) {
    // A plain bounce takes the line from sender to bullet and mirrors it on the cylinder. From (3,
    // 2, 0) to (0, 1, 9.2) the line is (-3, -1, 9.2); the cylinder faces -z there, so only z turns
    // round. At (0, 1, 10) the bullet is on the axis, where there is no side to mirror on, and the
    // line stays as it is. Sending back uses sender minus bullet: (4, 3, 0) - (0.5, 1, 9.2) =
    // (3.5, 2, -9.2).
    const RuleCase cases[] = {
        {"head-on plain bounce goes straight back", 0, 0, {0, 1, 0}, {0, 1, 9.2f}, {0, 0, -1}},
        {"a plain bounce keeps the vertical part",
         0,
         0,
         {3, 2, 0},
         {0, 1, 9.2f},
         unit({-3, -1, -9.2f})},
        {"a bullet on the cylinder's axis goes on through",
         0,
         0,
         {3, 2, 0},
         {0, 1, 10},
         unit({-3, -1, 10})},
        {"send-back aims at the sender", 1, 0, {4, 3, 0}, {0.5f, 1, 9.2f}, unit({3.5f, 2, -9.2f})},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        shield.bulletGoBackToSenderChance = c.backChance;
        shield.bulletGoUpChance = c.upChance;
        place(c.from, c.at);
        // A copy of the generator from before the deflection. If both give the same next bits
        // afterwards, Deflect drew nothing, so chances of 0 and 1 are settled without a draw.
        engine::UniformRandom before = engine::sharedRandom();
        const engine::Vec3 v = deflect();
        // The speed after a deflection is 50, whatever the 35 of the throw.
        EXPECT_NEAR(glm::length(v), 50.0f, 1e-3f);
        EXPECT_TRUE(engine::approxEqual(unit(v), c.expected)) << v.x << " " << v.y << " " << v.z;
        EXPECT_EQ(before.nextBits(), engine::sharedRandom().nextBits()) << "no draw";
    }
}

TEST_F(ShieldTest, ARisingBounceClimbsByItsDrawnRatio_AndScattersWhenAsked) {
    shield.bulletGoUpChance = 1;
    place({0, 1, 0}, {0, 1, 9.2f});
    // The copy replays the draws Deflect is about to make. The climb ratio has to be the first
    // one, as a chance of 1 costs no draw.
    engine::UniformRandom expected = engine::sharedRandom();
    const float up = expected.range(0.2f, 0.5f);
    EXPECT_TRUE(engine::approxEqual(unit(deflect()), unit({0, up, -1})));
    // Ratios of 0.2 and 0.5 correspond to about 11.3 and 26.6 degrees, which the two bounds
    // enclose.
    const float climb = std::atan(up) * 180.0f / 3.14159265f;
    EXPECT_GE(climb, 11.0f);
    EXPECT_LE(climb, 27.0f);

    shield.randomDirectionWeightMinMax = {0.5f, 1.0f};
    place({0, 1, 0}, {0, 1, 9.2f});
    expected = engine::sharedRandom();
    // The order of draws matters: ratio, then weight, then the point in the sphere. Another order
    // would use the same random numbers for different things and change the direction. The scatter
    // is added before normalising.
    const float up2 = expected.range(0.2f, 0.5f);
    const float weight = expected.range(0.5f, 1.0f);
    const engine::Vec3 scatter = expected.insideUnitSphere() * weight;
    EXPECT_TRUE(engine::approxEqual(unit(deflect()), unit(engine::Vec3(0, up2, -1) + scatter)));
}

TEST_F(ShieldTest, WithoutItsSenderASendBackFallsToTheRisingTest) {
    shield.bulletGoBackToSenderChance = 1;
    bullet->origin = nullptr;
    bullet->transform().setPosition({0, 1, 9.2f});
    // The bullet came along its firing line, +z.
    EXPECT_TRUE(engine::approxEqual(unit(deflect()), engine::Vec3(0, 0, -1)));
}

TEST_F(ShieldTest, EachRuleIsChosenAsOftenAsItsChanceSays) {
    shield.bulletGoBackToSenderChance = 0.3f;
    shield.bulletGoUpChance = 0.5f;
    // The sender stands to one side so that the rules can be told apart: sending back heads for +x
    // and the plain bounce for -x. Equal heights keep both level, so only a rising bounce has a y
    // part.
    const engine::Vec3 from(5, 1, 0), at(0, 1, 9.2f);
    const engine::Vec3 back = unit(from - at);
    const engine::Vec3 plain = unit(at - from) * engine::Vec3(1, 1, -1);
    int backs = 0, rises = 0, plains = 0;
    constexpr int kDeflections = 4000;
    for (int i = 0; i < kDeflections; ++i) {
        place(from, at);
        const engine::Vec3 d = unit(deflect());
        if (engine::approxEqual(d, back)) {
            ++backs;
        } else if (engine::approxEqual(d, plain)) {
            ++plains;
        } else {
            // Even the smallest ratio, 0.2, leaves a y of about 0.196 once normalised.
            EXPECT_GT(d.y, 0.1f);
            ++rises;
        }
    }
    // The tolerance of 0.03 is about four standard deviations for 4000 deflections.
    EXPECT_NEAR(backs / float(kDeflections), 0.3f, 0.03f);
    EXPECT_NEAR(rises / float(kDeflections), 0.35f, 0.03f);
    EXPECT_NEAR(plains / float(kDeflections), 0.35f, 0.03f);
}

TEST_F(ShieldTest, ADeflectionTurnsTheBulletAndKicksOnlyWhenAsked) {
    engine::GameObject& crate = world.object("Crate", {20, 0, 0});
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.mass = 2;
    // Without gravity, the kick alone can give the crate a speed.
    body.useGravity = false;
    shield.bodyToImpact = &body;
    shield.impactStrength = 5;
    world.frames(1);
    for (const bool impact : {false, true}) {
        SCOPED_TRACE(impact);
        body.setVelocity(engine::Vec3(0.0f));
        world.feedback.calls.clear();
        shield.SetImpactOnCollision(impact);
        // The previous pass left the bullet on the player's team, so it is made an enemy's again
        // before the checks below.
        bullet->SetEnemy();
        place({0, 1, 0}, {0, 1, 9.2f});
        shield.Deflect(*bullet, {0, 0, -3});
        EXPECT_EQ(bullet->damager->team, game::Vulnerable::Team::Player);
        EXPECT_EQ(bullet->gameObject().layer(), BulletsWorld::kAllyLayer);
        EXPECT_EQ(bullet->origin.get(), &shield.gameObject());
        EXPECT_EQ(world.feedback.calls, std::vector<std::string>{"vibrate SMALL"});
        // The kick runs against the direction passed to Deflect, and its size is strength over
        // mass: 5 / 2 = 2.5. The length 3 of that direction plays no part.
        const engine::Vec3 kick = impact ? engine::Vec3(0, 0, 2.5f) : engine::Vec3(0.0f);
        EXPECT_TRUE(engine::approxEqual(body.velocity(), kick));
    }
}

TEST_F(ShieldTest, ADeflectionFlashesAtTheBullet) {
    shield.deflectFx = {std::make_shared<engine::Template>(), "fx_deflect.json"};
    world.feedback.calls.clear();
    bullet->SetEnemy();
    place({0, 1, 0}, {0, 1, 9.2f});
    shield.Deflect(*bullet, {0, 0, -3});
    EXPECT_EQ(world.feedback.calls,
              (std::vector<std::string>{"vibrate SMALL", "fx fx_deflect.json"}));
    ASSERT_EQ(world.feedback.placedLike.size(), 1u);
    // The flash takes its place from the bullet but is parented beside it, under the bullet's own
    // parent, so it is not a child of the bullet.
    EXPECT_EQ(world.feedback.placedLike[0], &bullet->transform());
    EXPECT_EQ(world.feedback.parents[0], bullet->transform().parent());
}

TEST_F(ShieldTest, ASpentBulletIsLeftAlone) {
    // An inactive damager is what marks a bullet as spent. Deflect must then leave team, layer and
    // velocity alone and give no feedback.
    bullet->damager->isActive = false;
    const engine::Vec3 before = bullet->body->velocity();
    shield.Deflect(*bullet, {0, 0, -1});
    EXPECT_TRUE(world.feedback.calls.empty());
    EXPECT_EQ(bullet->damager->team, game::Vulnerable::Team::Enemy);
    EXPECT_EQ(bullet->gameObject().layer(), BulletsWorld::kEnemyLayer);
    EXPECT_TRUE(engine::approxEqual(bullet->body->velocity(), before));
}

TEST(ShieldStrikeTest, AnEnemyBulletStrikingTheFullShieldFliesBackWithoutHurtingThePlayer) {
    BulletsWorld world;
    engine::GameObject& sender = world.object("Sender", {0, 1.2f, 0});
    game::Bullet& bullet = world.takeBullet({0, 1.2f, 6});
    bullet.SetEnemy();
    bullet.ThrowAtSpeed({0, 0, 35}, &sender);
    // Here the physics contact calls the shield, with no direct call to Deflect. The frames give
    // the bullet time to fly from z = 6 to the shield in front of the knight at z = 10.
    world.frames(15);
    EXPECT_EQ(bullet.damager->team, game::Vulnerable::Team::Player);
    EXPECT_TRUE(bullet.IsActive());
    // Nearly all of the deflected speed of 50 must point back along -z.
    EXPECT_LT(bullet.body->velocity().z, -49.0f);
    EXPECT_EQ(world.player->damageable->CurrentHp(), 3);
    // A single vibration shows that the strike was deflected once and not again on later frames.
    EXPECT_EQ(world.feedback.calls, std::vector<std::string>{"vibrate SMALL"});
}

}  // namespace
