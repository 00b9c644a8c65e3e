/*
 * Checks AnimationCurve evaluation and key editing against values worked out by hand. Keys are
 * written as time, value, in tangent, out tangent, and tangents left out count as flat. Evaluation
 * tests pass time and value pairs to expectSamples; the editing test carries one curve through
 * adds, moves and removals, so its expected indices depend on the steps before.
 */
#include "engine/math/curve.h"

#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Sample {
    float time, value;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(s.value, curve.evaluate(s.time), 1e-5f) << s.time;
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreFlat) {
    expectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
    // The tangents of 3 must have no effect, as a single key has no segment to shape.
    expectSamples(AnimationCurve({{1, 5, 3, 3}}), {{-10, 5}, {1, 5}, {10, 5}});
    expectSamples(AnimationCurve::constant(2), {{-1, 2}, {0.5f, 2}, {3, 2}});
}

TEST(AnimationCurve, LinearFactoryIsExactlyLinearAndClampsOutside) {
    expectSamples(AnimationCurve::linear(0, 0, 2, 4), {{-1, 0}, {0.5f, 1}, {1.5f, 3}, {3, 4}});
    expectSamples(AnimationCurve::linear(1, 10, 3, 0), {{2, 5}, {2.5f, 2.5f}});
    // Two keys cannot share a time, so equal ends leave one key.
    EXPECT_EQ(1u, AnimationCurve::linear(1, 2, 1, 7).keys().size());
}

TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangentsScaledByInterval) {
    // Flat tangents: smoothstep, 3s^2 - 2s^3.
    expectSamples(AnimationCurve({{0, 0}, {1, 1}}), {{0.25f, 0.15625f}, {0.5f, 0.5f}});
    // Interval 2, left out tangent 1: value(s) = (s^3 - 2s^2 + s) * 2 * 1, 0.25 at s = 0.5.
    // The unused tangents are large so reading the wrong side shows.
    AnimationCurve sloped({{0, 0, 100, 1}, {2, 0, 0, 100}});
    // Time 0.5 is s = 0.25: (0.015625 - 0.125 + 0.25) * 2 = 0.28125.
    expectSamples(sloped, {{1, 0.25f}, {0.5f, 0.28125f}});
    // Right in tangent -1 over interval 2: (s^3 - s^2) * 2 * -1, 0.25 at s = 0.5.
    expectSamples(AnimationCurve({{0, 0, 100, 0}, {2, 0, -1, 100}}), {{1, 0.25f}});
}

TEST(AnimationCurve, PicksTheSegmentAroundTime) {
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 0}, {4, 4}});
    // With flat tangents the middle of a segment is the mean of its ends: time 3 lies between
    // values 0 and 4 and gives 2.
    expectSamples(curve, {{1, 10}, {1.5f, 5}, {2, 0}, {3, 2}, {0.5f, 5}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // The hold ends exactly at the right key: 0.99 still gives 1, but time 1 gives 3.
    expectSamples(AnimationCurve({{0, 1, 0, inf}, {1, 3}}), {{0.5f, 1}, {0.99f, 1}, {1, 3}});
}

TEST(AnimationCurve, KeyEditingKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(0, curve.addKey({2, 20}));
    EXPECT_EQ(0, curve.addKey({0, 0}));
    EXPECT_EQ(1, curve.addKey({1, 10}));
    EXPECT_EQ(-1, curve.addKey({1, 99}));  // time taken
    EXPECT_EQ(-1, curve.addKey({std::numeric_limits<float>::quiet_NaN(), 1}));
    ASSERT_EQ(3u, curve.keys().size());
    EXPECT_FLOAT_EQ(10, curve.keys()[1].value);

    EXPECT_EQ(2, curve.moveKey(0, {3, 30}));  // moved past the others
    EXPECT_FLOAT_EQ(1, curve.keys()[0].time);
    EXPECT_EQ(0, curve.moveKey(0, {2, 15}));  // time taken: keeps time 1, takes the value
    EXPECT_FLOAT_EQ(1, curve.keys()[0].time);
    EXPECT_FLOAT_EQ(15, curve.keys()[0].value);
    EXPECT_EQ(-1, curve.moveKey(3, {5, 5}));

    EXPECT_TRUE(curve.removeKey(0));
    // Keys at times 2 and 3 remain, so index 2 is one past the end.
    EXPECT_FALSE(curve.removeKey(2));
    EXPECT_FALSE(curve.removeKey(-1));
    ASSERT_EQ(2u, curve.keys().size());
    EXPECT_FLOAT_EQ(2, curve.keys()[0].time);

    // A NaN time yields the first key's value instead of spreading NaN to the caller.
    EXPECT_FLOAT_EQ(20, curve.evaluate(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
}  // namespace engine
