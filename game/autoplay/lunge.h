#pragma once
// Whether the knight's lunge rams an enemy. Before each of the lunge's steps the full shield
// sweeps its path: whatever stands within the sweep's radius of the line the shield's centre
// travels, from where it starts ahead of the knight to where it ends, is rammed. One the lunge
// misses may be left standing beside its landing.
#include "engine/math/types.h"

namespace game {

struct LungeReach {
    float distance = 3;  // of the whole lunge
    // The full shield's centre ahead of the knight, and the radius the shield sweeps around it.
    float shieldAhead = 0.55f;
    float sweepRadius = 0.65f;
};

enum class LungeMeeting {
    Clear,        // the enemy is out of the lunge's way
    Rams,         // the shield's sweep meets it
    Grazes,       // it stands at the sweep's very edge, where a touch is not sure to register
    LandsBeside,  // it is missed, and near enough the landing to shoot from too near for a shield
};

// The lunge from `knight` along `forward` against an enemy at `enemy` of radius `radius`.
LungeMeeting MeetLunge(const LungeReach& reach, engine::Vec3 knight, engine::Vec3 forward,
                       engine::Vec3 enemy, float radius);

}  // namespace game
