// Patrols: the copy shares the route, the steps from walking to turning to staying and on to
// the next point, the reach radius, a single point and a random order that may repeat.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/ai_patrol.h"
#include "tests/game/enemy_world.h"

namespace {

using game::PatrolPoint;
using game_test::EnemyWorld;

// Tests use the patrol in two ways: through an enemy that world.enemy() makes from the spawner's
// patrol, or by calling step() on the spawner's patrol itself, which shows each decision without
// anything moving.
class AIPatrolTest : public ::testing::Test {
protected:
    // The spawner's patrol.
    game::AIPatrol& route(std::vector<PatrolPoint> points, bool randomOrder = false) {
        // Each call makes another spawner object, so one test can hold several independent routes.
        auto& patrol = world.object("Spawner").addComponent<game::AIPatrol>();
        patrol.patrolPoints.edit() = std::move(points);
        patrol.randomOrder = randomOrder;
        return patrol;
    }
    // One step of the patrol's own, answered by name.
    static std::string step(game::AIPatrol& patrol) {
        // Answers are appended rather than assigned, so a step that made two callbacks would give
        // "movelook" and fail the comparison.
        std::string answer;
        patrol.GetCurrentTargetPos([&](engine::Vec3) { answer += "move"; },
                                   [&](engine::Vec3) { answer += "look"; },
                                   [&] { answer += "stop"; });
        return answer;
    }
    EnemyWorld world;
};

TEST_F(AIPatrolTest, ACopySharesTheRouteButNotItsProgress) {
    // A point holds its position, the angle to face in degrees and the seconds to stay.
    game::AIPatrol& spawner = route({{{1, 0, 0}, 0, 1}});
    spawner.reachPointRadius = 0.5f;
    // A value other than the starting 0, so that a copied index would show up in the enemy's
    // patrol.
    spawner.currentPatrolTargetIdx = 3;
    game::AI& ai = world.enemy({0, 0, 0}, 15, &spawner);
    ASSERT_TRUE(ai.patrol);
    EXPECT_EQ(&ai.patrol->gameObject(), &ai.gameObject());
    EXPECT_EQ(ai.patrol->patrolPoints.points, spawner.patrolPoints.points) << "the same array";
    EXPECT_EQ(ai.patrol->reachPointRadius, 0.5f);
    EXPECT_EQ(ai.patrol->currentPatrolTargetIdx, 0);
    // -1 means that no stay is under way; otherwise the field holds the scene time at which the
    // stay began.
    EXPECT_EQ(ai.patrol->reachPointTime, -1);
}

TEST_F(AIPatrolTest, WalksTurnsStaysThenGoesOnInOrder) {
    game::AIPatrol& spawner = route({{{0, 0, 4}, 90, 1}, {{0, 0, -4}, 0, 1}});
    game::Player& player = world.player({100, 0, 0});  // far out of range
    game::AI& ai = world.enemy({0, 0, 0}, 15, &spawner);
    ai.SetTarget(player);
    ai.CanMove = true;
    game::AIPatrol& patrol = *ai.patrol;
    std::vector<int> visits;
    int lastIdx = -1;
    float stayBegan = -1;
    std::vector<float> stays;
    for (int frame = 0; frame < 600; ++frame) {
        world.play(1);
        ASSERT_TRUE(ai.activated) << "a patrolling enemy is always awake";
        ASSERT_FALSE(ai.CanShoot());
        // Remembers the start of a stay when it is first seen, because the patrol resets its own
        // field when the stay ends.
        if (patrol.reachPointTime >= 0 && stayBegan < 0) stayBegan = patrol.reachPointTime;
        // Starting from -1 makes the first point count as a visit too. A later change of index
        // closes the stay that was being timed.
        if (patrol.currentPatrolTargetIdx != lastIdx) {
            if (stayBegan >= 0) stays.push_back(world.scene.time().time - stayBegan);
            stayBegan = -1;
            lastIdx = patrol.currentPatrolTargetIdx;
            visits.push_back(lastIdx);
        }
    }
    ASSERT_GE(visits.size(), 4u);
    EXPECT_EQ((std::vector<int>{visits[0], visits[1], visits[2], visits[3]}),
              (std::vector<int>{0, 1, 0, 1}));
    for (float stay : stays) EXPECT_GT(stay, 1.0f) << "more than stayDuration";
}

TEST_F(AIPatrolTest, ThePointsStepsOneAtATime) {
    game::AIPatrol& patrol = route({{{0, 0, 0.2f}, 90, 0.5f}});
    patrol.transform().setPosition({0, 0, -0.01f});
    EXPECT_EQ(step(patrol), "move") << "0.21 units away with the default radius 0.2";
    patrol.transform().setPosition({0, 0, 0});
    EXPECT_EQ(step(patrol), "look") << "0.2 away is reached; not facing east yet";
    // Facing +x satisfies the point's 90 degrees, so with the position already reached the stay
    // can begin.
    patrol.transform().setForward({1, 0, 0});
    EXPECT_EQ(step(patrol), "stop");
    EXPECT_EQ(patrol.reachPointTime, world.scene.time().time);
    const float began = patrol.reachPointTime;
    // A frame lasts 0.02 s here: 24 frames fall short of the 0.5 s stay, and two more bring it to
    // 0.52 s.
    world.frames(24);  // 0.48 s: still staying
    EXPECT_EQ(step(patrol), "stop");
    EXPECT_EQ(patrol.reachPointTime, began);
    world.frames(2);
    EXPECT_EQ(step(patrol), "stop");
    // The step that ends a stay still answers "stop" and only clears the time; the next step
    // starts the new stay, as the index comes round to 0 again.
    EXPECT_EQ(patrol.reachPointTime, -1) << "a single point: a new stay begins next";
    EXPECT_EQ(patrol.currentPatrolTargetIdx, 0);
    EXPECT_EQ(step(patrol), "stop");
    EXPECT_EQ(patrol.reachPointTime, world.scene.time().time);
}

TEST_F(AIPatrolTest, TheRadiusIsAThreeDimensionalDistance) {
    game::AIPatrol& high = route({{{0, 2, 0}, 0, 0}});
    EXPECT_EQ(step(high), "move") << "a point 2 units up is never reached on the ground";
    game::AIPatrol& patrol = route({{{0, 0.2f, 0}, 0, 0}});
    EXPECT_EQ(step(patrol), "stop") << "0.2 up counts as reached";
    game::AIPatrol& empty = route({});
    // A route without points has no target to walk or turn to, so the patrol just stands.
    EXPECT_EQ(step(empty), "stop");
}

TEST_F(AIPatrolTest, ARandomOrderMayDrawTheSamePointAgain) {
    game::AIPatrol& patrol = route({{{0, 0, 0}, 0, 0}, {{50, 0, 0}, 0, 0}}, true);
    // The generator is shared, so a fixed seed makes the 40 draws the same on each run.
    engine::sharedRandom().seed(7);
    std::vector<int> next;
    for (int i = 0; i < 40; ++i) {
        // Going back to point 0, where the patrol already stands, lets each round start a stay at
        // once. In fixed order the next index would be 1 each time, so a 0 among the results can
        // only come from a draw.
        patrol.currentPatrolTargetIdx = 0;
        step(patrol);  // stay begins
        // Even a stay of 0 seconds needs the clock to move on before it counts as over.
        world.frames(1);
        step(patrol);  // over: the next point is drawn
        next.push_back(patrol.currentPatrolTargetIdx);
    }
    EXPECT_NE(std::find(next.begin(), next.end(), 0), next.end()) << "the same point again";
    EXPECT_NE(std::find(next.begin(), next.end(), 1), next.end());
}

}  // namespace
