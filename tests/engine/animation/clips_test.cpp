// Clips: what their curves move below the animated object, their events, and the paths that
// find nothing.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "tests/engine/animation/animation_world.h"

namespace animation_test {
namespace {

using engine::Animator;
using engine::Color;
using engine::log::Level;

// One looping second: the arm rises 2 units and slides 1, the shield's colour goes from red to
// clear blue, the tint's colour dims, and the feet step at 0.26 s and 0.76 s.
constexpr const char* kWalk = R"({"length": 1, "curves": [
  {"path": "Arm/transform.localPosition.y",
   "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}]},
  {"path": "Arm/transform.localPosition",
   "x": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]},
  {"path": "Arm/Shield/MeshRenderer.color",
   "r": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}],
   "b": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}],
   "a": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]},
  {"path": "Arm/Tint.color.g",
   "keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]}],
  "events": [{"time": 0.76, "function": "FootL"}, {"time": 0.26, "function": "Footsteps.FootR"}]})";

constexpr const char* kWalker =
    R"({"states": [{"name": "Walk", "clip": "walk.json", "loop": true}]})";

// Builds Knight > Arm > Shield, the chain that the clip's paths walk down from the animated
// object. SetUp only adds components and writes files; a test calls addAnimator itself, once what
// the clip refers to exists. The template test plays a second Knight instead of this one.
struct Walker : testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and each child from the parent above it.
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Knight");
    engine::GameObject& arm = world.scene.createObject("Arm", &root);
    engine::GameObject& shield = world.scene.createObject("Shield", &arm);
    std::shared_ptr<engine::Material> shared =
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, "steel");
    engine::MeshRenderer* renderer = nullptr;
    Tint* tint = nullptr;
    Footsteps* feet = nullptr;

    void SetUp() override {
        engine::registerRenderTypes();
        // The clip has no curve for green, so this 0.5 must come through on the renderer's copy.
        // Alpha starts at 1 and is brought down by its curve.
        shared->setColor(Color(0.5f, 0.5f, 0.5f, 1));
        renderer = &shield.addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(shared);
        tint = &arm.addComponent<Tint>();
        feet = &root.addComponent<Footsteps>();
        world.write("walk.json", kWalk);
        world.write("walker.json", kWalker);
    }
};

TEST_F(Walker, MovesAChildAndColoursItsMaterialAlongTheCurves) {
    world.addAnimator(root, "walker.json");
    world.frames(30);  // half a second
    // The keys' tangents equal the slope between them (2 units in 1 s), so the curve is a straight
    // line and half a second gives 2 * 0.5 = 1.
    EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 1e-4);
    // x comes from a second curve on the same localPosition, written by component; neither curve
    // may reset the component that the other one drives.
    EXPECT_NEAR(arm.transform().localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(tint->color.g, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(tint->color.r, 1);  // not animated
    const Color c = renderer->sharedMaterial()->color();
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);  // the material's own value, not animated
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    // The renderer has its own copy: the shared material keeps its colour.
    EXPECT_NE(renderer->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(Walker, FiresEventsOnTheFrameTheirTimeIsPassedEveryLoop) {
    world.addAnimator(root, "walker.json");
    // 130 frames are two full loops and 10 frames more. The third pass would reach 0.26 s only in
    // frame 136, so each list below holds exactly two entries.
    world.frames(130);
    // 0.26 s is passed in frame 16 (15.6 frames), 0.76 s in frame 46, and again a second later.
    EXPECT_EQ(feet->right, (std::vector<int>{16, 76}));
    // FootL stands first in the clip although it comes later in time, and its name has no
    // component in front; it still arrives at Footsteps, at 0.76 s * 60 = 45.6, so in frame 46.
    EXPECT_EQ(feet->left, (std::vector<int>{46, 106}));
}

TEST_F(Walker, AnimatesAnInstanceOfATemplate) {
    engine::registerRenderTypes();
    world.write("knight.json", R"({"name": "Knight", "components": [
        {"type": "Animator", "controller": "walker.json"}, {"type": "Footsteps"}],
      "children": [{"name": "Arm", "components": [{"type": "Tint"}]}]})");
    auto knight = world.assets.load<engine::Template>("knight.json");
    ASSERT_TRUE(knight);
    // Opened before instantiate, so a warning given while the copy is built or woken is caught
    // too.
    engine::log::Capture log;
    engine::GameObject& copy = engine::instantiate(*knight, world.scene);
    world.frames(30);
    EXPECT_NEAR(copy.findChild("Arm")->transform().localPosition().y, 1.0f, 1e-4);
    EXPECT_EQ(copy.getComponent<Footsteps>()->right, std::vector<int>{16});
    // The copy has no shield: that path is reported, the rest plays.
    EXPECT_EQ(log.texts(Level::Warning),
              std::vector<std::string>{"Animator of 'Knight': clip 'walk.json' animates "
                                       "'Arm/Shield/MeshRenderer.color', but no object 'Shield' "
                                       "below 'Knight/Arm'"});
}

// One clip drives values of different kinds, checked as time goes on. The frames add up (6, 16,
// 31, 40) and stay below the clip's 60, so the state's lack of a loop plays no part.
TEST(ClipValues, StepBoolsIntsAndActiveFlagsAndInterpolateTheRest) {
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Root");
    engine::GameObject& body = world.scene.createObject("Body", &root);
    Tint& tint = body.addComponent<Tint>();
    world.write("clip.json", R"({"length": 1, "curves": [
      {"path": "Body.active", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
      {"path": "Body/Tint.lit", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]},
      {"path": "Body/Tint.level", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 4}]},
      {"path": "Body/Tint.weight", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Body/Tint.glow.radius", "keys": [{"time": 0, "value": 3}]},
      {"path": "Body/Tint.offset", "z": [{"time": 0, "value": 5}]},
      {"path": "transform.localEulerAngles.x", "keys": [{"time": 0, "value": 0, "outTangent": 360},
                                                         {"time": 1, "value": 360, "inTangent": 360}]}]})");
    world.write("c.json", R"({"states": [{"name": "S", "clip": "clip.json"}]})");
    world.addAnimator(root, "c.json");
    world.frames(6);  // 0.1 s: the steps are still at their first keys
    EXPECT_TRUE(body.activeSelf());
    EXPECT_FALSE(tint.lit);
    // The next key is at 0.2 s, so an interpolated int would be on its way from 0 to 4 by now; a
    // stepped one waits for the key.
    EXPECT_EQ(tint.level, 0);
    EXPECT_GT(tint.weight, 0.0);
    EXPECT_FLOAT_EQ(tint.glow.radius, 3);
    EXPECT_FLOAT_EQ(tint.offset.z, 5);
    world.frames(10);  // 0.27 s
    EXPECT_TRUE(tint.lit);
    EXPECT_EQ(tint.level, 4);
    world.frames(15);  // 0.52 s
    // The flag switches off Body only. The Animator sits on Root, so the clip runs on and the turn
    // can still be checked below.
    EXPECT_FALSE(body.activeSelf());
    // Past 90° the angles read back differ from the ones written (x 120 reads as 60, with y and
    // z at 180); the turn still goes on about x alone.
    engine::Transform& reference = world.scene.createObject("Reference").transform();
    for (int frame : {0, 9}) {  // 186° and 240°
        world.frames(frame);
        // The animator was added before the first frame, so the world's frame count also gives the
        // clip's time: 31 frames make 360 * 31 / 60 = 186 degrees, 9 more make 240.
        const float x = 360 * world.scene.time().frameCount * kFrame;
        reference.setLocalEulerAngles({x, 0, 0});
        const engine::Vec3 forward = root.transform().forward();
        EXPECT_NEAR(forward.x, reference.forward().x, 1e-4);
        EXPECT_NEAR(forward.y, reference.forward().y, 1e-4);
        EXPECT_NEAR(forward.z, reference.forward().z, 1e-4);
        // A roll about the forward axis would leave forward unchanged, but shows in up.
        EXPECT_NEAR(root.transform().up().x, reference.up().x, 1e-4);
    }
}

// ---- paths that find nothing

struct BadPath {
    const char* path;
    const char* curves;  // "keys" or the per-component members
    const char* fault;
};

class BadPaths : public testing::TestWithParam<BadPath> {};

TEST_P(BadPaths, AreReportedOnceAndTheRestStillPlays) {
    const BadPath& c = GetParam();
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Root");
    engine::GameObject& child = world.scene.createObject("Child", &root);
    Tint& tint = child.addComponent<Tint>();
    world.write("clip.json", std::string(R"({"length": 1, "curves": [
      {"path": ")") + c.path + R"(", )" +
                                 c.curves + R"(},
      {"path": "Child/Tint.intensity", "keys": [{"time": 0, "value": 7}]}]})");
    world.write("c.json", R"({"states": [{"name": "S", "clip": "clip.json", "loop": true}]})");
    // Has to be open before addAnimator, as the paths may be looked up there already.
    engine::log::Capture log;
    world.addAnimator(root, "c.json");
    world.frames(3);
    // The whole list is compared: a warning repeated in the second or third frame, or one for the
    // healthy intensity curve, would fail here.
    EXPECT_EQ(log.texts(Level::Warning),
              std::vector<std::string>{"Animator of 'Root': clip 'clip.json' animates '" +
                                       std::string(c.path) + "', but " + c.fault});
    EXPECT_FLOAT_EQ(tint.intensity, 7);
}

// A curve with nothing wrong in it, so that the rows using it differ only by their path.
constexpr const char* kKeys = R"("keys": [{"time": 0, "value": 1}])";
// Between them the rows fail at each part of a path: object, component, field, the field's type
// and its components. In offset.w the w is split off as a component, so the message names the
// field 'offset'; size is no component letter, so 'glow.size' is reported whole. The intensity row
// brings its own curves, since its fault is an x curve for a single number.
const BadPath kBadPaths[] = {
    {"Nope/transform.localPosition.x", kKeys, "no object 'Nope' below 'Root'"},
    {"Child/Missing.value", kKeys, "no component 'Missing' on 'Root/Child'"},
    {"Ghost.active", kKeys, "no object 'Ghost' below 'Root'"},
    {"Child/Tint.colour", kKeys, "'Tint' on 'Root/Child' declares no field 'colour'"},
    {"Child/Tint.glow.size", kKeys, "'Tint' on 'Root/Child' declares no field 'glow.size'"},
    {"Child/Tint.label", kKeys,
     "field 'label' of 'Tint' on 'Root/Child' is a text, which does not animate"},
    {"Child/Tint.mode", kKeys,
     "field 'mode' of 'Tint' on 'Root/Child' is an enum, which does not animate"},
    {"Child/Tint.glow", kKeys,
     "field 'glow' of 'Tint' on 'Root/Child' is a record, which does not animate"},
    {"Child/Tint.copied", kKeys,
     "field 'copied' of 'Tint' on 'Root/Child' is declared through a copy, so it cannot be "
     "animated"},
    {"Child/Tint.color", kKeys,
     "field 'color' of 'Tint' on 'Root/Child' has 4 components: animate one (.x .y .z .w or "
     ".r .g .b .a) or give curves by component"},
    {"Child/Tint.offset.w", kKeys,
     "field 'offset' of 'Tint' on 'Root/Child' has only 3 components"},
    {"Child/Tint.intensity", R"("x": [{"time": 0, "value": 1}])",
     "field 'intensity' of 'Tint' on 'Root/Child' is a single value: it has no components"},
    {"transform.position.x", kKeys,
     "a transform animates localPosition, localScale or localEulerAngles, not 'position'"},
};
INSTANTIATE_TEST_SUITE_P(Cases, BadPaths, testing::ValuesIn(kBadPaths));

TEST(ClipEvents, WithoutAReceiverAreReportedOnce) {
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Menu");
    Footsteps& feet = root.addComponent<Footsteps>();
    // FootR is the one event with a taker. Nothing on Menu answers to DisableNow, and Tint.FootR
    // asks for a component that Menu lacks, even though Footsteps has an operation of that name.
    world.write("hide.json", R"({"length": 0.5, "events": [
      {"time": 0.1, "function": "DisableNow"}, {"time": 0.2, "function": "Tint.FootR"},
      {"time": 0.3, "function": "FootR"}]})");
    world.write("c.json", R"({"states": [{"name": "Hide", "clip": "hide.json", "loop": true}]})");
    engine::log::Capture log;
    world.addAnimator(root, "c.json");
    world.frames(90);  // three passes
    EXPECT_EQ(log.texts(Level::Warning),
              (std::vector<std::string>{
                  "Animator of 'Menu': event 'DisableNow' of clip 'hide.json' has no receiver",
                  "Animator of 'Menu': event 'Tint.FootR' of clip 'hide.json' has no receiver"}));
    EXPECT_EQ(feet.right.size(), 3u);
}

// An event that deactivates the animated object ends the animator's step there.
struct Closer : engine::Component {
    int calls = 0;
    bool invoke(std::string_view method) override {
        if (method != "DisableNow") return false;
        ++calls;
        // Runs inside the animator's own step, so the animator is switched off while it is still
        // handing out events.
        gameObject().setActive(false);
        return true;
    }
};

TEST(ClipEvents, MayDisableTheAnimatorTheyComeFrom) {
    AnimationWorld world;
    engine::GameObject& root = world.scene.createObject("Menu");
    Closer& closer = root.addComponent<Closer>();
    world.write("hide.json",
                R"({"length": 0.2, "events": [{"time": 0.2, "function": "DisableNow"}]})");
    world.write("c.json", R"({"states": [{"name": "Hide", "clip": "hide.json"}]})");
    Animator& animator = world.addAnimator(root, "c.json");
    // The event lies at the clip's very end, 0.2 s or 12 frames; the 13th leaves room for rounding
    // in the summed time.
    world.frames(13);
    EXPECT_EQ(closer.calls, 1);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(world.system.animatorCount(), 0u);
    root.setActive(true);  // starts over, and plays again
    EXPECT_EQ(world.system.animatorCount(), 1u);
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0);
    // The second run starts from zero, so the event is due after another 12 frames and switches
    // Menu off again.
    world.frames(13);
    EXPECT_EQ(closer.calls, 2);
}

}  // namespace
}  // namespace animation_test
