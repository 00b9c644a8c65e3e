/*
 * Checks when a destroyed object or component ceases to exist: at the end of the frame after
 * destroy, at once after destroyImmediate. Recorder components write their lifecycle calls into a
 * Journal, and the tests drive frames by hand and compare what was written. Each Journal is
 * declared before its scene, because tearing the scene down still writes to it.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "tests/engine/core/recorder.h"

namespace core_test {
namespace {

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndReferencesReadEmpty) {
    Journal j;
    engine::Scene scene;
    engine::GameObject& parent = scene.createObject("parent");
    engine::GameObject& child = scene.createObject("child", &parent);
    Recorder& r = addRecorder(child, j, "child");
    engine::Ref<engine::GameObject> parentRef = &parent;
    engine::Ref<Recorder> recorderRef = &r;
    engine::Ref<engine::Component> asBase = &r;

    scene.destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    // Only the parent was passed to destroy, yet the child is marked pending along with it.
    EXPECT_TRUE(child.isPendingDestroy());
    scene.frame(1.0f / 60.0f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(j.back(), "child.destroy");
}

TEST(Destroy, ANewObjectInTheSameSlotIsNotTheOldOne) {
    engine::Scene scene;
    engine::Ref<engine::GameObject> old = &scene.createObject("old");
    scene.destroyImmediate(*old);
    engine::GameObject& fresh = scene.createObject("fresh");
    EXPECT_FALSE(old);
    EXPECT_NE(old.handle(), fresh.handle());
}

TEST(Destroy, DestroyingAComponentKeepsTheObject) {
    Journal j;
    engine::Scene scene;
    engine::GameObject& o = scene.createObject("o");
    Recorder& r = addRecorder(o, j, "o");
    scene.destroy(r);
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "o.destroy");
    j.clear();
    scene.frame(1.0f / 60.0f);
    EXPECT_TRUE(j.empty());
}

TEST(Destroy, ComponentDestroyedDuringAnotherUpdateIsNotCalledAgain) {
    struct Killer : engine::Component {
        engine::Component* victim = nullptr;
        void update() override {
            if (victim) scene().destroyImmediate(*victim);
            victim = nullptr;
        }
    };
    Journal j;
    engine::Scene scene;
    // With steps of 1 s, a frame of 1/60 s reaches none, so no fixed update enters the journal.
    scene.time().fixedDeltaTime = 1.0f;
    engine::GameObject& o = scene.createObject("o");
    Killer& k = o.addComponent<Killer>();
    k.victim = &addRecorder(o, j, "r");
    scene.frame(1.0f / 60.0f);
    // The start entry shows that r took part in this frame. Its update and late update are absent
    // because k, added first, destroyed it from its own update.
    EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.start", "r.disable", "r.destroy"}));
}

TEST(Destroy, SceneTeardownDisablesAndDestroysEverything) {
    Journal j;
    {
        engine::Scene scene;
        engine::GameObject& o = scene.createObject("o");
        addRecorder(o, j, "o");
        engine::GameObject& asleep = scene.createObject("asleep");
        asleep.setActive(false);
        addRecorder(asleep, j, "asleep");  // never created: no destroy either
        // Drops the entries written while o was set up, which leaves only the teardown to compare.
        j.clear();
    }
    EXPECT_EQ(j, (Journal{"o.disable", "o.destroy"}));
}

}  // namespace
}  // namespace core_test
