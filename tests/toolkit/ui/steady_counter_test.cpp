// A formatted score counter rolling back and forth beside a gauge that fills through levels:
// once the text engine's ring of cached layouts has filled (256 texts; a roll shows about 128),
// a frame allocates nothing.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/support/alloc_counter.h"
#include "tests/toolkit/ui/counter_world.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"

namespace {

struct SteadyCounter : ::testing::Test, counter_test::CounterWorld {
    SteadyCounter() {
        engine::TextLabel& score = label("Score");
        counter = &score.gameObject().addComponent<toolkit::UIIncrementableCounter>();
        counter->text = &score;
        counter->animator = &pulse(score.gameObject());
        counter->strFormat = "Score {0}";
        counter->incDuration = 2;
        counter->Init(0);
        engine::GameObject& bar = element("Bar");
        engine::Image& fill = bar.addComponent<engine::Image>();
        fill.imageType = engine::ImageType::Filled;
        gauge = &bar.addComponent<toolkit::UIIncrementableGauge>();
        gauge->gaugeImage = &fill;
        gauge->smoothLevelUp = true;
        gauge->levelincSpeed = 4;
    }
    // Up to 99999 and back to 0, each a two-second roll; the gauge a level further each time.
    void rollUpAndDown() {
        for (std::int64_t target : {99999, 0}) {
            counter->SetTargetValue(target);
            gauge->SetTargetValue(0.5f, gauge->targetLevel + 1);
            frames(140);
        }
    }
    toolkit::UIIncrementableCounter* counter = nullptr;
    toolkit::UIIncrementableGauge* gauge = nullptr;
};

TEST_F(SteadyCounter, ARollingCounterAllocatesNothingOnceWarm) {
    rollUpAndDown();
    rollUpAndDown();
    const testing_support::AllocationScope scope;
    rollUpAndDown();
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(counter->currentValue, 0);
    EXPECT_EQ(gauge->currentLevel, 6);
}

}  // namespace
