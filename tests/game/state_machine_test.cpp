// The run's state machine: enter, update and leave order, re-entry, timing of automatic
// transitions on game time, and changes made from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/flow/run/game_state_type.h"

namespace {

struct State : game::StateBase<State> {};

// The three states write to one shared log, so a test checks the order of calls by comparing a
// single list. The machine holds the address of time, and most tests move the clock by assigning
// time.time rather than by running frames.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [state, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
            std::string n = name;
            state->startAction = [this, n] { log.push_back("enter " + n); };
            state->updateAction = [this, n] { log.push_back("update " + n); };
            state->leaveAction = [this, n] { log.push_back("leave " + n); };
        }
    }
    engine::Time time;
    game::FiniteStateMachine<State> machine{&time};
    State a, b, c;
    std::vector<std::string> log;
};

TEST_F(StateMachineTest, NothingHappensBeforeTheFirstStateAndNoneIsIgnored) {
    machine.Update();
    EXPECT_TRUE(log.empty());
    time.time = 3;
    machine.SetState(&a);
    time.time = 4;
    // Entering at 3 and asking at 4 gives 1. Had the null request restarted the timer, the result
    // would be 0; had it left the state, the log would also hold "leave a".
    machine.SetState(nullptr);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"enter a"});
}

TEST_F(StateMachineTest, SettingTheCurrentStateAgainLeavesEntersAndRestartsItsTimer) {
    machine.SetState(&a);
    time.time = 2;
    machine.SetState(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter a"}));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 0.0f);
}

TEST_F(StateMachineTest, AutomaticTransitionFiresAtTheDurationOnGameTime) {
    a.SetAutoTransition(&b, 2);
    engine::Scene scene;
    game::FiniteStateMachine<State> onScene(&scene.time());
    onScene.SetState(&a);
    // A step of 0.25 has an exact binary form, so the eighth one lands on 2 without rounding. With
    // 0.1 the sum could fall just short of the boundary.
    for (int i = 0; i < 7; ++i) {  // 1.75 s
        scene.frame(0.25f);
        onScene.Update();
    }
    EXPECT_EQ(onScene.CurrentState(), &a);
    scene.frame(0.25f);  // exactly 2 s: "at least" the duration
    onScene.Update();
    EXPECT_EQ(onScene.CurrentState(), &b);

    onScene.SetState(&a);
    scene.time().timeScale = 0;  // game time stands still
    for (int i = 0; i < 50; ++i) {
        scene.frame(0.25f);
        onScene.Update();
    }
    EXPECT_EQ(onScene.CurrentState(), &a);
}

TEST_F(StateMachineTest, AZeroDurationFiresOnTheFirstUpdate) {
    a.SetAutoTransition(&b, 0);
    machine.SetState(&a);
    // The clock has not moved, so the elapsed time of 0 already meets a duration of 0. The state's
    // update still runs once before the transition is checked.
    machine.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "update a", "leave a", "enter b"}));
}

TEST_F(StateMachineTest, AnUpdateThatSwitchesStatesHandsTheTransitionCheckToTheNewState) {
    a.SetAutoTransition(&c, 0);
    a.updateAction = [this] { machine.SetState(&b); };
    // Just entered, b has an elapsed time of 0, short of 1, so the machine stays in b. The log has
    // no "update b": a state entered during an update is not itself updated in that pass.
    b.SetAutoTransition(&c, 1);
    machine.SetState(&a);
    log.clear();
    machine.Update();
    EXPECT_EQ(machine.CurrentState(), &b);  // a's own transition is not examined
    EXPECT_EQ(log, (std::vector<std::string>{"leave a", "enter b"}));

    b.SetAutoTransition(&c, 0);
    b.updateAction = [this] { machine.SetState(&a); };
    a.updateAction = nullptr;
    a.SetAutoTransition(&c, -1);
    machine.Update();  // b switches to a, whose transition fires at duration 0
    EXPECT_EQ(machine.CurrentState(), &c);
}

TEST_F(StateMachineTest, AChangeFromAnEnterCallbackWins) {
    a.startAction = [this] {
        log.push_back("enter a");
        // The nested call completes inside the outer one, so the outer call must not make a
        // current again once its callback returns.
        machine.SetState(&b);
    };
    time.time = 1;
    machine.SetState(&a);
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
}

TEST(GameStateTypeTest, TheInputReceiverIsAskedEachTime) {
    struct Listener : game::IInputsListener {
        void InputDown(engine::Vec3) override {}
        void InputMove(engine::Vec3) override {}
        void InputUp() override {}
        void InputCancel() override {}
    } first, second;
    game::IInputsListener* current = &first;
    game::GameStateType state;
    // The lambda captures current by reference and runs on each query, so reassigning the pointer
    // redirects input; a stored result would keep naming first.
    state.getInputsListenerFunc = [&] { return current; };
    EXPECT_EQ(state.getInputsListenerFunc(), &first);
    current = &second;
    EXPECT_EQ(state.getInputsListenerFunc(), &second);
}

}  // namespace
