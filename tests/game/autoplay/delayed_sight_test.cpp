// The casual bot's reaction delay: a threat is given back as it was seen a delay ago, nearer
// by the time gone; nothing is recalled across a pause in play.
#include <gtest/gtest.h>

#include "game/autoplay/delayed_sight.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDelay = 0.25f;

game::Threat threatIn(float seconds) {
    return {seconds, {1, 0, 0}};
}

TEST(DelayedSight, AThreatIsRecalledADelayLateAndNearer) {
    game::DelayedSight sight(kDelay);
    // Nothing for half a second, then a bullet 1 s away, coming nearer.
    float now = 0;
    for (; now < 0.5f; now += kFrame) sight.see(now, std::nullopt);
    const float seen = now;
    for (; now < seen + kDelay - kFrame; now += kFrame) {
        sight.see(now, threatIn(1.0f - (now - seen)));
        EXPECT_FALSE(sight.recall(now)) << "at " << now - seen << " s";
    }
    for (; now < seen + 0.4f; now += kFrame) {
        sight.see(now, threatIn(1.0f - (now - seen)));
        const std::optional<game::Threat> recalled = sight.recall(now);
        ASSERT_TRUE(recalled) << "at " << now - seen << " s";
        // What was seen then, counted down to now: the bullet's true time.
        EXPECT_NEAR(recalled->time, 1.0f - (now - seen), 1e-4f);
    }
    // Gone, but still reacted to for the delay.
    const float gone = now;
    sight.see(now, std::nullopt);
    EXPECT_TRUE(sight.recall(now + kFrame));
    sight.see(now + kFrame, std::nullopt);
    EXPECT_FALSE(sight.recall(gone + kDelay + 2 * kFrame));
}

TEST(DelayedSight, NothingIsRecalledAcrossAPause) {
    game::DelayedSight sight(kDelay);
    for (float now = 0; now < 1; now += kFrame) sight.see(now, threatIn(0.5f));
    // Play resumes two seconds later: the last sights are too old to be what was seen then.
    EXPECT_FALSE(sight.recall(3.0f));
    sight.forget();
    EXPECT_FALSE(sight.recall(0.9f));
}

}  // namespace
