/*
 * Checks how Gradient stores its keys and turns a time into a colour. Colour keys and alpha keys
 * are separate lists, each sorted, clamped and capped when set, and evaluate combines the two
 * results. Tests set keys first, then compare either the evaluated colour through expectColor or
 * the stored keys directly.
 */
#include "engine/math/gradient.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/alloc_counter.h"

namespace engine {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The last argument only labels a failure message; the comparison does not use it.
void expectColor(Color expected, Color actual, float t) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5f) << "t=" << t << " c" << i;
}

TEST(Gradient, DefaultsToOpaqueWhite) {
    Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) expectColor(Color(1), gradient.evaluate(t), t);
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
    Gradient gradient;
    const GradientColorKey colors[] = {{kBlue, 1.0f}, {kRed, 0.0f}};  // unsorted on purpose
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.2f, 0.5f}, {0.0f, 1.0f}};
    ASSERT_TRUE(gradient.setKeys(colors, alphas));
    // Colour is a quarter of the way from red to blue, while alpha is halfway from 1 at time 0 to
    // 0.2 at 0.5, which is 0.6.
    expectColor({0.75f, 0, 0.25f, 0.6f}, gradient.evaluate(0.25f), 0.25f);
    expectColor({0.25f, 0, 0.75f, 0.1f}, gradient.evaluate(0.75f), 0.75f);
    expectColor({1, 0, 0, 1}, gradient.evaluate(0), 0);
}

TEST(Gradient, HoldsEndKeysOutsideTheirRange) {
    Gradient gradient;
    const GradientColorKey colors[] = {{kRed, 0.2f}, {kGreen, 0.8f}};
    ASSERT_TRUE(gradient.setColorKeys(colors));
    expectColor(kRed, gradient.evaluate(0), 0);
    expectColor(kRed, gradient.evaluate(0.2f), 0.2f);
    // Time 0.5 is midway between the keys at 0.2 and 0.8, so both colours count half.
    expectColor({0.5f, 0.5f, 0, 1}, gradient.evaluate(0.5f), 0.5f);
    expectColor(kGreen, gradient.evaluate(1), 1);
}

TEST(Gradient, FixedModeTakesFirstKeyAtOrAfterT) {
    Gradient gradient;
    gradient.setMode(GradientMode::Fixed);
    const GradientColorKey colors[] = {{kRed, 0.25f}, {kGreen, 0.75f}, {kBlue, 0.9f}};
    ASSERT_TRUE(gradient.setColorKeys(colors));
    struct Case {
        float t;
        Color expected;
    };
    // A time equal to a key's takes that key, and just past it the next one applies. Time 1 lies
    // after the last key at 0.9, which then holds.
    for (const Case& c : {Case{0, kRed}, Case{0.25f, kRed}, Case{0.2501f, kGreen},
                          Case{0.75f, kGreen}, Case{0.8f, kBlue}, Case{1, kBlue}}) {
        expectColor(c.expected, gradient.evaluate(c.t), c.t);
    }
}

TEST(Gradient, KeepsAtMostEightKeysAndReportsTheRest) {
    Gradient gradient;
    std::vector<GradientColorKey> colors(Gradient::kMaxKeys, GradientColorKey{kRed, 0.0f});
    // Times stay below 1, so a ninth key at 1.0 would decide evaluate(1) if it were kept.
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i].time = i / 10.0f;
    EXPECT_TRUE(gradient.setColorKeys(colors));
    colors.push_back({kBlue, 1.0f});
    // False here means that keys were dropped, not that the call was refused: the first ones are
    // still stored.
    EXPECT_FALSE(gradient.setColorKeys(colors));
    EXPECT_EQ(Gradient::kMaxKeys, gradient.colorKeys().size());
    expectColor(kRed, gradient.evaluate(1), 1);  // the ninth (blue) key was ignored

    const std::vector<GradientAlphaKey> alphas(9, GradientAlphaKey{0.5f, 0.5f});
    EXPECT_FALSE(gradient.setAlphaKeys(alphas));
    EXPECT_EQ(Gradient::kMaxKeys, gradient.alphaKeys().size());
}

TEST(Gradient, ClampsKeyTimesAndTreatsNoKeysAsWhite) {
    Gradient gradient;
    const GradientColorKey colors[] = {{kRed, -1.0f}, {kBlue, 3.0f}};
    ASSERT_TRUE(gradient.setKeys(colors, {}));
    EXPECT_FLOAT_EQ(0, gradient.colorKeys()[0].time);
    EXPECT_FLOAT_EQ(1, gradient.colorKeys()[1].time);
    // Clamping moves the keys to 0 and 1, so the middle is an even mix. With the raw times -1 and
    // 3, red would weigh 0.625. The empty alpha list counts as opaque.
    expectColor({0.5f, 0, 0.5f, 1}, gradient.evaluate(0.5f), 0.5f);
    ASSERT_TRUE(gradient.setColorKeys({}));
    expectColor(Color(1), gradient.evaluate(0.5f), 0.5f);
}

// Keys given out of order are sorted by time, keys of equal time keep their given order (a step),
// and setting keys takes nothing from the heap: trails set their head colour every frame.
TEST(Gradient, SortsKeysStablyWithoutHeapAllocation) {
    Gradient gradient;
    const GradientColorKey colors[] = {
        {kBlue, 1.0f}, {kGreen, 0.5f}, {kRed, 0.0f}, {kBlue, 0.5f}, {kRed, 0.5f}};
    const GradientAlphaKey alphas[] = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    // Opened after the gradient and the key arrays exist, so that the count starts just before
    // setKeys.
    testing_support::AllocationScope scope;
    ASSERT_TRUE(gradient.setKeys(colors, alphas));
    EXPECT_EQ(scope.count(), 0u);
    // Green, blue and red share time 0.5 and must come out in that given order, which an unstable
    // sort could change.
    const Color order[] = {kRed, kGreen, kBlue, kRed, kBlue};
    ASSERT_EQ(gradient.colorKeys().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) expectColor(order[i], gradient.colorKeys()[i].color, i);
    EXPECT_FLOAT_EQ(gradient.alphaKeys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(gradient.alphaKeys()[0].alpha, 1.0f);
}

}  // namespace
}  // namespace engine
