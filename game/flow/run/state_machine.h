#pragma once
// A small finite-state machine driven by game time. A state carries enter, update and leave
// callbacks and an optional automatic transition after a maximum duration.
#include <functional>

#include "engine/core/time.h"

namespace game {

template <class T>
class StateBase {
public:
    std::function<void()> startAction;
    std::function<void()> updateAction;
    std::function<void()> leaveAction;

    float MaxDuration() const { return maxDuration_; }
    T* NextState() const { return nextState_; }
    // After `duration` seconds of game time in this state the machine moves to `nextState`
    // (none: no automatic transition).
    void SetAutoTransition(T* nextState, float duration) {
        maxDuration_ = duration;
        nextState_ = nextState;
    }

    void Enter() {
        if (startAction) startAction();
    }
    void Update() {
        if (updateAction) updateAction();
    }
    void Leave() {
        if (leaveAction) leaveAction();
    }

private:
    float maxDuration_ = 0;
    T* nextState_ = nullptr;
};

template <class StateType>
class FiniteStateMachine {
public:
    // Reads game time from `time` (none: time stands at 0).
    explicit FiniteStateMachine(const engine::Time* time = nullptr) : time_(time) {}
    void setTime(const engine::Time* time) { time_ = time; }

    StateType* CurrentState() const { return currentState_; }

    // Leaves the current state and enters `state`, also when it is the current one (its timer
    // restarts). None is ignored.
    void SetState(StateType* state) {
        if (!state) return;
        if (currentState_) currentState_->Leave();
        currentStateStartTime_ = now();
        currentState_ = state;
        state->Enter();
    }

    // One tick: the current state's update, then the automatic transition of whichever state
    // is current after it.
    void Update() {
        if (!currentState_) return;
        currentState_->Update();
        StateType* state = currentState_;
        if (state->NextState() && GetCurrentStateDuration() >= state->MaxDuration())
            SetState(state->NextState());
    }

    float GetCurrentStateDuration() const { return now() - currentStateStartTime_; }

private:
    float now() const { return time_ ? time_->time : 0.0f; }

    const engine::Time* time_;
    StateType* currentState_ = nullptr;
    float currentStateStartTime_ = 0;
};

}  // namespace game
