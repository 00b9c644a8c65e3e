// The bot's ram: before each of the lunge's steps the full shield sweeps its path, so whatever
// stands within the sweep's radius of the line its centre travels is rammed, however near or far
// along the lunge; one it misses may be left standing beside the landing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/autoplay/lunge.h"

namespace {

using engine::Vec3;
using game::LungeMeeting;

// The knight's own: a 3 unit lunge, the full shield 0.55 ahead sweeping 0.65 around its
// centre; enemies of radius 0.45.
const game::LungeReach kKnightLunge{3.0f, 0.55f, 0.65f};
constexpr float kRadius = 0.45f;
const Vec3 kKnight{4.0f, 0.0f, -2.0f};
// Diagonal, so that nothing hangs on the world's axes.
const Vec3 kAhead = glm::normalize(Vec3(1.0f, 0.0f, 1.0f));
const Vec3 kSide{kAhead.z, 0.0f, -kAhead.x};

Vec3 enemyAt(float along, float across) {
    return kKnight + kAhead * along + kSide * across + Vec3(0, 0.8f, 0);
}

const char* name(LungeMeeting m) {
    switch (m) {
        case LungeMeeting::Clear:
            return "clear";
        case LungeMeeting::Rams:
            return "rams";
        case LungeMeeting::Grazes:
            return "grazes";
        case LungeMeeting::LandsBeside:
            return "lands beside";
    }
    return "?";
}

TEST(Lunge, TheSweepRamsWhatStandsOnThePath) {
    struct Case {
        const char* what;
        float along;
        float across;
        LungeMeeting expected;
    };
    const Case cases[] = {
        // Between the spots where the two steps leave the shield: once passed through.
        {"1.5 units ahead", 1.5f, 0.0f, LungeMeeting::Rams},
        {"1.2 units ahead, a little aside", 1.2f, 0.4f, LungeMeeting::Rams},
        {"touching the knight", 0.8f, 0.0f, LungeMeeting::Rams},
        {"where the first step leaves the shield", 2.5f, 0.0f, LungeMeeting::Rams},
        {"where the lunge ends", 3.8f, 0.3f, LungeMeeting::Rams},
        {"at the sweep's very edge", 2.0f, 1.05f, LungeMeeting::Grazes},
        {"just beyond the sweep, near the landing", 4.9f, 0.0f, LungeMeeting::LandsBeside},
        {"beside the way, next to the landing", 3.0f, 1.6f, LungeMeeting::LandsBeside},
        {"beyond the lunge", 5.5f, 0.0f, LungeMeeting::Clear},
        {"well beside the way", 1.0f, 2.5f, LungeMeeting::Clear},
        {"behind the knight", -1.5f, 0.0f, LungeMeeting::Clear},
    };
    for (const Case& c : cases) {
        const LungeMeeting met =
            game::MeetLunge(kKnightLunge, kKnight, kAhead, enemyAt(c.along, c.across), kRadius);
        EXPECT_EQ(met, c.expected) << c.what << ": " << name(met);
    }
}

TEST(Lunge, WithoutASweepOrADistanceNothingIsRammed) {
    game::LungeReach noRammer = kKnightLunge;
    noRammer.sweepRadius = 0;
    EXPECT_NE(game::MeetLunge(noRammer, kKnight, kAhead, enemyAt(1.5f, 0.0f), 0.0f),
              LungeMeeting::Rams);
    game::LungeReach noLunge = kKnightLunge;
    noLunge.distance = 0;
    EXPECT_EQ(game::MeetLunge(noLunge, kKnight, kAhead, enemyAt(1.5f, 0.0f), kRadius),
              LungeMeeting::Clear);
    // No heading on the ground: no lunge to plan.
    EXPECT_EQ(game::MeetLunge(kKnightLunge, kKnight, Vec3(0, 1, 0), enemyAt(1.5f, 0.0f), kRadius),
              LungeMeeting::Clear);
}

}  // namespace
