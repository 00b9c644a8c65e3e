// The animator's state machine: states, time, transitions and cross-fades.
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// In the order of AnimatorUpdateMode's values.
constexpr std::string_view kUpdateModes[] = {"Normal", "UnscaledTime"};

}  // namespace

std::span<const std::string_view> enumNames(AnimatorUpdateMode) {
    return kUpdateModes;
}

// Leaves the system's list, which holds plain pointers, before the memory goes.
Animator::~Animator() {
    if (system_) system_->remove(*this);
}

void Animator::visitFields(FieldVisitor& v) {
    visit(v, "controller", controller);
    visit(v, "updateMode", updateMode);
    visit(v, "speed", speed);
}

void Animator::onEnable() {
    if (!system_) {
        if (AnimationSystem* s = scene().service<AnimationSystem>()) {
            s->add(*this);
        } else if (!warnedNoSystem_) {
            warnedNoSystem_ = true;
            log::warning("Animator of '" + gameObject().path() +
                             "' does not play: the scene has no animation system",
                         this);
        }
    }
    // ensureController resets by itself only when the controller changed; this call also restarts
    // an animator enabled again with the same one.
    if (ensureController()) resetToDefaults();
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
}

// Brings the runtime state in line with the public controller field, which may be reassigned at
// any time. On a change values_ must be resized before resetToDefaults, which writes it by index.
// Returns false when there is no controller.
bool Animator::ensureController() {
    const AnimatorController* c = controller.get();
    if (c != controller_.get()) {
        controller_ = controller.shared();
        values_.assign(c ? c->parameters().size() : 0, Value{});
        resetToDefaults();
    }
    return c != nullptr;
}

void Animator::resetToDefaults() {
    next_ = {};
    fadeTime_ = fadeDuration_ = 0;
    if (!controller_) {
        current_ = {};
        return;
    }
    const auto params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        values_[i] = {params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
    enter(current_, controller_->defaultState(), 0);
}

// The normalised time is not wrapped: 5 seconds into a 2 second state reads as 2.5.
AnimatorStateInfo Animator::info(const Playing& p) const {
    if (!controller_ || p.state < 0) return {};
    const AnimatorState& s = controller_->states()[p.state];
    return {s.name, s.nameHash, float(p.time / s.length()), s.length(), s.loop};
}

// Takes up a newly assigned controller first, so that the answer does not describe the old one.
AnimatorStateInfo Animator::currentState() const {
    const_cast<Animator*>(this)->ensureController();
    return info(current_);
}

AnimatorStateInfo Animator::nextState() const {
    return info(next_);
}

float Animator::transitionProgress() const {
    return isInTransition() && fadeDuration_ > 0 ? float(fadeTime_ / fadeDuration_) : 0.0f;
}

// Both times begin at the start point, so no time counts as passed yet: 0.5 in a 2 second state
// gives 1 second for each. The fresh flag makes what lies exactly at that point still due.
void Animator::enter(Playing& p, int state, float normalizedTime) {
    const double start = double(normalizedTime) * controller_->states()[state].length();
    p = {state, start, start, true};
}

bool Animator::play(std::string_view state, float normalizedTime) {
    const int index = ensureController() ? controller_->findState(state) : -1;
    if (index < 0) return false;
    next_ = {};
    fadeTime_ = fadeDuration_ = 0;
    enter(current_, index, normalizedTime);
    return true;
}

// A positive duration keeps the current state playing and enters the new one beside it; zero or
// less cuts to it at once. An unknown state changes nothing.
bool Animator::crossFade(std::string_view state, float duration) {
    const int index = ensureController() ? controller_->findState(state) : -1;
    if (index < 0) return false;
    if (isInTransition()) current_ = next_;  // the fade under way ends where it was going
    if (duration <= 0) {
        next_ = {};
        enter(current_, index, 0);
    } else {
        enter(next_, index, 0);
    }
    fadeTime_ = 0;
    fadeDuration_ = duration > 0 ? duration : 0;
    return true;
}

// Time runs on past the state's length without wrapping, which exitTimePassed needs to tell one
// pass from the next.
void Animator::step(Playing& p, double seconds) {
    const AnimatorState& s = controller_->states()[p.state];
    double rate = s.speed;
    if (s.speedParameterIndex >= 0) rate *= values_[s.speedParameterIndex].f;
    p.previous = p.time;
    p.time += seconds * rate;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameterIndex];
        const bool isInt =
            controller_->parameters()[c.parameterIndex].type == AnimatorParameterType::Int;
        const float number = isInt ? float(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v.i == int(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.i != int(std::lround(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// With exit 0.75 and a step from 1.6 to 1.8, the latest exit point is floor(1.05) + 0.75 = 1.75,
// which is after 1.6, so it was passed. The next step, 1.8 to 1.9, finds 1.75 again and does not
// count it twice.
bool Animator::exitTimePassed(const AnimatorTransition& t) const {
    const double length = controller_->states()[current_.state].length();
    const double before = current_.previous / length;
    const double now = current_.time / length;
    const double exit = t.exitTime;
    // Below 1 the exit time comes round with every pass: the latest one not after now counts.
    const double at = exit < 1 ? std::floor(now - exit) + exit : exit;
    // Early in the first pass the latest exit point is negative: at 0.5 with exit 0.75 it is
    // -0.25, so nothing was passed.
    if (at < 0 || at > now) return false;
    // Just after entry the starting point itself counts; later it belonged to the step before.
    return current_.fresh ? at >= before : at > before;
}

// Starts at most one transition, so order decides between several that are ready, with those from
// any state ahead of the state's own.
bool Animator::tryTransitions() {
    const auto all = controller_->transitions();
    for (int index : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = all[index];
        if (t.toIndex == current_.state && !t.canTransitionToSelf) continue;
        if ((t.hasExitTime() && !exitTimePassed(t)) || !conditionsHold(t)) continue;
        start(t);
        return true;
    }
    for (int index : controller_->states()[current_.state].transitions) {
        const AnimatorTransition& t = all[index];
        if ((t.hasExitTime() && !exitTimePassed(t)) || !conditionsHold(t)) continue;
        start(t);
        return true;
    }
    return false;
}

void Animator::start(const AnimatorTransition& t) {
    // Only triggers are cleared, and only those this transition names; bools and other triggers
    // keep their values.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[c.parameterIndex].type == AnimatorParameterType::Trigger)
            values_[c.parameterIndex].b = false;
    if (t.duration > 0) {
        enter(next_, t.toIndex, t.offset);
        fadeTime_ = 0;
        fadeDuration_ = t.duration;
    } else {
        // A cut overwrites current_ at once and leaves next_ empty, which is how advance tells it
        // from a fade.
        enter(current_, t.toIndex, t.offset);
    }
}

void Animator::advance(float deltaTime) {
    if (!ensureController()) return;
    // Binding waits for the first step played with a controller and is repeated when the
    // controller differs from the bound one.
    if (bound_ != controller_.get()) bind();
    const double seconds = double(deltaTime) * speed;
    // What played this step, for its events; copied, since events may restart the animator.
    Playing played[3];
    int count = 0;
    if (isInTransition()) {
        step(current_, seconds);
        step(next_, seconds);
        fadeTime_ += seconds;
        played[count++] = current_;
        played[count++] = next_;
        // Written before the finished fade is folded into current_, so both states are still in
        // place for this pose.
        writePose();
        if (fadeTime_ >= fadeDuration_) {
            current_ = next_;
            next_ = {};
            fadeTime_ = fadeDuration_ = 0;
        }
    } else {
        step(current_, seconds);
        // Copied before tryTransitions, since a cut replaces current_. The state left and the
        // state entered then both get their events.
        played[count++] = current_;
        if (tryTransitions()) played[count++] = isInTransition() ? next_ : current_;
        writePose();
    }
    // Cleared after the copies are taken, which keep their flag for fireEvents, and before events
    // run, since an event that calls play() marks its state fresh for the next step.
    current_.fresh = false;
    next_.fresh = false;
    // Taken before the first event, which may destroy this animator or change its controller. When
    // fireEvents returns false the function leaves without touching a member again.
    const AnimatorController* playedFor = controller_.get();
    const Handle self = handle();
    for (int i = 0; i < count; ++i)
        if (!fireEvents(played[i], playedFor, self)) return;
}

}  // namespace engine
