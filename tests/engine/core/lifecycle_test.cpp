#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/type_registry.h"
#include "tests/engine/core/recorder.h"

namespace core_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Only the calls of a frame without physics steps are listed where a step would add noise.
struct LifecycleCase {
    const char* name;
    void (*act)(engine::Scene&, Journal&);
    Journal expected;
};

void createdActive(engine::Scene& s, Journal& j) {
    addRecorder(s.createObject("a"), j, "a");
    s.frame(kFrame);
}

void createdInactiveThenActivated(engine::Scene& s, Journal& j) {
    engine::GameObject& o = s.createObject("a");
    o.setActive(false);
    addRecorder(o, j, "a");
    j.push_back("--");
    o.setActive(true);
}

void disabledThenEnabled(engine::Scene& s, Journal& j) {
    Recorder& r = addRecorder(s.createObject("a"), j, "a");
    r.setEnabled(false);
    s.frame(kFrame);  // no start, no update while disabled
    j.push_back("--");
    r.setEnabled(true);
    s.frame(kFrame);
}

void destroyedMidFrame(engine::Scene& s, Journal& j) {
    struct Killer : engine::Component {
        engine::Ref<engine::GameObject> victim;
        void update() override {
            if (victim) scene().destroy(*victim);
        }
    };
    engine::GameObject& victim = s.createObject("v");
    engine::GameObject& killer = s.createObject("k");
    killer.addComponent<Killer>().victim = &victim;
    addRecorder(victim, j, "v");
    s.frame(kFrame);
    j.push_back("--");
    s.frame(kFrame);
}

void createdDuringFrame(engine::Scene& s, Journal& j) {
    struct Spawner : engine::Component {
        Journal* journal = nullptr;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            journal->push_back("spawn");
            addRecorder(scene().createObject("n"), *journal, "n");
        }
    };
    s.createObject("s").addComponent<Spawner>().journal = &j;
    s.frame(kFrame);
    j.push_back("--");
    s.frame(kFrame);
}

TEST(Lifecycle, OrderTable) {
    const LifecycleCase cases[] = {
        {"created active",
         createdActive,
         {"a.create", "a.enable", "a.start", "a.update", "a.late"}},
        {"created inactive then activated",
         createdInactiveThenActivated,
         {"--", "a.create", "a.enable"}},
        {"disabled then enabled",
         disabledThenEnabled,
         {"a.create", "a.enable", "a.disable", "--", "a.enable", "a.start", "a.update", "a.late"}},
        // The victim still gets its late update: destruction waits for the end of the frame.
        {"destroyed mid-frame",
         destroyedMidFrame,
         {"v.create", "v.enable", "v.start", "v.update", "v.late", "v.disable", "v.destroy", "--"}},
        // A component made during the updates starts and updates from the next frame.
        {"created during a frame",
         createdDuringFrame,
         {"spawn", "n.create", "n.enable", "--", "n.start", "n.update", "n.late"}},
    };
    for (const LifecycleCase& c : cases) {
        Journal journal;  // outlives the scene, which writes to it when torn down
        engine::Scene scene;
        scene.time().fixedDeltaTime = 1.0f;  // keeps physics steps out of these frames
        c.act(scene, journal);
        EXPECT_EQ(journal, c.expected) << c.name;
        journal.clear();
    }
}

TEST(Lifecycle, FrameOrderWithPhysicsSteps) {
    Journal j;
    engine::Scene scene;
    addRecorder(scene.createObject("a"), j, "a");
    j.clear();
    // 0.05 s of game time with 0.02 s steps: two steps this frame, the rest carried over.
    scene.frame(0.05f);
    EXPECT_EQ(j, (Journal{"a.start", "a.fixed", "a.fixed", "a.update", "a.late"}));
    j.clear();
    scene.frame(0.01f);  // 0.01 + 0.01 carried = one more step
    EXPECT_EQ(j, (Journal{"a.fixed", "a.update", "a.late"}));
}

TEST(Lifecycle, SixtyFramesMakeFiftyStepsAndTimeScaleZeroFreezesThem) {
    engine::Scene scene;
    struct Counter : engine::Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    Counter& c = scene.createObject("c").addComponent<Counter>();
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(c.steps, 50);
    EXPECT_NEAR(scene.time().time, 1.0f, 1e-4f);

    scene.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(c.steps, 50);
    EXPECT_NEAR(scene.time().time, 1.0f, 1e-4f);
    EXPECT_NEAR(scene.time().unscaledTime, 2.0f, 1e-4f);
}

// Float sums of frame times often land a hair below a whole number of steps: the frame whose
// time reaches a step still takes it, instead of leaving it to the next frame.
TEST(Lifecycle, EachFrameTakesTheStepsItsTimeReaches) {
    struct Rates {
        int framesPerSecond;
        int stepsPerSecond;
    };
    const Rates cases[] = {{72, 50}, {144, 50}, {165, 50}, {50, 60}, {90, 60}, {100, 30}};
    struct Counter : engine::Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    for (const Rates& r : cases) {
        engine::Scene scene;
        scene.time().fixedDeltaTime = 1.0f / float(r.stepsPerSecond);
        Counter& c = scene.createObject("c").addComponent<Counter>();
        int late = 0;
        for (int frame = 1; frame <= 2 * r.framesPerSecond; ++frame) {
            scene.frame(1.0f / float(r.framesPerSecond));
            late += c.steps != frame * r.stepsPerSecond / r.framesPerSecond;
        }
        EXPECT_EQ(late, 0) << r.framesPerSecond << " frames and " << r.stepsPerSecond
                           << " steps a second";
    }
}

TEST(Lifecycle, LongFrameIsCappedAndStepsAreLimited) {
    engine::Scene scene;
    scene.time().maximumDeltaTime = 0.25f;
    scene.time().maxPhysicsStepsPerFrame = 4;
    struct Counter : engine::Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    Counter& c = scene.createObject("c").addComponent<Counter>();
    scene.frame(5.0f);
    EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.25f);
    EXPECT_EQ(c.steps, 4);
}

TEST(Lifecycle, ActivationCascadesInHierarchyOrder) {
    Journal j;
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("root");
    engine::GameObject& a = scene.createObject("a", &root);
    engine::GameObject& a1 = scene.createObject("a1", &a);
    engine::GameObject& b = scene.createObject("b", &root);
    root.setActive(false);
    addRecorder(root, j, "root");
    addRecorder(a, j, "a");
    addRecorder(a1, j, "a1");
    addRecorder(b, j, "b");
    b.setActive(false);  // stays asleep when its parent wakes

    root.setActive(true);
    EXPECT_EQ(j, (Journal{"root.create", "root.enable", "a.create", "a.enable", "a1.create",
                          "a1.enable"}));
    EXPECT_TRUE(a1.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());

    j.clear();
    root.setActive(false);
    EXPECT_EQ(j, (Journal{"root.disable", "a.disable", "a1.disable"}));
    EXPECT_FALSE(a1.activeInHierarchy());
    EXPECT_TRUE(a1.activeSelf());

    // Re-parenting under an inactive parent puts the object to sleep as well.
    j.clear();
    engine::GameObject& loose = scene.createObject("loose");
    addRecorder(loose, j, "loose");
    loose.transform().setParent(&root.transform());
    EXPECT_EQ(j, (Journal{"loose.create", "loose.enable", "loose.disable"}));
}

TEST(Lifecycle, CallbackThatDeactivatesItsOwnParentDoesNotBreakTheCascade) {
    struct Sleeper : engine::Component {
        void onEnable() override { gameObject().parent()->setActive(false); }
    };
    Journal j;
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("root");
    root.setActive(false);
    engine::GameObject& a = scene.createObject("a", &root);
    a.addComponent<Sleeper>();
    engine::GameObject& b = scene.createObject("b", &root);
    addRecorder(b, j, "b");
    root.setActive(true);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    // Every flag of the cascade changed back before b's turn came: b never wakes.
    EXPECT_TRUE(j.empty()) << testing::PrintToString(j);
}

// Phases dispatched to a type that calls its base class's version of each, through every way
// a component gets attached: typed add, the untyped add of a made component, data and clones.
struct CallsItsBase : engine::Component {
    int fixed = 0, updates = 0, lates = 0;
    void fixedUpdate() override {
        Component::fixedUpdate();
        ++fixed;
    }
    void update() override {
        Component::update();
        ++updates;
    }
    void lateUpdate() override {
        engine::Component::lateUpdate();
        ++lates;
    }
};
// Overrides nothing itself, but inherits its parent's overrides.
struct InheritsThem : CallsItsBase {};

// An override kept private still counts.
class UpdatesPrivately : public engine::Component {
    void update() override {}
};
static_assert(engine::phasesOf<UpdatesPrivately>() == 1u << engine::kPhaseUpdate);
static_assert(engine::phasesOf<InheritsThem>() == engine::kAllPhases);

TEST(Lifecycle, CallingTheBaseVersionOfAPhaseKeepsTheComponentInIt) {
    engine::componentTypes().add<CallsItsBase>("CallsItsBase");
    engine::componentTypes().add<InheritsThem>("InheritsThem");
    engine::Scene scene;
    scene.time().fixedDeltaTime = kFrame;
    using Attach = CallsItsBase& (*)(engine::GameObject&);
    const std::pair<const char*, Attach> paths[] = {
        {"typed",
         [](engine::GameObject& o) -> CallsItsBase& { return o.addComponent<CallsItsBase>(); }},
        {"made",
         [](engine::GameObject& o) -> CallsItsBase& {
             return static_cast<CallsItsBase&>(o.addComponent(std::make_unique<CallsItsBase>()));
         }},
        {"made as a base",
         [](engine::GameObject& o) -> CallsItsBase& {
             std::unique_ptr<engine::Component> c = std::make_unique<InheritsThem>();
             return static_cast<CallsItsBase&>(o.addComponent(std::move(c)));
         }},
        {"by name",
         [](engine::GameObject& o) -> CallsItsBase& {
             return static_cast<CallsItsBase&>(
                 o.addComponent(engine::componentTypes().create("InheritsThem")));
         }},
        {"cloned",
         [](engine::GameObject& o) -> CallsItsBase& {
             engine::GameObject& original = o.scene().createObject("original");
             original.addComponent<InheritsThem>();
             engine::GameObject& copy = engine::instantiate(original, &o.transform());
             return *copy.getComponent<CallsItsBase>();
         }},
    };
    for (const auto& [name, attach] : paths) {
        CallsItsBase& c = attach(scene.createObject(name));
        for (int i = 0; i < 3; ++i) scene.frame(kFrame);
        EXPECT_EQ(c.fixed, 3) << name;
        EXPECT_EQ(c.updates, 3) << name;
        EXPECT_EQ(c.lates, 3) << name;
    }
}

}  // namespace
}  // namespace core_test
