#pragma once
// An animator controller: the parameters an Animator offers, its states and the transitions
// between them. A JSON asset, shared read-only by every animator that uses it:
//
//   {"parameters": [{"name": "MoveSpeed", "type": "Float", "default": 0},
//                   {"name": "IsDead", "type": "Bool"},
//                   {"name": "Shoot", "type": "Trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "animation/idle.json", "loop": true},
//               {"name": "Walk", "clip": "animation/walk.json", "loop": true,
//                "speed": 1, "speedParameter": "MoveSpeed"},
//               {"name": "Shoot", "clip": "animation/shoot.json"}],
//    "transitions": [
//      {"from": "Idle", "to": "Walk", "duration": 0.15,
//       "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}]},
//      {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
//      {"from": "Shoot", "to": "Idle", "exitTime": 1, "duration": 0.1}]}
//
// Parameter types: Float, Int, Bool, Trigger; "default" is read as the type says (a trigger has
// none). Condition modes: If / IfNot (bool; a trigger takes If only), Greater / Less (float, int),
// Equals / NotEqual (int). A transition's "from" is a state or "Any" (from every state, tried
// before the state's own), "exitTime" the source state's normalised time it waits for (none when
// absent), "duration" the cross-fade in seconds, "offset" the normalised time the destination
// starts at, "canTransitionToSelf" (default true) whether a transition from any state also
// restarts its destination while that plays (false for ones held by a bool). A transition needs
// conditions, an exit time, or both. "defaultState" is the first state when absent.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
std::span<const std::string_view> enumNames(AnimatorParameterType);
std::string_view parameterTypeName(AnimatorParameterType type);

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
std::span<const std::string_view> enumNames(AnimatorConditionMode);

// The hash parameters and states are also known by (32-bit FNV-1a of the name).
int animatorHash(std::string_view name);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;  // set when loaded

    void visitFields(FieldVisitor& v);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // set when loaded

    void visitFields(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;  // may be empty: the state animates nothing
    float speed = 1;
    bool loop = false;
    std::string speedParameter;  // a float parameter multiplying the speed; none when empty
    int speedParameterIndex = -1;
    int nameHash = 0;
    std::vector<int> transitions;  // indices of the transitions leaving this state, in order

    // Seconds one pass through the state takes at speed 1 (a state without a clip lasts 1 s).
    float length() const;

    void visitFields(FieldVisitor& v);
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;              // normalised; negative: none
    float duration = 0;               // seconds
    float offset = 0;                 // normalised start time of the destination
    bool canTransitionToSelf = true;  // from any state: also restarts the destination itself
    int fromIndex = -1;               // -1: any state
    int toIndex = -1;

    bool hasExitTime() const { return exitTime >= 0; }
    void visitFields(FieldVisitor& v);
};

class AnimatorController {
public:
    std::span<const AnimatorParameter> parameters() const { return parameters_; }
    std::span<const AnimatorState> states() const { return states_; }
    std::span<const AnimatorTransition> transitions() const { return transitions_; }
    // Transitions from any state, in order.
    std::span<const int> anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultStateIndex_; }

    int findParameter(std::string_view name) const;
    int findParameter(int nameHash) const;
    int findState(std::string_view name) const;

    // Checks names and modes and links them by index: false and the fault when they do not fit.
    // Loading does this itself.
    bool link(std::string& error);

    void visitFields(FieldVisitor& v);

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::vector<int> anyState_;
    int defaultStateIndex_ = -1;
};

}  // namespace engine
