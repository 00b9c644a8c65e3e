// Animator parameters: defaults, setting and reading, triggers, and names the controller lacks.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/animation/animation_world.h"

namespace animation_test {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::log::Level;

// Drives one animator through its setters and getters, then runs frames to see what the values do
// to its state. The shared controller has one transition, from Idle to Shooting, which needs its
// exit time and both Shoot and Ready, so a test can keep the trigger pending by leaving Ready
// false. MoveSpeed, Lives and IsDead appear in no condition and cannot move the state. Two tests
// at the end build their own world, one for an Animator without a controller and one for a scene
// without an animation system.
constexpr const char* kController = R"({
  "parameters": [{"name": "MoveSpeed", "type": "Float", "default": 1.5},
                 {"name": "Lives", "type": "Int", "default": 3},
                 {"name": "IsDead", "type": "Bool", "default": true},
                 {"name": "Shoot", "type": "Trigger"},
                 {"name": "Ready", "type": "Bool"}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Shooting", "loop": true}],
  "transitions": [{"from": "Idle", "to": "Shooting", "exitTime": 0.51,
                   "conditions": [{"parameter": "Shoot", "mode": "If"},
                                  {"parameter": "Ready", "mode": "If"}]}]})";

struct Parameters : testing::Test {
    AnimationWorld world;
    engine::GameObject& knight = world.scene.createObject("Knight");
    Animator* animator = nullptr;

    void SetUp() override {
        world.write("knight.json", kController);
        animator = &world.addAnimator(knight, "knight.json");
    }
    // Compared on the spot and not kept: the view points at a name it does not own.
    std::string_view state() const { return animator->currentState().name; }
};

TEST_F(Parameters, StartAtTheirDefaultsAndAreListedInOrder) {
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    EXPECT_TRUE(animator->GetBool("IsDead"));
    EXPECT_FALSE(animator->GetTrigger("Shoot"));
    EXPECT_FALSE(animator->GetBool("Ready"));

    const auto params = animator->parameters();
    // Has to stop the test on a mismatch, since the loop below indexes expected by the size of
    // params.
    ASSERT_EQ(params.size(), 5u);
    const std::pair<const char*, AnimatorParameterType> expected[] = {
        {"MoveSpeed", AnimatorParameterType::Float},
        {"Lives", AnimatorParameterType::Int},
        {"IsDead", AnimatorParameterType::Bool},
        {"Shoot", AnimatorParameterType::Trigger},
        {"Ready", AnimatorParameterType::Bool}};
    for (size_t i = 0; i < params.size(); ++i) {
        EXPECT_EQ(params[i].name, expected[i].first);
        EXPECT_EQ(params[i].type, expected[i].second);
        EXPECT_EQ(params[i].nameHash, Animator::StringToHash(expected[i].first));
    }
}

TEST_F(Parameters, SetByNameOrHashAndReadBack) {
    // Setting by one key and reading by the other shows that name and hash lead to the same value.
    animator->SetFloat("MoveSpeed", 4.25f);
    animator->SetInteger(Animator::StringToHash("Lives"), -2);
    animator->SetBool("IsDead", false);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("MoveSpeed")), 4.25f);
    EXPECT_EQ(animator->GetInteger("Lives"), -2);
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("IsDead")));
}

TEST_F(Parameters, ATriggerStaysSetUntilATransitionConsumesIt) {
    animator->SetTrigger("Shoot");
    world.frames(40);  // past the exit time, but Ready is false: nothing fires
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(animator->GetTrigger("Shoot"));

    animator->SetBool("Ready", true);
    // The next time the loop passes 0.51 the transition fires and takes the trigger.
    const int fired = world.frameWhen([&] { return state() == "Shooting"; });
    // The count runs from the world's first frame, with the 40 above included: 1.51 s * 60 = 90.6,
    // so frame 91.
    EXPECT_EQ(fired, 91);  // 1.51 s
    EXPECT_FALSE(animator->GetTrigger("Shoot"));
}

TEST_F(Parameters, AResetTriggerFiresNothing) {
    animator->SetBool("Ready", true);
    animator->SetTrigger("Shoot");
    world.frames(10);
    // Frame 10 is well before the exit at 0.51 s. The 110 frames in all pass that point twice, in
    // frames 31 and 91, with Ready true, so the cleared trigger alone holds the state at Idle.
    animator->ResetTrigger("Shoot");
    world.frames(100);
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("Shoot"));
}

TEST_F(Parameters, EnablingAgainStartsOverFromTheDefaults) {
    animator->SetFloat("MoveSpeed", 9);
    animator->SetTrigger("Shoot");
    world.frames(20);
    // Switching the owner off and on is enough; no frame runs before the checks, so the reset must
    // be done when setActive returns.
    knight.setActive(false);
    knight.setActive(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.5f);
    EXPECT_FALSE(animator->GetTrigger("Shoot"));
    EXPECT_EQ(state(), "Idle");
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0);
}

TEST_F(Parameters, AnUnknownNameIsReportedOnceAndChangesNothing) {
    engine::log::Capture log;
    const auto before = animator->GetFloat("MoveSpeed");
    // Three rounds, but one warning for each name in the list below.
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("MoveSpeeed", 7);
        animator->SetTrigger("Jump");
    }
    // A hash cannot be turned back into a name, so the warning shows the number.
    animator->SetBool(Animator::StringToHash("Nope"), true);
    // A parameter of another type is not written either.
    animator->SetBool("MoveSpeed", true);
    animator->SetTrigger("IsDead");

    EXPECT_EQ(log.texts(Level::Warning),
              (std::vector<std::string>{
                  "Animator of 'Knight' has no parameter 'MoveSpeeed'",
                  "Animator of 'Knight' has no parameter 'Jump'",
                  "Animator of 'Knight' has no parameter with hash " +
                      std::to_string(Animator::StringToHash("Nope")),
                  "Animator of 'Knight' has parameter 'MoveSpeed' as a Float, not a Bool",
                  "Animator of 'Knight' has parameter 'IsDead' as a Bool, not a Trigger"}));
    EXPECT_EQ(log.entries().front().context, "Knight (Animator)");
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), before);
    EXPECT_TRUE(animator->GetBool("IsDead"));
    world.frames(5);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(Parameters, AnotherControllerStartsOverWithItsOwn) {
    animator->SetFloat("MoveSpeed", 9);
    world.frames(5);
    world.write("menu.json", R"({"parameters": [{"name": "Show", "type": "Trigger"}],
      "states": [{"name": "Hidden"}, {"name": "Shown"}],
      "transitions": [{"from": "Hidden", "to": "Shown",
                       "conditions": [{"parameter": "Show", "mode": "If"}]}]})");
    std::string error;
    // Replaces the controller in place. State and parameters must be the new ones before a frame
    // has run; the old five are gone.
    ASSERT_TRUE(animator->controller.resolve(world.assets, "menu.json", error)) << error;
    EXPECT_EQ(state(), "Hidden");
    ASSERT_EQ(animator->parameters().size(), 1u);
    animator->SetTrigger("Show");
    // One frame is enough, as this transition has neither exit time nor duration.
    world.frames(1);
    EXPECT_EQ(state(), "Shown");
}

TEST(ParametersWithoutController, AreReportedAndReadAsZero) {
    AnimationWorld world;
    engine::GameObject& menu = world.scene.createObject("Menu");
    // Added directly, so that it has no controller.
    auto& animator = menu.addComponent<Animator>();
    engine::log::Capture log;
    animator.SetTrigger("Show");
    animator.SetTrigger("Show");
    EXPECT_FALSE(animator.hasController());
    EXPECT_TRUE(animator.parameters().empty());
    // The getter misses the same name again without adding a second warning.
    EXPECT_FALSE(animator.GetBool("Show"));
    EXPECT_EQ(
        log.texts(Level::Warning),
        std::vector<std::string>{"Animator of 'Menu' has no controller: no parameter 'Show'"});
    world.frames(3);
    EXPECT_TRUE(animator.currentState().name.empty());
}

TEST(AnimatorWithoutSystem, SaysSoOnceAndStandsStill) {
    AnimationWorld world;
    // Must come before the Animator is added, so that it finds no system when it is enabled.
    world.system.detach(world.scene);
    world.write("c.json", R"({"states": [{"name": "Idle", "loop": true}]})");
    engine::GameObject& knight = world.scene.createObject("Knight");
    engine::log::Capture log;
    Animator& animator = world.addAnimator(knight, "c.json");
    world.frames(3);
    // Leads to a second enabling, which must not repeat the warning.
    knight.setActive(false);
    knight.setActive(true);
    world.frames(3);
    EXPECT_EQ(log.texts(Level::Warning),
              std::vector<std::string>{
                  "Animator of 'Knight' does not play: the scene has no animation system"});
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0);
}

}  // namespace
}  // namespace animation_test
