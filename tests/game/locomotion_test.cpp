// Walking and the lunge: the walker's target velocity from a steering vector and a strength,
// the body driven to it every physics step, held on the ground plane and turned towards its
// motion; walking to a target; the lunge's distance, steps and callback.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/dasher.h"
#include "game/combat/walker.h"
#include "game/combat/walker_to_position.h"
#include "tests/game/combat_world.h"

namespace {

class LocomotionTest : public ::testing::Test {
protected:
    LocomotionTest() {
        // A floor whose top is the plane y = 0.
        world.box("Floor", engine::Vec3(0, -0.5f, 0), engine::Vec3(40, 1, 40));
        engine::GameObject& o = world.object("Knight");
        body = &o.addComponent<engine::Rigidbody>();
        auto& capsule = o.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = engine::Vec3(0, 0.9f, 0);
        capsule.friction = 0;
        anim = &o.addComponent<engine::Animator>();
        anim->controller = {game_test::CombatWorld::controller({"MoveSpeed:Float"}), "walk.json"};
        walker = &o.addComponent<game::Walker>();
        walker->body = engine::Ref<engine::Rigidbody>(body);
        walker->anim = engine::Ref<engine::Animator>(anim);
        walker->rotationSpeed = 10;
        world.frames(2);  // started, settled
    }
    engine::Vec3 position() const { return walker->transform().position(); }

    game_test::CombatWorld world;
    engine::Rigidbody* body = nullptr;
    engine::Animator* anim = nullptr;
    game::Walker* walker = nullptr;
};

TEST_F(LocomotionTest, TheBodyNeverSpins) {
    EXPECT_EQ(body->maxAngularVelocity, 0.0f);
}

TEST_F(LocomotionTest, TheTargetVelocityFromSteeringAndStrength) {
    struct Case {
        engine::Vec3 steering;
        float ratio;
        engine::Vec3 moveSpeed;
    };
    const std::vector<Case> cases = {
        {{0, 1, 0}, 1, {0, 0, 5}},        // screen up is world forward
        {{1, 0, 0}, 1, {5, 0, 0}},        // screen right is world right
        {{0, 3, 4}, 1, {0, 0, 3}},        // z takes part in the normalisation, then goes
        {{0, 0.2f, 0}, 0.5f, {0, 0, 5}},  // the length of the steering does not matter
        {{0, 1, 0}, 0.011f, {0, 0, 5}},   // just above the stop strength
        {{0, 1, 0}, 0.01f, {0, 0, 0}},    // a strength of 0.01 stops
        {{0, 0, 0}, 1, {0, 0, 0}},        // no direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        walker->InputMove(c.steering, c.ratio);
        EXPECT_TRUE(engine::approxEqual(walker->MoveSpeed(), c.moveSpeed));
        EXPECT_FLOAT_EQ(anim->GetFloat("MoveSpeed"), glm::length(c.moveSpeed));
    }
    // The curve of the configuration scales the speed by the strength.
    world.def->player.moveSpeedCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    walker->InputMove({0, 1, 0}, 0.5f);
    EXPECT_TRUE(engine::approxEqual(walker->MoveSpeed(), {0, 0, 2.5f}));
    EXPECT_TRUE(engine::approxEqual(walker->GetVelocity(), walker->MoveSpeed()));
}

TEST_F(LocomotionTest, TheBodyMovesAtTheTargetVelocityAndTurnsTowardsIt) {
    walker->InputMove({1, 0, 0}, 1);
    world.frames(1);
    EXPECT_TRUE(engine::approxEqual(body->velocity(), {5, 0, 0}));
    // 10 radians a second: 0.2 radian a step, so a quarter turn takes 8 steps.
    EXPECT_NEAR(engine::angleBetween(walker->transform().forward(), {0, 0, 1}), 11.46f, 0.1f);
    world.frames(8);
    EXPECT_TRUE(engine::approxEqual(walker->transform().forward(), {1, 0, 0}));
    const float x = position().x;
    world.frames(10);
    EXPECT_NEAR(position().x - x, 1.0f, 0.02f);  // 10 steps of 0.02 s at 5 units a second

    // Stopping leaves it still, facing the last direction it moved in.
    walker->StopMove();
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f);
    world.frames(3);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);  // what the floor's contact leaves
    EXPECT_TRUE(engine::approxEqual(walker->transform().forward(), {1, 0, 0}));
}

TEST_F(LocomotionTest, ABodyPushedUpIsPutBackOnTheGroundPlane) {
    walker->transform().setPosition({0, 0.3f, 0});
    world.frames(1);
    EXPECT_EQ(position().y, 0.0f);
    body->setVelocity({0, 4, 0});
    world.frames(1);
    EXPECT_EQ(position().y, 0.0f);  // the climb is cancelled too
}

TEST_F(LocomotionTest, ABodyBeyondTheGroundFalls) {
    walker->transform().setPosition({19.5f, 0, 0});
    walker->InputMove({1, 0, 0}, 1);
    world.frames(30);  // walks off the floor's edge at x = 20
    EXPECT_LT(position().y, -0.5f);
    EXPECT_LT(body->velocity().y, -3.0f);  // falling freely, while still walking
    EXPECT_NEAR(body->velocity().x, 5.0f, 0.01f);
}

TEST_F(LocomotionTest, WalkingToATargetOnAnyHeight) {
    engine::GameObject& goal = world.object("Goal", {0, 3, 2});
    auto& follow = walker->gameObject().addComponent<game::WalkerToPosition>();
    follow.walker = engine::Ref<game::Walker>(walker);
    follow.moveSpeed = 0.5f;
    follow.FollowTarget(&goal);
    // Full speed whatever moveSpeed, straight for the target, its height ignored.
    EXPECT_TRUE(engine::approxEqual(walker->MoveSpeed(), {0, 0, 5}));
    world.frames(30);
    EXPECT_FALSE(follow.target);  // arrived: stopped, idle
    EXPECT_TRUE(engine::approxEqual(walker->MoveSpeed(), engine::Vec3(0.0f)));
    EXPECT_NEAR(position().z, 2.0f, 0.1f + 0.1f);  // within 0.1, plus the last step

    // A target already within 0.1 stops the walker in the next frame.
    goal.transform().setPosition(position() + engine::Vec3(0.05f, 7, 0.05f));
    walker->InputMove({1, 0, 0}, 1);
    follow.target = engine::Ref<engine::GameObject>(goal);
    world.frames(1);
    EXPECT_FALSE(follow.target);
    EXPECT_TRUE(engine::approxEqual(walker->MoveSpeed(), engine::Vec3(0.0f)));
}

TEST(Dasher, ALungeOfThreeUnitsArrivesInItsSecondStep) {
    game_test::CombatWorld world;
    engine::GameObject& o = world.object("Knight", {1, 0, 1});
    o.transform().setForward({1, 0, 0});
    auto& dasher = o.addComponent<game::Dasher>();
    EXPECT_EQ(dasher.distance, 3.0f);
    EXPECT_EQ(dasher.speed, 100.0f);
    int done = 0;
    dasher.Dash([&] { ++done; });
    world.frames(1);
    EXPECT_TRUE(engine::approxEqual(o.transform().position(), {3, 0, 1}));
    EXPECT_EQ(done, 0);
    world.frames(1);
    EXPECT_TRUE(engine::approxEqual(o.transform().position(), {4, 0, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(dasher.isDashing);
    world.frames(2);
    EXPECT_EQ(done, 1);

    // A new lunge during one restarts from where it is, with the new callback.
    int first = 0, second = 0;
    dasher.Dash([&] { ++first; });
    world.frames(1);
    dasher.Dash([&] { ++second; });
    world.frames(2);
    EXPECT_TRUE(engine::approxEqual(o.transform().position(), {9, 0, 1}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
