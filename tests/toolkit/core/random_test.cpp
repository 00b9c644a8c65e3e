// Seeded random utilities: inclusive integer ranges, list picks and the weighted draw, counted
// exactly (which values of the generator each call uses).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "toolkit/core/random_extensions.h"
#include "toolkit/core/random_pool.h"

namespace {

using toolkit::RandomPoolElement;
namespace RandomExtensions = toolkit::RandomExtensions;
namespace RandomPoolUtils = toolkit::RandomPoolUtils;

// True when `random` has used exactly as many values as `twin`.
bool sameSequence(engine::SeededRandom random, engine::SeededRandom twin) {
    // Both generators are taken by value, so the extra next() does not advance those of the
    // caller. Comparing the states as well catches generators that merely happen to give the same
    // next number.
    return random.next() == twin.next() && random.state() == twin.state();
}

TEST(RandomExtensionsTest, IntegerRangeIncludesBothEndsInEitherOrder) {
    engine::SeededRandom random(7);
    // One slot for each value from 3 to 7. The bounds are passed as 7, 3 to cover the reversed
    // order.
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomExtensions::MinMax(random, 7, 3);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen[size_t(v - 3)]++;
    }
    // 2000 draws over 5 values average 400 each, so 300 leaves room for chance, and the fixed seed
    // makes the outcome repeatable.
    for (int count : seen) EXPECT_GT(count, 300);
}

TEST(RandomExtensionsTest, IntegerRangeUsesOneValueModuloTheSpan) {
    engine::SeededRandom random(42), twin(42);
    // From -2 to 4 there are 7 values, so a generator value of 10 gives -2 + 10 % 7 = 1. The twin
    // advances once a turn, which also proves that MinMax uses one value a call.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomExtensions::MinMax(random, -2, 4), -2 + twin.next() % 7);
    // The whole int range neither overflows nor leaves it.
    const int wide = RandomExtensions::MinMax(random, INT32_MIN, INT32_MAX);
    // The span here is 2^32, which does not fit in 32 bits. It is larger than any value of next(),
    // so the modulo changes nothing and the value is simply added to the lower end.
    EXPECT_EQ(wide, INT32_MIN + twin.next());
}

TEST(RandomExtensionsTest, SingleValueRangesDoNotAdvanceTheGenerator) {
    struct Case {
        const char* what;
        int (*call)(engine::SeededRandom&);
        int expected;
    };
    // Lambdas without captures convert to plain function pointers, which lets calls of different
    // shapes share one table.
    const Case cases[] = {
        {"MinMax(5, 5)", [](engine::SeededRandom& r) { return RandomExtensions::MinMax(r, 5, 5); },
         5},
        {"ListIndex(1)", [](engine::SeededRandom& r) { return RandomExtensions::ListIndex(r, 1); },
         0},
        {"ListElem of one",
         [](engine::SeededRandom& r) { return RandomExtensions::ListElem(r, std::vector<int>{9}); },
         9},
    };
    for (const Case& c : cases) {
        // A new pair for each case, so that a value used by one call cannot hide or cause a
        // failure in the next.
        engine::SeededRandom random(3), twin(3);
        EXPECT_EQ(c.call(random), c.expected) << c.what;
        EXPECT_TRUE(sameSequence(random, twin)) << c.what;
    }
}

TEST(RandomExtensionsTest, ListElemOfEmptyListLogsAndReturnsDefault) {
    engine::log::Capture capture;
    engine::SeededRandom random(1);
    // The default is a value-initialized element, 0 for int, so a caller cannot tell it from a
    // drawn 0 except by the logged error.
    EXPECT_EQ(RandomExtensions::ListElem(random, std::vector<int>{}), 0);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);
}

TEST(RandomExtensionsTest, FloatRangeAndCoinFollowNextDouble) {
    engine::SeededRandom random(11), twin(11);
    for (int i = 0; i < 50; ++i) {
        const float v = RandomExtensions::MinMax(random, -1.0f, 3.0f);
        // The sum is done in double and narrowed once at the end; computing it in float could
        // round differently and break the exact comparison. A draw of 0.25 gives -1 + 4 * 0.25 =
        // 0.
        EXPECT_EQ(v, static_cast<float>(-1.0 + 4.0 * twin.nextDouble()));
        // The coin takes its own double after the range did, so the two twin calls must stay in
        // this order.
        EXPECT_EQ(RandomExtensions::Bool(random), twin.nextDouble() >= 0.5);
    }
}

TEST(RandomExtensionsTest, SavedStateContinuesTheSameSequence) {
    engine::SeededRandom random(2024);
    // Moves away from the freshly seeded state, so a Restore() that merely seeded again would be
    // noticed.
    for (int i = 0; i < 10; ++i) random.next();
    const toolkit::RandomState saved = RandomExtensions::Save(random);
    auto restored = RandomExtensions::Restore(saved);
    ASSERT_TRUE(restored);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(restored->next(), random.next());
}

TEST(RandomExtensionsTest, RestoreRejectsBytesThatAreNotAGenerator) {
    engine::SeededRandom random(5);
    toolkit::RandomState truncated = RandomExtensions::Save(random);
    truncated.State.pop_back();
    toolkit::RandomState badIndex = RandomExtensions::Save(random);
    badIndex.State[badIndex.State.size() - 1] = 0x7f;  // inextp far out of range
    for (const auto& state : {toolkit::RandomState{}, truncated, badIndex}) {
        // Opened inside the loop so that each rejected state has to log exactly one error of its
        // own.
        engine::log::Capture capture;
        EXPECT_FALSE(RandomExtensions::Restore(state));
        EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);
    }
}

using Pool = std::vector<RandomPoolElement<int>>;

TEST(RandomPoolTest, FirstPositiveEntryGetsOneExtraChance) {
    // Weights 1 and 3: r in [0, 4]; r of 0 or 1 gives the first element, 2 to 4 the second.
    const Pool pool = {{10, 1}, {20, 3}};
    engine::SeededRandom random(99), twin(99);
    int first = 0;
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) {
        // The upper bound is exclusive: total weight 4 plus 1 gives the five values 0 to 4. The
        // twin predicts every draw, so the test checks the exact mapping and not just the share.
        const int r = twin.next(0, 5);
        const int drawn = RandomPoolUtils::DrawElementFromPool(random, pool);
        ASSERT_EQ(drawn, r <= 1 ? 10 : 20) << "r = " << r;
        first += drawn == 10;
    }
    // Two of the five values of r belong to the first element, so its share is 2/5 and not the 1/4
    // its weight suggests. The tolerance is about four standard deviations for 5000 draws.
    EXPECT_NEAR(double(first) / draws, 2.0 / 5.0, 0.03);
}

TEST(RandomPoolTest, WeightsOfZeroOrLessAreNeverDrawn) {
    // The negative weight lowers the total, 0 - 3 + 5 + 0 = 2, but its entry is skipped when r is
    // matched. Every r up to 2 falls within the weight 5 of the third entry.
    const Pool pool = {{1, 0}, {2, -3}, {3, 5}, {4, 0}};  // total 2: r in [0, 2]
    engine::SeededRandom random(4);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), 3);
    const Pool single = {{7, 4}};
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, single), 7);
}

TEST(RandomPoolTest, EmptyOrZeroTotalPoolUsesOneValueAndReturnsDefault) {
    // The third pool also sums to 0, but its first weight is positive, so r = 0 still lands on it
    // and gives 5. The other two have no entry to land on and give the default.
    for (const Pool& pool : {Pool{}, Pool{{5, 0}, {6, 0}}, Pool{{5, 2}, {6, -2}}}) {
        engine::SeededRandom random(8), twin(8);
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool),
                  pool.empty() || pool[0].weight == 0 ? 0 : 5);
        // next(0, 1) can only return 0 but still uses up a value, unlike the single-value ranges
        // of MinMax.
        twin.next(0, 1);
        EXPECT_TRUE(sameSequence(random, twin));
    }
}

TEST(RandomPoolTest, NegativeTotalLogsAndLeavesTheGeneratorAlone) {
    engine::log::Capture capture;
    // The total is 1 - 4 = -3, which leaves no range to draw from. The call gives up before
    // touching the generator, even though the first entry has a positive weight.
    const Pool pool = {{5, 1}, {6, -4}};
    engine::SeededRandom random(8), twin(8);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), 0);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(sameSequence(random, twin));
}

// A record deriving from the pool element, as configuration types do.
struct DifficultyEntry : RandomPoolElement<int> {};

TEST(RandomPoolTest, DerivedEntriesAndOtherContainersDraw) {
    // From the outside in, the braces are the array, the derived record and its base element, so 3
    // is the content and 2 the weight.
    const DifficultyEntry entries[] = {{{3, 2}}};
    engine::SeededRandom random(1);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, entries), 3);
}

}  // namespace
