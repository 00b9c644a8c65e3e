// Animators cross-fading back and forth, writing transforms, fields and material colours and
// running events, make no heap allocations once warm.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "tests/engine/animation/animation_world.h"
#include "tests/support/alloc_counter.h"

namespace animation_test {
namespace {

// Counts heap allocations over a measured stretch of frames and expects none. Both tests first run
// the same kind of work unmeasured, so that one-time setup is over before the AllocationScope
// opens, and end by checking a value that the animation has to deliver. StepCounter provides it
// for the first test by counting the Step events that reach it.
struct StepCounter : engine::Component {
    int steps = 0;
    // The && skips the count for other names and returns false; after ++steps the value is at
    // least 1, so Step returns true.
    bool invoke(std::string_view method) override { return method == "Step" && ++steps; }
};

TEST(AnimationSteadyFrame, MakesNoHeapAllocations) {
    engine::registerRenderTypes();
    AnimationWorld world;
    world.write("a.json", R"({"length": 1, "curves": [
      {"path": "Body/transform.localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Body/MeshRenderer.color", "a": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Body/Tint.intensity", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}],
      "events": [{"time": 0.5, "function": "Step"}]})");
    world.write("b.json", R"({"length": 0.5, "curves": [
      {"path": "transform.localEulerAngles", "y": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
      {"path": "Body.active", "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 0}]}]})");
    // The two states take turns: A leaves at 0.7 s, and B, started then, leaves at 0.9 of its 0.5
    // s, which is 0.45 s later. A round takes about 1.15 s, so the 240 warm-up frames hold three
    // of them.
    world.write("c.json", R"({"parameters": [{"name": "Speed", "type": "Float", "default": 1}],
      "states": [{"name": "A", "clip": "a.json", "loop": true},
                 {"name": "B", "clip": "b.json", "speedParameter": "Speed"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 0.7, "duration": 0.3},
                      {"from": "B", "to": "A", "exitTime": 0.9, "duration": 0.2}]})");
    std::vector<StepCounter*> counters;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject& root = world.scene.createObject("Walker");
        engine::GameObject& body = world.scene.createObject("Body", &root);
        body.addComponent<engine::MeshRenderer>();
        body.addComponent<Tint>();
        counters.push_back(&root.addComponent<StepCounter>());
        world.addAnimator(root, "c.json");
    }
    world.frames(240);  // warm: every state and fade played, every target bound
    const int before = counters.front()->steps;
    testing_support::AllocationScope scope;
    world.frames(600);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_GT(counters.front()->steps, before);
}

TEST(AnimationSteadyFrame, WakingAPooledAnimatorAgainMakesNoHeapAllocations) {
    AnimationWorld world;
    world.write("clip.json", constantClip("Tint.intensity", 3));
    world.write("c.json", R"({"states": [{"name": "S", "clip": "clip.json", "loop": true}]})");
    engine::GameObject& fx = world.scene.createObject("FX");
    Tint& tint = fx.addComponent<Tint>();
    world.addAnimator(fx, "c.json");
    world.frames(2);
    // One sleep and one frame before measuring, the same steps as in the loop, so their first-time
    // costs are not counted.
    fx.setActive(false);
    world.frames(1);
    testing_support::AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        fx.setActive(true);
        world.frames(2);
        fx.setActive(false);
        world.frames(1);
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_FLOAT_EQ(tint.intensity, 3);
}

}  // namespace
}  // namespace animation_test
