// The bot's ram: the lunge covers its distance in long physics steps, so the full shield meets
// what lies around the spots where the steps leave it and passes through what lies between;
// an enemy it misses may be left too near the landing to be rammed next.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/autoplay/lunge.h"

namespace {

using engine::Vec3;
using game::LungeMeeting;

// The knight's own: a 3 unit lunge at 100 units a second in 0.02 s steps, the full shield
// 0.55 ahead, 1.3 wide and 0.3 deep; enemies of radius 0.45.
const game::LungeReach kKnightLunge{3.0f, 2.0f, 0.55f, 0.15f, 0.65f};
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
        case LungeMeeting::PassesThrough:
            return "passes through";
        case LungeMeeting::LandsBeside:
            return "lands beside";
    }
    return "?";
}

TEST(Lunge, TheShieldMeetsWhatLiesWhereTheStepsLeaveIt) {
    struct Case {
        const char* what;
        float along;
        float across;
        LungeMeeting expected;
    };
    const Case cases[] = {
        {"where the first step leaves the shield", 2.5f, 0.0f, LungeMeeting::Rams},
        {"where the lunge ends", 3.8f, 0.3f, LungeMeeting::Rams},
        {"between the start and the first step", 1.5f, 0.0f, LungeMeeting::PassesThrough},
        {"touching the knight, too near for the first step", 0.8f, 0.0f,
         LungeMeeting::PassesThrough},
        {"at the shield's edge, a glancing touch", 2.5f, 1.0f, LungeMeeting::PassesThrough},
        {"just beyond the lunge, too near its landing", 4.5f, 0.0f, LungeMeeting::LandsBeside},
        {"beside the way, next to the landing", 3.0f, 1.4f, LungeMeeting::LandsBeside},
        {"beyond the lunge", 5.5f, 0.0f, LungeMeeting::Clear},
        {"well beside the way", 2.5f, 2.5f, LungeMeeting::Clear},
        {"behind the knight", -1.0f, 0.0f, LungeMeeting::Clear},
    };
    for (const Case& c : cases) {
        const LungeMeeting met =
            game::MeetLunge(kKnightLunge, kKnight, kAhead, enemyAt(c.along, c.across), kRadius);
        EXPECT_EQ(met, c.expected) << c.what << ": " << name(met);
    }
}

TEST(Lunge, ALungeInShortStepsRamsAnythingInItsWay) {
    game::LungeReach slow = kKnightLunge;
    slow.step = 0.25f;
    for (const float along : {0.8f, 1.5f, 2.5f, 3.8f})
        EXPECT_EQ(game::MeetLunge(slow, kKnight, kAhead, enemyAt(along, 0.0f), kRadius),
                  LungeMeeting::Rams)
            << along;
}

}  // namespace
