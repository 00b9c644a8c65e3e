/*
 * Runs median over a table: an empty list gives 0, an odd count the middle value by size, an even
 * count the mean of the middle two.
 */
#include "engine/math/median.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Median, IsTheMiddleValueOrTheMeanOfTheTwoMiddleOnes) {
    const struct {
        std::vector<double> values;
        double median;
    } cases[] = {
        {{}, 0},           {{4}, 4},
        {{9, 1, 5}, 5},    {{7, 1, 3, 10}, 5},  // unsorted, even: (3 + 7) / 2
        {{2, 2, 2, 8}, 2}, {{-1.5, 0.5}, -0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(median(c.values), c.median);
}

}  // namespace
}  // namespace engine
