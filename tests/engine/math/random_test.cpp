/*
 * Pins down two random generators. SeededRandom must reproduce exact sequences for a seed and
 * continue identically from a saved state. UniformRandom is checked on its first raw outputs, then
 * by sampling many values against the bounds of its ranges and shapes. Draws advance the
 * generator, so the order and number of calls before an expected value matter.
 */
#include "engine/math/random.h"

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::vector<std::int32_t> draw(SeededRandom& random, int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.next());
    return values;
}

TEST(SeededRandom, KnownSequencesForGivenSeeds) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> expected;
    };
    // Seeds 0 and kIntMax agree on their first two values and differ only at the third, 1649316166
    // against 1649316172, so a shorter list would not tell them apart.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {42, {1434747710, 302596119, 269548474}},
        {-42, {1434747710, 302596119, 269548474}},  // the seed's magnitude is used
        {kIntMax, {1559595546, 1755192844, 1649316172}},
        {kIntMin, {1559595546, 1755192844, 1649316172}},    // treated as INT_MAX
        {2000000000, {224431583, 2141996799, 1553033465}},  // exercises 32-bit wrap in seeding
    };
    for (const Case& c : cases) {
        SeededRandom random(c.seed);
        EXPECT_EQ(c.expected, draw(random, static_cast<int>(c.expected.size()))) << c.seed;
    }
}

TEST(SeededRandom, DoubleIsSampleOverIntMax) {
    SeededRandom random(0);
    // The first sample for seed 0 is 1559595546, and 1559595546 / 2147483647 is about 0.72624.
    EXPECT_DOUBLE_EQ(0.7262432699679598, random.nextDouble());
    EXPECT_DOUBLE_EQ(0.8173253595909687, random.nextDouble());
}

TEST(SeededRandom, RangesSmallEqualAndLarge) {
    SeededRandom small(7);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 6; ++i) values.push_back(small.next(10, 20));
    EXPECT_EQ((std::vector<std::int32_t>{13, 18, 16, 10, 13, 16}), values);

    // A span above INT_MAX draws two samples per value.
    SeededRandom large(7);
    values.clear();
    // This span is 4294967295, which does not fit in a signed 32-bit integer.
    for (int i = 0; i < 4; ++i) values.push_back(large.next(kIntMin, kIntMax));
    EXPECT_EQ((std::vector<std::int32_t>{822959690, -1419354886, -786909591, -91104739}), values);

    // min == max returns min but still consumes a value.
    SeededRandom equal(3);
    // The twin has the same seed, so discarding one of its values lines the two up only if next(5,
    // 5) consumed exactly one.
    SeededRandom twin(3);
    EXPECT_EQ(5, equal.next(5, 5));
    twin.next();
    EXPECT_EQ(twin.next(), equal.next());

    EXPECT_THROW(equal.next(2, 1), std::out_of_range);
}

TEST(SeededRandom, RestoredStateContinuesIdentically) {
    SeededRandom original(12345);
    draw(original, 10);
    const SeededRandom::State saved = original.state();
    const std::vector<std::int32_t> expected = draw(original, 100);

    // Seeded differently, so a matching sequence can come only from the restored state.
    SeededRandom restored(999);
    ASSERT_TRUE(restored.restore(saved));
    EXPECT_EQ(saved, restored.state());
    EXPECT_EQ(expected, draw(restored, 100));

    SeededRandom::State broken = saved;
    broken.inextp = 56;
    EXPECT_FALSE(restored.restore(broken));
    // Put back so that the next rejection is due to inext alone.
    broken.inextp = saved.inextp;
    broken.inext = -1;
    EXPECT_FALSE(restored.restore(broken));
    // Both generators have drawn 100 values since the saved state, so they are equal only if the
    // rejected restores changed nothing.
    EXPECT_EQ(original.state(), restored.state());  // untouched by the failed restores
}

TEST(UniformRandom, SeedFixesTheXorshiftSequence) {
    UniformRandom random(42);
    EXPECT_EQ(4076870683u, random.nextBits());
    EXPECT_EQ(2922739962u, random.nextBits());
    EXPECT_EQ(1700172395u, random.nextBits());

    sharedRandom().seed(42);
    // The seed set through one call must show in the next, since sharedRandom hands out the same
    // generator.
    EXPECT_EQ(4076870683u, sharedRandom().nextBits());
}

TEST(UniformRandom, RangesRespectTheirEnds) {
    UniformRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges exclude the upper end, while float ranges may return it.
        int n = random.range(0, 3);
        ASSERT_TRUE(n >= 0 && n < 3) << n;
        seen.insert(n);
        float f = random.range(-2.0f, 5.0f);
        ASSERT_TRUE(f >= -2.0f && f <= 5.0f) << f;
        // Float ends may be given in either order; an integer range with its ends reversed returns
        // the first argument instead, as range(5, 2) shows below.
        float reversed = random.range(5.0f, -2.0f);
        ASSERT_TRUE(reversed >= -2.0f && reversed <= 5.0f) << reversed;
        int wide = random.range(kIntMin, kIntMax);
        ASSERT_LT(wide, kIntMax);
        float v = random.value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
    EXPECT_EQ((std::set<int>{0, 1, 2}), seen);
    EXPECT_EQ(5, random.range(5, 5));
    EXPECT_EQ(5, random.range(5, 2));
    EXPECT_FLOAT_EQ(1.5f, random.range(1.5f, 1.5f));
}

TEST(UniformRandom, ShapesStayOnOrInsideTheirBounds) {
    UniformRandom random(3);
    Vec3 sphereSum(0);
    for (int i = 0; i < 2000; ++i) {
        Vec3 p = random.insideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        sphereSum += p;
        ASSERT_LE(glm::length(random.insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(1.0f, glm::length(random.onUnitCircle()), 1e-5f);
    }
    // For points spread evenly in the ball, each coordinate of the mean has a standard deviation
    // of sqrt(0.2 / 2000) = 0.01, so 0.05 leaves ample room.
    EXPECT_LT(glm::length(sphereSum / 2000.0f), 0.05f);  // centred, not biased to a corner
}

}  // namespace
}  // namespace engine
