// The animator's parameters: setting and reading them by name or hash, and the warnings for
// names the controller does not have.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Reads through controller, whereas the lookups below use controller_ after ensureController. The
// span points into the controller's own storage and must not outlive it.
std::span<const AnimatorParameter> Animator::parameters() const {
    return hasController() ? controller->parameters() : std::span<const AnimatorParameter>();
}

// The name alone is the key, so a name is reported once whatever the problem: after a warning that
// "Speed" is missing, a later type mismatch on "Speed" stays silent. This keeps calls made every
// frame from flooding the log.
void Animator::warnOnce(std::string_view name, std::string_view problem) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    log::warning("Animator of '" + gameObject().path() + "' " + std::string(problem), this);
}

// Common gate for the accessors below: it returns an index only when the parameter exists and its
// type suits the access, and otherwise warns and returns -1. The index is used on values_ without
// a further check, so values_ must hold one entry per controller parameter, in the same order.
int Animator::parameterIndex(std::string_view name, AnimatorParameterType type,
                             Access access) const {
    // The state kept for the controller follows a controller set since the last call.
    if (!const_cast<Animator*>(this)->ensureController()) {
        warnOnce(name, "has no controller: no parameter '" + std::string(name) + "'");
        return -1;
    }
    const int index = controller_->findParameter(name);
    if (index < 0) {
        warnOnce(name, "has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters()[index].type;
    // A trigger reads like a bool.
    const bool readsAsBool = access == Access::Read && type == AnimatorParameterType::Bool &&
                             actual == AnimatorParameterType::Trigger;
    if (actual != type && !readsAsBool) {
        warnOnce(name, "has parameter '" + std::string(name) + "' as a " +
                           std::string(parameterTypeName(actual)) + ", not a " +
                           std::string(parameterTypeName(type)));
        return -1;
    }
    return index;
}

// Finds the parameter by hash, then hands its name to the overload above, so both forms share the
// type rules and a mismatch is warned about once for both. An unknown hash is remembered as "#"
// plus the number, having no name to go by.
int Animator::parameterIndex(int id, AnimatorParameterType type, Access access) const {
    const int index =
        const_cast<Animator*>(this)->ensureController() ? controller_->findParameter(id) : -1;
    if (index < 0) {
        const std::string name = "#" + std::to_string(id);
        warnOnce(name, "has no parameter with hash " + std::to_string(id));
        return -1;
    }
    return parameterIndex(controller_->parameters()[index].name, type, access);
}

// As in the other setters, a failed lookup has already warned, and the call then changes nothing.
void Animator::SetBool(std::string_view name, bool value) {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, Access::Write);
    if (i >= 0) values_[i].b = value;
}
// There is no conversion between number types: setting an Int parameter through SetFloat is a
// mismatch and is dropped.
void Animator::SetFloat(std::string_view name, float value) {
    const int i = parameterIndex(name, AnimatorParameterType::Float, Access::Write);
    if (i >= 0) values_[i].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    const int i = parameterIndex(name, AnimatorParameterType::Int, Access::Write);
    if (i >= 0) values_[i].i = value;
}
// A trigger is kept in the same b member as a bool, which is what lets GetBool read it.
void Animator::SetTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger, Access::Write);
    if (i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger, Access::Write);
    if (i >= 0) values_[i].b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Bool, Access::Read);
    return i >= 0 && values_[i].b;
}
// Returns 0 when the lookup fails, which a caller cannot tell from a stored 0.
float Animator::GetFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Float, Access::Read);
    return i >= 0 ? values_[i].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Int, Access::Read);
    return i >= 0 ? values_[i].i : 0;
}
// Stricter than GetBool: asking for a Bool parameter here warns and gives false, since the
// leniency goes one way only.
bool Animator::GetTrigger(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParameterType::Trigger, Access::Read);
    return i >= 0 && values_[i].b;
}

// The id is the value animatorHash gives for the name. These overloads mirror the ones above, and
// each call still ends in a lookup by name, so an id saves no searching.
void Animator::SetBool(int id, bool value) {
    const int i = parameterIndex(id, AnimatorParameterType::Bool, Access::Write);
    if (i >= 0) values_[i].b = value;
}
void Animator::SetFloat(int id, float value) {
    const int i = parameterIndex(id, AnimatorParameterType::Float, Access::Write);
    if (i >= 0) values_[i].f = value;
}
void Animator::SetInteger(int id, int value) {
    const int i = parameterIndex(id, AnimatorParameterType::Int, Access::Write);
    if (i >= 0) values_[i].i = value;
}
void Animator::SetTrigger(int id) {
    const int i = parameterIndex(id, AnimatorParameterType::Trigger, Access::Write);
    if (i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(int id) {
    const int i = parameterIndex(id, AnimatorParameterType::Trigger, Access::Write);
    if (i >= 0) values_[i].b = false;
}
// Reads a trigger as well, because the id is resolved to a name and then checked by the same
// Access::Read rule.
bool Animator::GetBool(int id) const {
    const int i = parameterIndex(id, AnimatorParameterType::Bool, Access::Read);
    return i >= 0 && values_[i].b;
}
float Animator::GetFloat(int id) const {
    const int i = parameterIndex(id, AnimatorParameterType::Float, Access::Read);
    return i >= 0 ? values_[i].f : 0.0f;
}
int Animator::GetInteger(int id) const {
    const int i = parameterIndex(id, AnimatorParameterType::Int, Access::Read);
    return i >= 0 ? values_[i].i : 0;
}

}  // namespace engine
