/*
 * Counts heap allocations while a scene runs and expects none once it has settled. Each test
 * builds its objects and runs some frames first, so that buffers which grow on first use can reach
 * their size, and only then opens an AllocationScope around the frames it measures. The first test
 * covers updates, fixed updates and routines, the second the destruction of objects that have
 * children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/alloc_counter.h"

namespace {

struct Mover : engine::Component {
    float x = 0;
    void update() override { transform().setLocalPosition({x += time().deltaTime, 0, 0}); }
    void fixedUpdate() override { x += 0.001f; }
};

// Never finishes. It alternates a timed wait with a one-frame wait, so both kinds of resumption
// recur within the 120 measured frames, which span 2 seconds.
engine::Routine blink(engine::Component& c) {
    for (;;) {
        co_await engine::waitSeconds(0.1f);
        co_await engine::nextFrame();
        (void)c;
    }
}

TEST(SteadyFrame, MakesNoHeapAllocations) {
    engine::Scene scene;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = scene.createObject("o");
        Mover& m = o.addComponent<Mover>();
        if (i % 20 == 0) m.startRoutine(blink(m));
    }
    for (int i = 0; i < 10; ++i) scene.frame(1.0f / 60.0f);  // warm up
    testing_support::AllocationScope scope;
    for (int i = 0; i < 120; ++i) scene.frame(1.0f / 60.0f);
    EXPECT_EQ(scope.count(), 0u);
}

// Objects that go during play (a faded trail, a spent effect) take nothing from the heap to
// go, once one has gone before them.
TEST(SteadyFrame, DestroyingObjectsMakesNoHeapAllocations) {
    engine::Scene scene;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& o = scene.createObject("o");
        o.addComponent<Mover>();
        scene.createObject("child", &o).addComponent<Mover>();
        objects.push_back(&o);
    }
    scene.destroy(*objects[0]);
    for (int i = 0; i < 10; ++i) scene.frame(1.0f / 60.0f);
    testing_support::AllocationScope scope;
    for (int i = 1; i < 4; ++i) {
        scene.destroy(*objects[size_t(i)]);
        scene.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
