// Transitions: conditions, exit times, transitions from any state, cross-fades, time modes and
// where the animation step sits in the frame.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/engine/animation/animation_world.h"

namespace animation_test {
namespace {

using engine::Animator;

// ---- conditions

struct ConditionCase {
    const char* conditions;
    // Runs once the animator is set up and before the first frame; an empty one leaves the
    // parameters at their defaults.
    void (*set)(Animator&);
    bool fires;
};

class Conditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, FireTheTransitionExactlyWhenAllHold) {
    const ConditionCase& c = GetParam();
    AnimationWorld world;
    // The transition has no exit time, so the conditions alone decide; B has no way out, so a
    // transition taken in the first frame is still visible after the second.
    world.write("c.json", std::string(R"({
      "parameters": [{"name": "f", "type": "Float"}, {"name": "i", "type": "Int"},
                     {"name": "b", "type": "Bool"}, {"name": "t", "type": "Trigger"}],
      "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": )") +
                              c.conditions + "}]}");
    Animator& animator = world.addAnimator(world.scene.createObject("o"), "c.json");
    c.set(animator);
    world.frames(2);
    EXPECT_EQ(animator.currentState().name, c.fires ? "B" : "A") << c.conditions;
}

// Greater and Less are strict: 1 is not greater than 1. Rows with an empty setter rely on the zero
// default: 0 is not below -1, 0 does not differ from 0, and an unset bool passes IfNot. The last
// two rows differ only in b, which shows that a set trigger is not enough by itself.
const ConditionCase kConditionCases[] = {
    {R"([{"parameter": "f", "mode": "Greater", "threshold": 1}])",
     [](Animator& a) { a.SetFloat("f", 1.5f); }, true},
    {R"([{"parameter": "f", "mode": "Greater", "threshold": 1}])",
     [](Animator& a) { a.SetFloat("f", 1); }, false},
    {R"([{"parameter": "f", "mode": "Less", "threshold": 1}])",
     [](Animator& a) { a.SetFloat("f", 0.5f); }, true},
    {R"([{"parameter": "f", "mode": "Less", "threshold": -1}])", [](Animator&) {}, false},
    {R"([{"parameter": "i", "mode": "Equals", "threshold": 3}])",
     [](Animator& a) { a.SetInteger("i", 3); }, true},
    {R"([{"parameter": "i", "mode": "Equals", "threshold": 3}])",
     [](Animator& a) { a.SetInteger("i", 2); }, false},
    {R"([{"parameter": "i", "mode": "NotEqual", "threshold": 3}])",
     [](Animator& a) { a.SetInteger("i", 2); }, true},
    {R"([{"parameter": "i", "mode": "NotEqual", "threshold": 0}])", [](Animator&) {}, false},
    {R"([{"parameter": "i", "mode": "Greater", "threshold": 2}])",
     [](Animator& a) { a.SetInteger("i", 3); }, true},
    {R"([{"parameter": "b", "mode": "If"}])", [](Animator& a) { a.SetBool("b", true); }, true},
    {R"([{"parameter": "b", "mode": "If"}])", [](Animator&) {}, false},
    {R"([{"parameter": "b", "mode": "IfNot"}])", [](Animator&) {}, true},
    {R"([{"parameter": "t", "mode": "If"}])", [](Animator& a) { a.SetTrigger("t"); }, true},
    {R"([{"parameter": "t", "mode": "If"}])", [](Animator&) {}, false},
    // All conditions must hold.
    {R"([{"parameter": "t", "mode": "If"}, {"parameter": "b", "mode": "If"}])",
     [](Animator& a) { a.SetTrigger("t"); }, false},
    {R"([{"parameter": "t", "mode": "If"}, {"parameter": "b", "mode": "If"}])",
     [](Animator& a) {
         a.SetTrigger("t");
         a.SetBool("b", true);
     },
     true},
};
INSTANTIATE_TEST_SUITE_P(Modes, Conditions, testing::ValuesIn(kConditionCases));

// ---- exit times

struct ExitCase {
    const char* name;
    bool loop;
    // In lengths of the state, and may be above 1: 1.51 lies in the second pass.
    float exitTime;
    int readyAtFrame;  // the bool condition becomes true before this frame; 0: no condition
    int firesAt;       // -1: never within 300 frames
};

class ExitTimes : public testing::TestWithParam<ExitCase> {};

// Times turn into frames like this: 0.51 * 60 = 30.6 gives frame 31, 1.51 * 60 = 90.6 gives 91. An
// exit time below 1 comes round in each pass, so 0.26, missed in frame 16 because Ready is set at
// 40, fires at 1.26, which is 75.6, in frame 76. One above 1 is passed a single time: 1.01 goes by
// in frame 61, Ready comes at 100, and nothing fires.
TEST_P(ExitTimes, FireOnTheFrameTheNormalisedTimePassesThem) {
    const ExitCase& c = GetParam();
    AnimationWorld world;
    // Starts with its own comma because it follows the exitTime number; without a ready frame
    // nothing is added.
    const std::string conditions =
        c.readyAtFrame ? R"(, "conditions": [{"parameter": "Ready", "mode": "If"}])" : "";
    world.write("c.json", R"({"parameters": [{"name": "Ready", "type": "Bool"}],
      "states": [{"name": "A", "loop": )" +
                              std::string(c.loop ? "true" : "false") +
                              R"(}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": )" +
                              std::to_string(c.exitTime) + conditions + "}]}");
    Animator& animator = world.addAnimator(world.scene.createObject("o"), "c.json");
    int fired = -1;
    for (int frame = 1; frame <= 300 && fired < 0; ++frame) {
        if (frame == c.readyAtFrame) animator.SetBool("Ready", true);
        world.frames(1);
        if (animator.currentState().name == "B") fired = frame;
    }
    EXPECT_EQ(fired, c.firesAt) << c.name;
}

// A state without a clip lasts one second: 60 frames.
const ExitCase kExitCases[] = {
    {"once, without conditions", false, 0.51f, 0, 31},
    {"late in the state", false, 1.51f, 0, 91},
    {"conditions true in time", false, 0.51f, 20, 31},
    {"missed in a state that does not loop", false, 1.01f, 100, -1},
    {"missed, then the next loop", true, 0.26f, 40, 76},
    {"missed by a state that does not loop but keeps counting", false, 0.26f, 40, 76},
};
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimes, testing::ValuesIn(kExitCases));

// ---- any state and cross-fades

constexpr const char* kFighter = R"({
  "parameters": [{"name": "Hit", "type": "Trigger"}, {"name": "Dead", "type": "Bool"},
                 {"name": "Go", "type": "Trigger"}, {"name": "Back", "type": "Trigger"}],
  "states": [{"name": "A", "clip": "a.json", "loop": true},
             {"name": "B", "clip": "b.json", "loop": true},
             {"name": "Flinch", "loop": true}, {"name": "Dying", "loop": true}],
  "transitions": [
    {"from": "A", "to": "B", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]},
    {"from": "B", "to": "A", "conditions": [{"parameter": "Back", "mode": "If"}]},
    {"from": "A", "to": "B", "conditions": [{"parameter": "Hit", "mode": "If"}]},
    {"from": "Any", "to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "If"}]},
    {"from": "Any", "to": "Dying", "canTransitionToSelf": false,
     "conditions": [{"parameter": "Dead", "mode": "If"}]}]})";

// A holds the tint at 0 and B at 10, so intensity / 10 is the weight of B in a fade. SetUp runs
// one frame, so a test starts with A already playing. Flinch and Dying have no clip and last one
// second, which makes their normalised time equal to seconds.
struct Fighter : testing::Test {
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Fighter");
    Tint& tint = root.addComponent<Tint>();
    Animator* animator = nullptr;

    void SetUp() override {
        world.write("a.json", constantClip("Tint.intensity", 0));
        world.write("b.json", constantClip("Tint.intensity", 10));
        world.write("fighter.json", kFighter);
        animator = &world.addAnimator(root, "fighter.json");
        world.frames(1);
    }
    std::string_view state() const { return animator->currentState().name; }
};

TEST_F(Fighter, TransitionsFromAnyStateComeFirstAndTakeTheTrigger) {
    // In the controller A's own Hit transition stands before the one from Any, so the place in the
    // list is not what decides here.
    animator->SetTrigger("Hit");
    world.frames(1);
    EXPECT_EQ(state(), "Flinch");  // not B, which A's own transition on Hit leads to
    EXPECT_FALSE(animator->GetTrigger("Hit"));
    world.frames(1);
    EXPECT_EQ(state(), "Flinch");
}

TEST_F(Fighter, AnyStateRestartsItsDestinationOnlyWhenAllowed) {
    // Hit may restart Flinch: each trigger starts it over.
    animator->SetTrigger("Hit");
    world.frames(30);
    // The first of the 30 frames takes the transition and leaves Flinch at 0; the other 29 advance
    // it.
    EXPECT_NEAR(animator->currentState().normalizedTime, 29 * kFrame, 1e-4);
    animator->SetTrigger("Hit");
    world.frames(1);
    EXPECT_EQ(state(), "Flinch");
    EXPECT_NEAR(animator->currentState().normalizedTime, 0, 1e-6);

    // Dead holds, but Dying is not restarted by it while it plays.
    animator->SetBool("Dead", true);
    // One frame enters Dying and 30 advance it. Were it allowed to go to itself, Dead would start
    // it over in frame after frame and the time would stay near 0.
    world.frames(31);
    EXPECT_EQ(state(), "Dying");
    EXPECT_NEAR(animator->currentState().normalizedTime, 30 * kFrame, 1e-4);
}

TEST_F(Fighter, ACrossFadeBlendsTheStatesByElapsedTime) {
    animator->SetTrigger("Go");
    world.frames(1);  // the fade starts: all A still
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(state(), "A");
    EXPECT_EQ(animator->nextState().name, "B");
    EXPECT_FLOAT_EQ(tint.intensity, 0);
    for (int k = 1; k < 30; ++k) {
        world.frames(1);
        // The 0.5 s fade takes 30 frames, so frame k has weight k / 30: at k = 15 half of B, an
        // intensity of 5.
        const float w = k * kFrame / 0.5f;
        ASSERT_NEAR(animator->transitionProgress(), w, 1e-4) << k;
        ASSERT_NEAR(tint.intensity, 10 * w, 1e-3) << k;
    }
    world.frames(1);  // 0.5 s: the fade ends on B
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(state(), "B");
    EXPECT_TRUE(animator->nextState().name.empty());
    EXPECT_FLOAT_EQ(tint.intensity, 10);
    // Both states ran during the fade: B is half a second in.
    EXPECT_NEAR(animator->currentState().normalizedTime, 30 * kFrame, 1e-4);
}

TEST_F(Fighter, ATriggerSetDuringAFadeWaitsForItsEnd) {
    animator->SetTrigger("Go");
    // One frame starts the fade and one advances it; 28 more leave it at 29 of 30, the last frame
    // before its end.
    world.frames(2);
    animator->SetTrigger("Back");
    world.frames(28);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_TRUE(animator->GetTrigger("Back"));
    world.frames(1);  // the fade ends on B
    EXPECT_EQ(state(), "B");
    world.frames(1);  // and B leaves at once, without a fade
    EXPECT_EQ(state(), "A");
    EXPECT_FLOAT_EQ(tint.intensity, 0);
}

TEST_F(Fighter, CodeCanJumpOrFadeToAState) {
    EXPECT_TRUE(animator->play("B", 0.25f));
    EXPECT_EQ(state(), "B");
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.25f);
    world.frames(1);
    EXPECT_FLOAT_EQ(tint.intensity, 10);
    // Unlike a fade started by a trigger, this one begins at the call, so the first frame already
    // adds to it: after 8 of 15 frames 7/15 of B is left, about 4.67.
    EXPECT_TRUE(animator->crossFade("A", 0.25f));
    world.frames(8);  // 8/15 of the fade
    EXPECT_NEAR(tint.intensity, 10 * (1 - 8 * kFrame / 0.25f), 1e-3);
    EXPECT_FALSE(animator->play("Nowhere"));
    EXPECT_FALSE(animator->crossFade("Nowhere", 1));
}

// ---- time

TEST(AnimatorTime, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    AnimationWorld world;
    world.write("c.json", R"({"states": [{"name": "Idle", "loop": true}]})");
    Animator& game = world.addAnimator(world.scene.createObject("Game"), "c.json");
    Animator& menu = world.addAnimator(world.scene.createObject("Menu"), "c.json");
    menu.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // 15 frames are 0.25 s of unscaled time, doubled to 0.5 of the one-second state.
    menu.speed = 2;
    world.scene.time().timeScale = 0;
    world.frames(15);
    EXPECT_FLOAT_EQ(game.currentState().normalizedTime, 0);
    EXPECT_NEAR(menu.currentState().normalizedTime, 0.5f, 1e-5);
}

TEST(AnimatorTime, AStateCanRunAtTheSpeedOfAFloatParameter) {
    AnimationWorld world;
    // The state's own speed and the parameter are multiplied: 0.1 s * 2 * 1 = 0.2, then 0.2 s * 2
    // * 0.25 = 0.1. The change works from the next frame on and keeps the time already played.
    world.write("c.json", R"({"parameters": [{"name": "MoveSpeed", "type": "Float", "default": 1}],
      "states": [{"name": "Walk", "loop": true, "speed": 2, "speedParameter": "MoveSpeed"}]})");
    Animator& walker = world.addAnimator(world.scene.createObject("Walker"), "c.json");
    world.frames(6);
    walker.SetFloat("MoveSpeed", 0.25f);
    world.frames(12);
    // 0.1 s at twice the speed, then 0.2 s at half of it.
    EXPECT_NEAR(walker.currentState().normalizedTime, 0.2f + 0.1f, 1e-5);
}

// Sets a trigger in update and notes the animated value in update and lateUpdate.
struct Driver : engine::Component {
    Animator* animator = nullptr;
    Tint* tint = nullptr;
    int fireAt = 0;
    // Neither clip gives -1, so it cannot be mistaken for an animated value.
    float inUpdate = -1;
    float inLateUpdate = -1;
    void update() override {
        // Read before the trigger is set, so it is the value left by the previous frame's
        // animation step.
        inUpdate = tint->intensity;
        if (time().frameCount == fireAt) animator->SetTrigger("Back");
    }
    void lateUpdate() override { inLateUpdate = tint->intensity; }
};

TEST_F(Fighter, AnimatorsPlayBetweenUpdateAndLateUpdate) {
    animator->play("B");
    Driver& driver = root.addComponent<Driver>();
    // Both pointers have to be set before the next frame, as update reads through tint at once.
    driver.animator = animator;
    driver.tint = &tint;
    world.frames(2);
    driver.fireAt = world.scene.time().frameCount + 1;
    world.frames(1);  // Back set in update: A's pose is there for lateUpdate
    EXPECT_EQ(driver.inUpdate, 10);
    // The way from B to A has no fade, so A's 0 is there in full within the same frame that set
    // the trigger.
    EXPECT_EQ(driver.inLateUpdate, 0);
    EXPECT_EQ(state(), "A");
}

}  // namespace
}  // namespace animation_test
