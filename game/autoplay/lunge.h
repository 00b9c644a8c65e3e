#pragma once
// Whether the knight's lunge rams an enemy. The lunge covers its distance in a few long physics
// steps, and the full shield, carried ahead of the knight, touches only what lies around the
// spots where those steps leave it: an enemy between two of them is passed through unharmed,
// and the knight lands beyond it with its back to it. One the lunge misses may also be left
// too near the landing for the next lunge to ram.
#include "engine/math/types.h"

namespace game {

struct LungeReach {
    float distance = 3;  // of the whole lunge
    float step = 2;      // covered in one physics step
    // The full shield's centre ahead of the knight, and half its depth and width.
    float shieldAhead = 0.55f;
    float shieldHalfDepth = 0.15f;
    float shieldHalfWidth = 0.65f;
};

enum class LungeMeeting {
    Clear,          // the enemy is out of the lunge's way
    Rams,           // the shield meets it at one of the steps
    PassesThrough,  // it stands in the way, but between the steps (or too near for the first)
    LandsBeside,    // it is missed, and nearer the landing than the first step's reach
};

// The lunge from `knight` along `forward` against an enemy at `enemy` of radius `radius`.
LungeMeeting MeetLunge(const LungeReach& reach, engine::Vec3 knight, engine::Vec3 forward,
                       engine::Vec3 enemy, float radius);

}  // namespace game
