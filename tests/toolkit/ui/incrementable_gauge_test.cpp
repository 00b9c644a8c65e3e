#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "tests/toolkit/ui/counter_world.h"
#include "toolkit/ui/ui_incrementable_gauge.h"

namespace {

using toolkit::UIIncrementableGauge;

// A bar whose rectangle grows along x and whose image fills to at most half; speeds of one
// fraction a second, so each 1/64 s frame moves the value by 1/64.
struct GaugeTest : ::testing::Test, counter_test::CounterWorld {
    GaugeTest() {
        engine::GameObject& bar = element("Bar");
        rect = bar.getComponent<engine::ScreenRect>();
        rect->anchorMax = {0.5f, 0.75f};
        image = &bar.addComponent<engine::Image>();
        image->imageType = engine::ImageType::Filled;
        gauge = &bar.addComponent<UIIncrementableGauge>();
        gauge->gaugeRect = rect;
        gauge->gaugeImage = image;
        gauge->imageMaxFillRatio = 0.5f;
        gauge->x = true;
    }
    void expectShown(int level, float value) {
        EXPECT_EQ(gauge->currentLevel, level);
        EXPECT_FLOAT_EQ(gauge->CurrentValue, value);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, value);
        EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.75f) << "y is not driven";
        EXPECT_FLOAT_EQ(image->fillAmount, value * 0.5f);
    }
    engine::ScreenRect* rect = nullptr;
    engine::Image* image = nullptr;
    UIIncrementableGauge* gauge = nullptr;
};

// Two levels up, animated: full, empty one level up, full again, empty at the target level,
// then up to the value; never more than one level a frame.
TEST_F(GaugeTest, ASmoothLevelUpFillsAndRestartsOnceALevel) {
    gauge->smoothLevelUp = true;
    gauge->QuickResetToLevel(0, 0.5f);
    gauge->SetTargetValue(0.25f, 2);
    int level = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        scene.frame(counter_test::kFrame);
        ASSERT_LE(gauge->currentLevel - level, 1) << frame;
        level = gauge->currentLevel;
        if (frame == 31) expectShown(0, 0.5f + 31 / 64.0f);
        if (frame == 32) expectShown(1, 0);
        if (frame == 95) expectShown(1, 63 / 64.0f);
        if (frame == 96) expectShown(2, 0);
        if (frame >= 112) expectShown(2, 0.25f);
    }
}

TEST_F(GaugeTest, AJumpLevelChangeTakesOneLevelAFrameAtTheTargetValue) {
    gauge->QuickResetToLevel(0, 0.5f);
    gauge->SetTargetValue(0.25f, 2);
    frames(1);
    expectShown(1, 0.25f);
    frames(1);
    expectShown(2, 0.25f);
    frames(1);
    expectShown(2, 0.25f);

    // Down, animated: empties, restarts full one level lower, falls to the value.
    gauge->smoothLevelDown = true;
    gauge->SetTargetValue(0.75f, 1);
    frames(16);
    expectShown(1, 1);
    frames(15);
    expectShown(1, 1 - 15 / 64.0f);
    frames(1);
    expectShown(1, 0.75f);
}

TEST_F(GaugeTest, TargetsAreClampedAndAQuickResetStaysPut) {
    gauge->SetTargetValue(1.7f, 0);
    EXPECT_EQ(gauge->targetValue, 1.0f);
    gauge->SetTargetValue(-3, 0);
    EXPECT_EQ(gauge->targetValue, 0.0f);

    gauge->QuickResetToLevel(0, 1);
    expectShown(0, 1);
    frames(10);
    expectShown(0, 1);
}

// Not-a-number counts as 0: as a target, as a reset value and as a speed (the bar stands still
// instead of showing garbage).
TEST_F(GaugeTest, NotANumberCountsAsZero) {
    const float nan = std::nanf("");
    gauge->QuickResetToLevel(0, 0.5f);
    gauge->SetTargetValue(nan, 0);
    EXPECT_EQ(gauge->targetValue, 0.0f);
    frames(32);
    expectShown(0, 0);

    gauge->QuickResetToLevel(1, nan);
    expectShown(1, 0);

    gauge->incSpeed = nan;
    gauge->SetTargetValue(0.5f, 1);
    frames(10);
    expectShown(1, 0);
}

}  // namespace
