#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/toolkit/ui/counter_world.h"
#include "toolkit/ui/counter_format.h"
#include "toolkit/ui/ui_best_score_panel.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace {

using counter_test::kFrame;
using toolkit::UIIncrementableCounter;

struct CounterTest : ::testing::Test, counter_test::CounterWorld {
    CounterTest() {
        label = &CounterWorld::label("Score");
        animator = &pulse(label->gameObject());
        counter = &label->gameObject().addComponent<UIIncrementableCounter>();
        counter->text = label;
        counter->animator = animator;
    }
    engine::TextLabel* label = nullptr;
    engine::Animator* animator = nullptr;
    UIIncrementableCounter* counter = nullptr;
};

// Game time frozen: the counter still rolls, on unscaled time. It waits out its delay, moves by
// truncated steps (never rounded up) and lands exactly on the target.
TEST_F(CounterTest, WaitsItsDelayThenRollsLinearlyOnUnscaledTimeToTheExactTarget) {
    scene.time().timeScale = 0;
    counter->delay = 0.5f;
    counter->incDuration = 0.1f;
    counter->Init(0);
    EXPECT_EQ(label->text, "0");
    counter->SetTargetValue(10);
    for (int frame = 1; frame < 32; ++frame) {  // 31/64 s < 0.5 s
        scene.frame(kFrame);
        ASSERT_EQ(counter->currentValue, 0) << frame;
    }
    // From 0.5 s: t = (elapsed - 0.5) / 0.1, the value 10 t truncated.
    const int expected[] = {0, 1, 3, 4, 6, 7, 9, 10, 10};
    for (int value : expected) {
        scene.frame(kFrame);
        EXPECT_EQ(counter->currentValue, value);
        EXPECT_EQ(label->text, std::to_string(value));
    }
    EXPECT_EQ(scene.time().time, 0.0f);
}

TEST_F(CounterTest, ARetargetRollsOnFromTheShownValueAndTriggersByTheOldTarget) {
    counter->incDuration = 1;
    counter->Init(0);
    EXPECT_FALSE(animator->GetTrigger("Increment"));
    counter->SetTargetValue(100);
    EXPECT_TRUE(animator->GetTrigger("Increment"));
    EXPECT_FALSE(animator->GetTrigger("Decrement"));
    animator->ResetTrigger("Increment");
    frames(16);  // a quarter of the way
    EXPECT_EQ(counter->currentValue, 25);
    EXPECT_FALSE(animator->GetTrigger("Increment")) << "set once, not every frame of the roll";

    counter->SetTargetValue(50);  // below the old target, though above the label
    EXPECT_TRUE(animator->GetTrigger("Decrement"));
    EXPECT_EQ(counter->lastTargetChangeValue, 25);
    frames(32);
    EXPECT_EQ(counter->currentValue, 37);  // 25 + 25 / 2, upwards
    frames(32);
    EXPECT_EQ(counter->currentValue, 50);
    EXPECT_EQ(label->text, "50");

    // The same target again: no trigger, no new roll.
    animator->ResetTrigger("Decrement");
    counter->Init(5);
    counter->SetTargetValue(5);
    EXPECT_FALSE(animator->GetTrigger("Increment"));
    EXPECT_FALSE(animator->GetTrigger("Decrement"));
    frames(1);
    EXPECT_EQ(counter->currentValue, 5);

    // An inactive animator object takes no triggers; the counter still rolls.
    animator->gameObject().setActive(false);
    counter->SetTargetValue(9);
    EXPECT_FALSE(animator->GetTrigger("Increment"));
}

struct RollCase {
    std::int64_t from, to;
    int frames;  // of 64 in the roll
    std::int64_t shown;
};

// Truncation goes towards zero, also for negative values; values near the 64-bit limits (no
// float conversion there is exact) stay inside the roll and end on the target.
TEST_F(CounterTest, TruncatesTowardsZeroAndStaysBetweenTheEndsOfItsRoll) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const RollCase cases[] = {
        {0, 10, 16, 2},
        {0, -10, 16, -2},
        {-10, 10, 16, -5},
        {5, -5, 48, -2},
        {kMin, kMax, 0, kMin},
        {kMax, kMin, 0, kMax},
        {kMax - 1000, kMax, 0, kMax - 1000},  // both ends are 2^63 as floats
    };
    counter->incDuration = 1;
    for (const RollCase& c : cases) {
        counter->Init(c.from);
        counter->SetTargetValue(c.to);
        frames(c.frames);
        EXPECT_EQ(counter->currentValue, c.shown) << c.from << " to " << c.to;
        for (int i = c.frames; i < 64; ++i) {
            scene.frame(kFrame);
            ASSERT_GE(counter->currentValue, std::min(c.from, c.to));
            ASSERT_LE(counter->currentValue, std::max(c.from, c.to));
        }
        frames(1);
        EXPECT_EQ(counter->currentValue, c.to) << c.from << " to " << c.to;
        EXPECT_EQ(label->text, std::to_string(c.to));
    }
}

// A delay or duration that is not a number counts as 0: the target shows on the next frame.
TEST_F(CounterTest, ANotANumberDelayOrDurationCountsAsZero) {
    const float nan = std::nanf("");
    const float settings[][2] = {{nan, 0}, {0, nan}, {nan, nan}};
    std::int64_t target = 0;
    for (const auto& s : settings) {
        counter->delay = s[0];
        counter->incDuration = s[1];
        counter->SetTargetValue(target += 7);
        frames(1);
        EXPECT_EQ(counter->currentValue, target) << s[0] << ", " << s[1];
    }
}

struct FormatCase {
    const char* format;
    std::int64_t value;
    const char* text;
    bool wellFormed;
};

TEST(CounterFormat, FillsArgumentZeroAndReturnsAMalformedFormatAsItIs) {
    const FormatCase cases[] = {
        {"", 42, "42", true},
        {"", -1234567, "-1234567", true},
        {"", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", true},
        {"Level {0}", 3, "Level 3", true},
        {"{0} / {0}", 7, "7 / 7", true},
        {"{{{0}}} coins", 5, "{5} coins", true},
        {"Level {1}", 3, "Level {1}", false},
        {"Level {0", 3, "Level {0", false},
        {"oops}", 3, "oops}", false},
        {"{0:N0}", 3, "{0:N0}", false},
        {"{", 3, "{", false},
    };
    std::string out = "left over";
    for (const FormatCase& c : cases) {
        EXPECT_EQ(toolkit::formatCounterText(c.format, c.value, out), c.wellFormed) << c.format;
        EXPECT_EQ(out, c.text) << c.format;
    }
}

TEST_F(CounterTest, AMalformedFormatShowsItsRawTextWithOneWarning) {
    engine::log::Capture log;
    counter->strFormat = "Score {1}";
    counter->incDuration = 1;
    counter->Init(0);
    counter->SetTargetValue(64);
    frames(65);
    EXPECT_EQ(label->text, "Score {1}");
    EXPECT_EQ(counter->currentValue, 64);
    EXPECT_EQ(log.count(engine::log::Level::Warning), 1u);
    EXPECT_TRUE(
        log.contains(engine::log::Level::Warning,
                     "UIIncrementableCounter: malformed format \"Score {1}\", shown as it is"));

    counter->strFormat = "Score {0}";
    counter->Init(3);
    EXPECT_EQ(label->text, "Score 3");
}

// The label is rebuilt, and written, only on frames where the shown integer changes.
TEST_F(CounterTest, ReshapesItsLabelOnlyWhenTheShownValueChanges) {
    counter->incDuration = 1;
    counter->Init(0);
    frames(2);
    counter->SetTargetValue(4);
    int rebuilt = 0;
    for (int i = 0; i < 70; ++i) {
        scene.frame(kFrame);
        rebuilt += ui.stats().rebuiltGraphics;
    }
    EXPECT_EQ(counter->currentValue, 4);
    EXPECT_EQ(rebuilt, 4);

    // Nor does the counter write the label between those frames: text put there meanwhile
    // stays until the value moves (half way from 4 to 6, a one-second roll).
    counter->SetTargetValue(6);
    frames(8);
    label->text = "marker";
    frames(23);
    EXPECT_EQ(label->text, "marker");
    frames(1);
    EXPECT_EQ(label->text, "5");
}

}  // namespace

// The best score panel stops a roll under way: the score shows at once and stays.
TEST_F(CounterTest, ABestScorePanelShowsItsScoreAtOnceWhereItIsPlaced) {
    counter->Init(0);
    counter->SetTargetValue(100);
    frames(3);
    auto& panel = scene.createObject("Best").addComponent<toolkit::UIBestScorePanel>();
    panel.scoreCounter = counter;
    panel.Setup({1, 2, 3}, 42);
    EXPECT_EQ(panel.transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(label->text, "42");
    frames(120);
    EXPECT_EQ(counter->currentValue, 42);
    EXPECT_EQ(label->text, "42");

    panel.scoreCounter = nullptr;  // no counter: placed all the same, nothing else happens
    panel.Setup({4, 5, 6}, 7);
    EXPECT_EQ(panel.transform().position(), engine::Vec3(4, 5, 6));
}
