/*
 * Reads an animator controller's fields and turns the names in them into indices. The controller's
 * visitFields takes in parameters, states and transitions, then calls link when the visitor is a
 * reader, and a fault found there is thrown as a LoadError. link works in order of dependency:
 * parameters first, because states and conditions look them up, then states, then the transitions
 * that join them. The find functions are plain scans that return -1 for no match, which link turns
 * into a message naming the faulty entry.
 */
#include "engine/animation/animator_controller.h"

#include <cstdint>

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"

namespace engine {

// Fields naming controllers and clips load them through the asset cache, from any file.
template class AssetRef<AnimatorController>;
template class AssetRef<AnimationClip>;

namespace {

// Indexed by the enum's value in parameterTypeName, so the order must match AnimatorParameterType.
// The same holds for kConditionModes, which link indexes with the condition's mode.
constexpr std::string_view kParameterTypes[] = {"Float", "Int", "Bool", "Trigger"};
constexpr std::string_view kConditionModes[] = {"If",   "IfNot",  "Greater",
                                                "Less", "Equals", "NotEqual"};

// Decides which condition modes a parameter type allows. Floats get no Equals or NotEqual, and a
// trigger cannot be tested for being unset.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (type) {
        case T::Bool:
            return mode == M::If || mode == M::IfNot;
        case T::Trigger:
            return mode == M::If;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals ||
                   mode == M::NotEqual;
    }
    return false;
}

// Builds the path used in error messages: "states" and 2 give "states[2]", counted from zero as in
// the JSON array.
std::string indexed(std::string_view list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

}  // namespace

std::span<const std::string_view> enumNames(AnimatorParameterType) {
    return kParameterTypes;
}

std::string_view parameterTypeName(AnimatorParameterType type) {
    return kParameterTypes[static_cast<int>(type)];
}

std::span<const std::string_view> enumNames(AnimatorConditionMode) {
    return kConditionModes;
}

// The result is the unsigned hash reinterpreted as int, so ids may be negative: an empty name
// gives 2166136261, which comes out as -2128831035.
int animatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Goes through unsigned char so that bytes above 127 hash alike whether or not char is
        // signed on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void AnimatorParameter::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "type", type);
    // Read after the type, so the default is read as that type.
    switch (type) {
        case AnimatorParameterType::Float:
            visit(v, "default", defaultFloat);
            break;
        case AnimatorParameterType::Int:
            visit(v, "default", defaultInt);
            break;
        case AnimatorParameterType::Bool:
            visit(v, "default", defaultBool);
            break;
        case AnimatorParameterType::Trigger:
            break;
    }
}

void AnimatorCondition::visitFields(FieldVisitor& v) {
    visit(v, "parameter", parameter);
    visit(v, "mode", mode);
    visit(v, "threshold", threshold);
}

// Always above zero, also for a clip of length 0, so the result can be used as a divisor.
float AnimatorState::length() const {
    return clip && clip->length() > 0 ? clip->length() : 1.0f;
}

void AnimatorState::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "clip", clip);
    visit(v, "speed", speed);
    visit(v, "loop", loop);
    visit(v, "speedParameter", speedParameter);
}

void AnimatorTransition::visitFields(FieldVisitor& v) {
    visit(v, "from", from);
    visit(v, "to", to);
    visit(v, "conditions", conditions);
    visit(v, "exitTime", exitTime);
    visit(v, "duration", duration);
    visit(v, "offset", offset);
    visit(v, "canTransitionToSelf", canTransitionToSelf);
}

// Compares the hash first as a cheap filter and then the name, so two names with the same hash are
// still told apart. It relies on nameHash, which link sets.
int AnimatorController::findParameter(std::string_view name) const {
    const int hash = animatorHash(name);
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == hash && parameters_[i].name == name) return int(i);
    return -1;
}

// Only the hash is known here, so if two names shared one, the earlier parameter would be
// returned.
int AnimatorController::findParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return int(i);
    return -1;
}

// Compares names alone, so link can look up states whose nameHash is not set yet.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Stops at the first fault and leaves the entries before it already linked, so the indices may be
// used only after it returns true. It resets the lists it fills, which lets it run again on the
// same controller.
bool AnimatorController::link(std::string& error) {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        AnimatorParameter& p = parameters_[i];
        // Must be set before the lookup below, which matches on the hash. The lookup returns the
        // first parameter of that name, so for a name at 0 and 2 the entry at 2 gets 0 back and is
        // reported as the duplicate.
        p.nameHash = animatorHash(p.name);
        if (p.name.empty() || findParameter(p.name) != int(i)) {
            error = indexed("parameters", i) +
                    ".name: " + (p.name.empty() ? "empty" : "'" + p.name + "' is given twice");
            return false;
        }
    }
    if (states_.empty()) {
        error = "states: a controller needs at least one state";
        return false;
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimatorState& s = states_[i];
        s.nameHash = animatorHash(s.name);
        s.transitions.clear();
        const std::string where = indexed("states", i);
        // "Any" is kept out of the state names because a transition's from could not otherwise
        // tell the state from the wildcard. It also means a transition to "Any" fails as an
        // unknown state.
        if (s.name.empty() || s.name == AnimatorTransition::kAnyState ||
            findState(s.name) != int(i)) {
            error = where + ".name: " +
                    (s.name.empty() ? "empty"
                                    : "'" + s.name + "' is " +
                                          (s.name == AnimatorTransition::kAnyState
                                               ? "reserved for transitions from any state"
                                               : "given twice"));
            return false;
        }
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = findParameter(s.speedParameter);
            if (s.speedParameterIndex < 0 ||
                parameters_[s.speedParameterIndex].type != AnimatorParameterType::Float) {
                error = where + ".speedParameter: no float parameter '" + s.speedParameter + "'";
                return false;
            }
        }
    }
    // Index 0 exists because an empty state list was turned away above.
    defaultStateIndex_ = defaultState_.empty() ? 0 : findState(defaultState_);
    if (defaultStateIndex_ < 0) {
        error = "defaultState: no state '" + defaultState_ + "'";
        return false;
    }
    anyState_.clear();
    for (size_t i = 0; i < transitions_.size(); ++i) {
        AnimatorTransition& t = transitions_[i];
        const std::string where = indexed("transitions", i);
        const bool fromAny = t.from == AnimatorTransition::kAnyState;
        // For a transition from any state -1 is the valid value, so the check below looks at
        // fromAny before treating it as a missing state.
        t.fromIndex = fromAny ? -1 : findState(t.from);
        t.toIndex = findState(t.to);
        if (!fromAny && t.fromIndex < 0) {
            error = where + ".from: no state '" + t.from + "'";
            return false;
        }
        if (t.toIndex < 0) {
            error = where + ".to: no state '" + t.to + "'";
            return false;
        }
        // Without either, nothing would say when the transition is to be taken.
        if (t.conditions.empty() && !t.hasExitTime()) {
            error = where + ": a transition needs conditions or an exit time";
            return false;
        }
        // Written as a negated comparison so that NaN is rejected along with negative durations.
        if (!(t.duration >= 0)) {
            error = where + ".duration: must not be negative";
            return false;
        }
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            AnimatorCondition& c = t.conditions[k];
            const std::string at = where + "." + indexed("conditions", k);
            c.parameterIndex = findParameter(c.parameter);
            if (c.parameterIndex < 0) {
                error = at + ".parameter: no parameter '" + c.parameter + "'";
                return false;
            }
            const AnimatorParameterType type = parameters_[c.parameterIndex].type;
            // Needs the parameter resolved first, since the type decides: Equals on the Float
            // "MoveSpeed" is refused, while on an Int it passes.
            if (!modeFits(c.mode, type)) {
                error = at + ".mode: " + std::string(kConditionModes[int(c.mode)]) +
                        " does not apply to the " + std::string(parameterTypeName(type)) + " '" +
                        c.parameter + "'";
                return false;
            }
        }
        (fromAny ? anyState_ : states_[t.fromIndex].transitions).push_back(int(i));
    }
    return true;
}

void AnimatorController::visitFields(FieldVisitor& v) {
    visit(v, "parameters", parameters_);
    visit(v, "defaultState", defaultState_);
    visit(v, "states", states_);
    visit(v, "transitions", transitions_);
    // A reader skips what is not loaded: what it read is checked and linked.
    if (skips(v, kFieldNoLoad)) {
        std::string error;
        if (!link(error)) throw LoadError{error};
    }
}

}  // namespace engine
