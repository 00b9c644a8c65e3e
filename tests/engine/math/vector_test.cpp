/*
 * Checks the scalar, vector and quaternion helpers, mostly against small tables of hand-computed
 * cases. Vectors are compared through expectNear and rotations through approxEqual, so the
 * rotation tests rely on the first test holding. The expected values fix the axes as +X right, +Y
 * up and +Z forward, with positive yaw turning forward towards right. Angles are in degrees except
 * in the vector form of rotateTowards, which takes radians.
 */
#include "engine/math/vector.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kEps = 1e-4f;
const Vec3 kRight{1, 0, 0};
const Vec3 kUp{0, 1, 0};
const Vec3 kForward{0, 0, 1};

Quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

void expectNear(Vec3 expected, Vec3 actual) {
    EXPECT_NEAR(expected.x, actual.x, kEps);
    EXPECT_NEAR(expected.y, actual.y, kEps);
    EXPECT_NEAR(expected.z, actual.z, kEps);
}

TEST(ApproxEqual, UsesSquaredDistanceAndTreatsNegatedQuaternionAsSame) {
    // The two cases bracket the tolerance: 5e-6 squared is 2.5e-11 and passes, while 2e-5 squared
    // is 4e-10 and fails.
    EXPECT_TRUE(approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3 + 5e-6f)));
    EXPECT_FALSE(approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3 + 2e-5f)));
    EXPECT_TRUE(approxEqual(yaw(30), -yaw(30)));
    EXPECT_FALSE(approxEqual(yaw(30), yaw(31)));
}

TEST(ScalarHelpers, HandComputedTable) {
    EXPECT_FLOAT_EQ(2.5f, lerp(0, 10, 0.25f));
    // The fraction is clamped to 0..1, so lerp does not extrapolate.
    EXPECT_FLOAT_EQ(10.0f, lerp(0, 10, 2.0f));
    EXPECT_FLOAT_EQ(0.0f, lerp(0, 10, -1.0f));
    EXPECT_FLOAT_EQ(0.5f, inverseLerp(10, 20, 15));
    // Falling ends work too: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(0.5f, inverseLerp(20, 10, 15));
    EXPECT_FLOAT_EQ(1.0f, inverseLerp(10, 20, 25));
    // Equal ends would divide by zero; the answer is defined as 0.
    EXPECT_FLOAT_EQ(0.0f, inverseLerp(10, 10, 12));
    EXPECT_FLOAT_EQ(10.0f, repeat(370, 360));
    // The result stays within 0 and the length for negative input, where fmod would give -10.
    EXPECT_FLOAT_EQ(350.0f, repeat(-10, 360));
    EXPECT_FLOAT_EQ(1.5f, repeat(5.5f, 2));
    // The signed shortest turn: 350 - 10 = 340, and 340 - 360 = -20.
    EXPECT_FLOAT_EQ(-20.0f, deltaAngle(10, 350));
    EXPECT_FLOAT_EQ(20.0f, deltaAngle(350, 10));
    // An exact half turn stays positive, while one degree more wraps to -179.
    EXPECT_FLOAT_EQ(180.0f, deltaAngle(0, 180));
    EXPECT_FLOAT_EQ(-179.0f, deltaAngle(0, 181));
    EXPECT_FLOAT_EQ(90.0f, deltaAngle(1080, 90));
    EXPECT_FLOAT_EQ(3.0f, moveTowards(1, 10, 2));
    EXPECT_FLOAT_EQ(8.0f, moveTowards(10, 1, 2));
    EXPECT_FLOAT_EQ(10.0f, moveTowards(9, 10, 2));
    EXPECT_EQ(Vec3(1, 0, 3), horizontal(Vec3(1, 2, 3)));
}

TEST(MoveTowards, VectorStepsAlongTheLineWithoutPassing) {
    expectNear({3, 0, 0}, moveTowards(Vec3(0), Vec3(10, 0, 0), 3));
    expectNear({3, 4, 0}, moveTowards(Vec3(0), Vec3(3, 4, 0), 5));
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    expectNear({0.6f, 0.8f, 0}, moveTowards(Vec3(0), Vec3(3, 4, 0), 1));
    // With no distance left there is no direction to normalise, and the result must not become
    // NaN.
    expectNear({1, 1, 1}, moveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 0));
}

TEST(AngleBetween, DirectionsTable) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    // A zero vector has no direction and counts as angle 0. In the last row the cosine differs
    // from 1 by only 5e-9, which a float rounds away, so an arccosine of a float dot product would
    // give 0 and miss the tolerance.
    const Case cases[] = {
        {kRight, kUp, 90},
        {kRight, -kRight, 180},
        {kRight, {1, 1, 0}, 45},
        {kRight, {2, 0, 0}, 0},
        {Vec3(0), kRight, 0},
        {{1, 0, 1}, {-1, 0, 1}, 90},
        {kRight, {1, 0, 1e-4f}, 0.0057296f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.degrees, angleBetween(c.a, c.b), 1e-4f);
    EXPECT_NEAR(90.0f, angleBetween(Quat(1, 0, 0, 0), yaw(90)), kEps);
    // The negated quaternion is the same rotation; keeping its sign would measure 270 instead of
    // 90.
    EXPECT_NEAR(90.0f, angleBetween(Quat(1, 0, 0, 0), -yaw(90)), kEps);
}

TEST(RotateTowards, VectorTable) {
    const float quarter = glm::half_pi<float>();
    struct Case {
        Vec3 from, to;
        float maxRadians, maxMagnitude;
        Vec3 expected;
    };
    // Direction and length are limited separately. In the second row 10 radians is more than the
    // quarter turn needed, so the direction is reached, while the length goes only from 2 to 3 on
    // its way to 5. Opposite vectors have a zero cross product and so need a chosen turning axis.
    const Case cases[] = {
        {kRight, kForward, quarter / 2, 0, {0.70710678f, 0, 0.70710678f}},
        {{2, 0, 0}, {0, 0, 5}, 10, 1, {0, 0, 3}},   // reaches the direction, length +1
        {{0, 0, 5}, {2, 0, 0}, 10, 10, {2, 0, 0}},  // length step never overshoots
        {kRight, {3, 0, 0}, 1, 1, {2, 0, 0}},       // same direction: only length moves
        {Vec3(0), {0, 0, 3}, 1, 1, {0, 0, 1}},      // zero vector moves towards the target
        {kRight, -kRight, quarter, 0, {0, 0, -1}},  // opposite: turns about up
        {kUp, -kUp, quarter, 0, {0, 0, 1}},         // opposite vertical: turns about right
    };
    for (const Case& c : cases) {
        expectNear(c.expected, rotateTowards(c.from, c.to, c.maxRadians, c.maxMagnitude));
    }
}

TEST(RotateTowards, QuaternionStepsByDegreesAlongShortestPath) {
    EXPECT_TRUE(approxEqual(yaw(30), rotateTowards(Quat(1, 0, 0, 0), yaw(90), 30)));
    EXPECT_TRUE(approxEqual(yaw(30), rotateTowards(Quat(1, 0, 0, 0), -yaw(90), 30)));
    // Yaw 270 is 90 degrees the other way round, so the shortest path starts towards -30.
    EXPECT_TRUE(approxEqual(yaw(-30), rotateTowards(Quat(1, 0, 0, 0), yaw(270), 30)));
    EXPECT_TRUE(approxEqual(yaw(90), rotateTowards(Quat(1, 0, 0, 0), yaw(90), 200)));
    // Start equals target and the step is 0, a case where dividing the step by the angle would be
    // 0 / 0.
    EXPECT_TRUE(approxEqual(yaw(90), rotateTowards(yaw(90), yaw(90), 0)));
}

TEST(LookRotation, FacesForwardWithUpAsClosestAsPossible) {
    struct Case {
        Vec3 forward, up;
        Quat expected;
    };
    // Neither input needs unit length. With up set to right, the -90 degree turn about forward
    // carries +Y onto +X. A zero forward or a zero up gives the identity here.
    const Case cases[] = {
        {kForward, kUp, Quat(1, 0, 0, 0)},
        {kRight, kUp, yaw(90)},
        {-kForward, kUp, yaw(180)},
        {{1, 0, 1}, {0, 5, 0}, yaw(45)},
        {{1, 0, 1}, {1, 1, 1}, yaw(45)},  // only the part of up across forward matters
        {kForward, kRight, glm::angleAxis(glm::radians(-90.0f), kForward)},
        {Vec3(0), kUp, Quat(1, 0, 0, 0)},
        {kForward, Vec3(0), Quat(1, 0, 0, 0)},
        // up parallel to forward falls back to the shortest turn from +Z
        {-kUp, kUp, glm::angleAxis(glm::radians(90.0f), kRight)},
        {kUp, kUp, glm::angleAxis(glm::radians(-90.0f), kRight)},
    };
    for (const Case& c : cases) {
        Quat q = lookRotation(c.forward, c.up);
        EXPECT_TRUE(approxEqual(c.expected, q))
            << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z;
    }
}

TEST(FromToRotation, MapsDirectionsIncludingOpposite) {
    expectNear(kUp, fromToRotation(kRight, kUp) * kRight);
    expectNear(glm::normalize(Vec3(1, 2, 3)), fromToRotation(kForward, {1, 2, 3}) * kForward);
    // Any half turn about an axis across forward would do; the one about up is expected.
    EXPECT_TRUE(approxEqual(yaw(180), fromToRotation(kForward, -kForward)));
    // A zero vector gives no direction to turn from, so nothing turns.
    EXPECT_TRUE(approxEqual(Quat(1, 0, 0, 0), fromToRotation(Vec3(0), kForward)));
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
    // Pitch 90 then yaw 90: forward looks down, right ends up pointing back.
    Quat q = fromEulerDegrees({90, 90, 0});
    // Pitch takes +Z to -Y, which the yaw leaves alone. In the other order, yaw would take forward
    // to +X and pitch would leave it there.
    expectNear({0, -1, 0}, q * kForward);
    expectNear({0, 0, -1}, q * kRight);
    expectNear(kUp, fromEulerDegrees({0, 0, 90}) * kRight);
    expectNear(kRight, fromEulerDegrees({0, 90, 0}) * kForward);
    // Roll 90 then yaw 90: up is rolled onto -X, which the yaw then turns onto +Z.
    expectNear({0, 0, 1}, fromEulerDegrees({0, 90, 90}) * kUp);
}

TEST(Euler, ExtractsAnglesInZeroTo360AndRoundTrips) {
    struct Case {
        Quat q;
        Vec3 expected;
    };
    // Negative angles come back with 360 added: -45 becomes 315 and -170 becomes 190.
    const Case cases[] = {
        {Quat(1, 0, 0, 0), {0, 0, 0}},
        {yaw(90), {0, 90, 0}},
        {yaw(-90), {0, 270, 0}},
        {glm::angleAxis(glm::radians(-30.0f), kRight), {330, 0, 0}},
        {fromEulerDegrees({10, 20, 30}), {10, 20, 30}},
        {fromEulerDegrees({-45, 200, -170}), {315, 200, 190}},
    };
    for (const Case& c : cases) expectNear(c.expected, eulerDegrees(c.q));

    // Straight up or down keeps the rotation even though the angles are not unique.
    for (Vec3 e : {Vec3(90, 30, 20), Vec3(-90, 10, 70)}) {
        Quat q = fromEulerDegrees(e);
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so only their combined
        // turn can be recovered. The rotations are compared, not the angles.
        EXPECT_TRUE(approxEqual(q, fromEulerDegrees(eulerDegrees(q))));
    }
}

TEST(SmoothDamp, FloatHandComputedSteps) {
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float expected, expectedVelocity;
    };
    // In these rows omega is 2 / smoothTime and x is omega * dt. In the first, k = 0.818947, the
    // position is 10 - 12 * k = 0.17263 and the velocity is 4 * k = 3.27579. The second row is a
    // tenth of that because the change is cut from 10 to 1.
    const Case cases[] = {
        // omega = 2, x = 0.2, k = 1 / 1.22108
        {0, 10, 0, 1, kNoSpeedLimit, 0.1f, 0.1726341f, 3.2757886f},
        // change limited to maxSpeed * smoothTime = 1
        {0, 10, 0, 1, 1, 0.1f, 0.0172634f, 0.3275789f},
        // omega = 4, x = 1, k = 1 / 2.715
        {10, 0, 0, 0.5f, kNoSpeedLimit, 0.25f, 7.3664825f, -14.732965f},
        // would pass the target: stops on it
        {9.99f, 10, 100, 1, kNoSpeedLimit, 0.1f, 10, 0},
        // zero frame time: nothing moves
        {3, 10, 2, 0.2f, kNoSpeedLimit, 0, 3, 2},
    };
    for (const Case& c : cases) {
        // smoothDamp updates the velocity through its argument, so it gets a copy and the table
        // stays constant.
        float velocity = c.velocity;
        EXPECT_NEAR(c.expected,
                    smoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt),
                    1e-4f);
        EXPECT_NEAR(c.expectedVelocity, velocity, 1e-4f);
    }
}

TEST(SmoothDamp, VectorMatchesFloatAlongAnAxisAndNeverOvershoots) {
    Vec3 velocity(0);
    Vec3 result = smoothDamp(Vec3(0, 0, 0), Vec3(0, 0, 10), velocity, 1, kNoSpeedLimit, 0.1f);
    expectNear({0, 0, 0.1726341f}, result);
    expectNear({0, 0, 3.2757886f}, velocity);

    // The speed limit clamps the length of the change, not each component.
    velocity = Vec3(0);
    result = smoothDamp(Vec3(0), Vec3(30, 0, 40), velocity, 1, 5, 0.1f);
    // The distance 50 is cut to 5 along (0.6, 0, 0.8), half the change of the case above, hence
    // half of 0.1726341. Clamping each component would make X and Z equal.
    expectNear(Vec3(0.6f, 0, 0.8f) * 0.0863170f, result);

    // A target that stops abruptly is reached without passing it.
    Vec3 position(0);
    // At 50 units/s with 1 unit to go, the motion would carry past the target within a few frames,
    // so the position is checked on each one.
    velocity = Vec3(0, 0, 50);
    const Vec3 target(0, 0, 1);
    for (int frame = 0; frame < 200; ++frame) {
        position = smoothDamp(position, target, velocity, 0.2f, kNoSpeedLimit, 1.0f / 60.0f);
        ASSERT_LE(position.z, target.z);
    }
    expectNear(target, position);

    Vec3 still(1, 2, 3);
    velocity = Vec3(4, 5, 6);
    expectNear(still, smoothDamp(still, Vec3(9), velocity, 0.2f, kNoSpeedLimit, 0));
}

}  // namespace
}  // namespace engine
