// Object pools: naming, oldest-first reuse, the order of release and take, nested releases,
// clearing, delayed releases and the fall-backs without a pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "toolkit/core/delayed_destroy.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/register_core_types.h"

namespace {

using toolkit::PooledObject;
using toolkit::PoolsManager;
using Level = engine::log::Level;

// Records each notice with the state the object is in when it arrives.
struct Probe : engine::Component, toolkit::PooledObjectListener {
    // Null until a test sets it, so notices that arrive while a copy is being built or preloaded
    // are dropped.
    std::vector<std::string>* journal = nullptr;
    void note(const char* what) {
        if (!journal) return;
        const engine::Transform* parent = transform().parent();
        // One line holds the whole state, such as "reset Bullet_0 active under World at 5". The
        // position is the local x cut to a whole number, so tests should place copies at whole
        // values.
        journal->push_back(std::string(what) + " " + gameObject().name() +
                           (gameObject().activeSelf() ? " active" : " inactive") + " under " +
                           (parent ? parent->gameObject().name() : "-") + " at " +
                           std::to_string(int(transform().localPosition().x)));
    }
    void OnRelease() override { note("release"); }
    void OnReset() override { note("reset"); }
};

std::unique_ptr<engine::Template> makeTemplate(engine::Assets& assets, const std::string& json) {
    std::string error;
    auto parsed = engine::parseJson(json, error);
    EXPECT_TRUE(parsed) << error;
    auto t = std::make_unique<engine::Template>();
    EXPECT_TRUE(engine::loadTemplateInto(*t, assets, "", *parsed, error)) << error;
    return t;
}

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types are registered before the templates are parsed, because the JSON names its
        // components by these strings.
        toolkit::registerToolkitCoreTypes();
        engine::componentTypes().add<Probe>("Probe");
        bullet = makeTemplate(
            assets,
            R"({"name": "Bullet", "components": [{"type": "PooledObject"}, {"type": "Probe"}]})");
        plain = makeTemplate(assets, R"({"name": "Rock", "components": [{"type": "Probe"}]})");
        section =
            makeTemplate(assets, R"({"name": "Section", "components": [{"type": "PooledObject"}],
            "children": [{"name": "Turret"}]})");
    }

    // A manager with a container, optionally preloading `count` bullets.
    PoolsManager& makeManager(int preload = -1) {
        engine::GameObject& object = scene.createObject("Pools");
        // The manager stays inactive while its container and preload list are filled in, so both
        // are there when it becomes active and preloads.
        object.setActive(false);
        PoolsManager& manager = object.addComponent<PoolsManager>();
        manager.poolsContainer = &scene.createObject("Container", &object);
        // The default of -1 leaves the list empty. 0 does add an entry, which creates a pool
        // without copies, so the two cases differ.
        if (preload >= 0) {
            toolkit::PreloadPrefab entry;
            entry.prefab = engine::AssetRef<engine::Template>(bulletAsset(), "bullet");
            entry.preloadCount = preload;
            manager.preloadPrefabs.push_back(entry);
        }
        object.setActive(true);
        return manager;
    }
    std::shared_ptr<const engine::Template> bulletAsset() {
        // The pointer does not own the template: its deleter does nothing and the fixture's
        // `bullet` remains the owner. The preload entry thus refers to the very template that
        // take() passes, and both use the same pool.
        return std::shared_ptr<const engine::Template>(bullet.get(),
                                                       [](const engine::Template*) {});
    }
    engine::GameObject* take(engine::Transform* parent = nullptr, engine::Vec3 at = {}) {
        // The last argument, which activates the copy, is left out, so copies from take() are
        // inactive. Tests that need an awake copy call setActive themselves.
        return PoolsManager::InstantiatePrefab(*bullet, parent ? parent : &world->transform(), at);
    }
    std::vector<std::string> childNames(engine::GameObject& parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.childCount(); ++i) names.push_back(parent.child(i).name());
        return names;
    }
    engine::GameObject& container(PoolsManager& m) { return *m.poolsContainer.get(); }

    engine::Assets assets{engine::defaultContentDir()};  // outlives the templates
    std::unique_ptr<engine::Template> bullet, plain, section;
    // Declared after the templates, so it is destroyed before them, and before `world`, whose
    // initialiser creates an object in it.
    engine::Scene scene;
    engine::GameObject* world = &scene.createObject("World");
};

// The manager is found through the scene of the parent that is passed in. The same template is
// used under a parent in `other`, so a pool appears there and none here, and the copy returns to
// that scene's free list.
TEST_F(PoolsTest, EachSceneTakesFromAndGivesBackToItsOwnManager) {
    PoolsManager& mine = makeManager();
    engine::Scene other;
    PoolsManager& theirs = other.createObject("Pools").addComponent<PoolsManager>();
    engine::GameObject& otherWorld = other.createObject("World");
    engine::GameObject* copy = PoolsManager::InstantiatePrefab(*bullet, &otherWorld.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->scene(), &other);
    EXPECT_EQ(copy->parent(), &otherWorld);
    EXPECT_EQ(theirs.poolCount(), 1u);
    EXPECT_EQ(mine.poolCount(), 0u);
    PoolsManager::ReleaseObject(*copy);
    EXPECT_EQ(theirs.GetPoolId(theirs.GetPrefabPoolId(*bullet))->freeObjects.size(), 1u);
    EXPECT_EQ(PoolsManager::InstantiatePrefab(*bullet, &otherWorld.transform()), copy);
}

// Copies get the template's name and a running number, and the preloaded ones wait inactive under
// the container.
TEST_F(PoolsTest, PreloadedCopiesAreNamedInOrderAndReusedOldestFirst) {
    PoolsManager& manager = makeManager(3);
    EXPECT_EQ(childNames(container(manager)),
              (std::vector<std::string>{"Bullet_0", "Bullet_1", "Bullet_2"}));
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(container(manager).child(i).activeSelf());

    engine::GameObject* a = take();
    EXPECT_EQ(a->name(), "Bullet_0");
    EXPECT_EQ(a->transform().parent(), &world->transform());
    EXPECT_TRUE(a->getComponent<PooledObject>()->Used());
    engine::GameObject* b = take();
    engine::GameObject* c = take();
    EXPECT_EQ(b->name(), "Bullet_1");
    EXPECT_EQ(c->name(), "Bullet_2");
    EXPECT_EQ(take()->name(), "Bullet_3");  // all handed out: one more copy, no more

    // b goes back before a, so b must come out first. Reuse of the latest release would give a
    // instead.
    PoolsManager::ReleaseObject(*b);
    PoolsManager::ReleaseObject(*a);
    EXPECT_EQ(take(), b);  // the one that waited longest
    EXPECT_EQ(take(), a);
    // Six takes were made, but only the fourth found no free copy, so the three preloaded ones
    // grew to 4.
    EXPECT_EQ(manager.GetPoolFromPrefab(*bullet).totalObjectsCount, 4);
}

TEST_F(PoolsTest, PreloadOfZeroCreatesThePoolOnly) {
    PoolsManager& manager = makeManager(0);
    // The pool exists before any copy does, and its numbering still starts at 0 with the first
    // take.
    EXPECT_EQ(manager.poolCount(), 1u);
    EXPECT_EQ(container(manager).childCount(), 0u);
    EXPECT_EQ(take()->name(), "Bullet_0");
}

TEST_F(PoolsTest, ReleaseParksBeforeNoticeAndTakePlacesBeforeNotice) {
    makeManager(1);
    std::vector<std::string> journal;
    engine::GameObject& copy = *take();
    journal.clear();
    // Attached after the first take, so the journal holds just the release and the second take.
    copy.getComponent<Probe>()->journal = &journal;
    PoolsManager::ReleaseObject(copy);
    // Listeners see the finished state both times: on release the object is already inactive and
    // under the container, on take it is already placed, parented and active. The rotation passed
    // here is all zeros, which counts as none given, so the copy gets the identity.
    engine::GameObject& again = *PoolsManager::InstantiatePrefab(
        *bullet, &world->transform(), engine::Vec3(5, 0, 0), engine::Quat(0, 0, 0, 0), true);
    EXPECT_EQ(journal, (std::vector<std::string>{"release Bullet_0 inactive under Container at 0",
                                                 "reset Bullet_0 active under World at 5"}));
    EXPECT_EQ(&again, &copy);
    EXPECT_EQ(again.transform().localRotation(), engine::Quat(1, 0, 0, 0));  // all-zero: none
}

TEST_F(PoolsTest, SecondReleaseWarnsAndKeepsOneFreeEntry) {
    PoolsManager& manager = makeManager();
    engine::GameObject& copy = *take();
    PoolsManager::ReleaseObject(copy);
    engine::log::Capture capture;
    PoolsManager::ReleaseObject(copy);
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"Releasing a non used object"});
    EXPECT_EQ(capture.entries()[0].context, "Bullet_0");
    // A second entry for the same copy would let two takers hold one object. The two takes below
    // show it from outside: the first gets the copy, the second a new one.
    EXPECT_EQ(manager.GetPoolFromPrefab(*bullet).freeObjects.size(), 1u);
    EXPECT_EQ(take(), &copy);
    EXPECT_EQ(take()->name(), "Bullet_1");
}

TEST_F(PoolsTest, ReleaseOfUnknownPoolWarnsAndChangesNothing) {
    makeManager();
    engine::GameObject& copy = *take();
    // Replaces the copy's pool id with one this manager has no pool for. The release must then
    // leave the copy as it was, still in use and under its parent.
    copy.getComponent<PooledObject>()->AddToPool(57);
    engine::log::Capture capture;
    PoolsManager::ReleaseObject(copy);
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"Releasing used object but no pool found"});
    EXPECT_TRUE(copy.getComponent<PooledObject>()->Used());
    EXPECT_EQ(copy.transform().parent(), &world->transform());
}

TEST_F(PoolsTest, ReleaseAllPooledChildrenReturnsNestedCopiesAndSkipsFreeOnes) {
    PoolsManager& manager = makeManager();
    engine::GameObject& root = scene.createObject("Level");
    engine::GameObject& sec = *PoolsManager::InstantiatePrefab(*section, &root.transform());
    sec.setActive(true);
    // The bullet hangs two levels below the pooled section. If the section alone went back, it
    // would carry the bullet into the container while the bullet still counted as used.
    engine::GameObject& shot = *take(&sec.child(0).transform());  // a bullet inside the turret
    engine::GameObject& loose = *take(&root.transform());
    PoolsManager::ReleaseObject(loose);  // already free: skipped, no warning
    sec.child(0).setActive(false);       // inactive copies are found too

    engine::log::Capture capture;
    PoolsManager::ReleaseAllPooledChildren(root.transform());
    EXPECT_EQ(capture.count(Level::Warning), 0u);
    // The bullet nested in the section copy went back to its own pool, as did the section.
    EXPECT_FALSE(sec.getComponent<PooledObject>()->Used());
    EXPECT_FALSE(shot.getComponent<PooledObject>()->Used());
    // The parent is the container itself, not the turret, so the section's next user does not get
    // a stray bullet with it.
    EXPECT_EQ(shot.transform().parent(), &container(manager).transform());
    EXPECT_EQ(sec.transform().parent(), &container(manager).transform());
    // Two free bullets: the one from the turret and the loose one released earlier, which must not
    // be entered twice.
    EXPECT_EQ(manager.GetPoolFromPrefab(*bullet).freeObjects.size(), 2u);
    EXPECT_EQ(manager.GetPoolFromPrefab(*section).freeObjects.size(), 1u);
    EXPECT_EQ(root.childCount(), 0u);
}

TEST_F(PoolsTest, ClearDestroysSilentlyAndNamingStartsAgain) {
    PoolsManager& manager = makeManager(2);
    engine::GameObject* out = take();
    // A copy warns about being destroyed only once it has woken, so without this the check for
    // silence would prove nothing.
    out->setActive(true);
    // One copy in use and one parked, since Clear has to destroy both kinds. The references turn
    // empty when their objects are gone, which a plain pointer could not show.
    engine::Ref<engine::GameObject> handedOut(out), parked(&container(manager).child(0));
    engine::log::Capture capture;
    manager.Clear();
    scene.frame(1.0f / 60.0f);
    EXPECT_FALSE(handedOut);
    EXPECT_FALSE(parked);
    EXPECT_EQ(capture.count(Level::Warning), 0u);
    // One pool is still counted after Clear, but the numbering starts over: the next copy is
    // Bullet_0, not Bullet_2.
    EXPECT_EQ(manager.poolCount(), 1u);
    EXPECT_EQ(take()->name(), "Bullet_0");
}

TEST_F(PoolsTest, DirectDestroyWarnsAndTheCopyIsNeverHandedOutAgain) {
    PoolsManager& manager = makeManager();
    engine::GameObject& copy = *take();
    copy.setActive(true);  // the warning comes from a copy that has woken
    PoolsManager::ReleaseObject(copy);
    engine::log::Capture capture;
    // The destruction is carried out by a later frame, so for now the copy still exists although
    // it is doomed. A take in that gap must pass over it, or its taker would lose the object in
    // the next frame.
    scene.destroy(copy);
    EXPECT_EQ(take()->name(), "Bullet_1");  // the doomed copy is skipped at once
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(
        capture.texts(Level::Warning),
        std::vector<std::string>{"Pooled object Bullet_0destroyed whereas not ready. You should "
                                 "not destroy a pooled , but use the PoolsManager"});
    // Once the frame has run, the destroyed copy has left the free list, and the only copy in use
    // is Bullet_1.
    EXPECT_EQ(manager.GetPoolFromPrefab(*bullet).freeObjects.size(), 0u);
    EXPECT_EQ(manager.GetPoolFromPrefab(*bullet).usedObjets.size(), 1u);
}

TEST_F(PoolsTest, WithoutManagerPooledTemplatesAreInstantiatedAndDestroyed) {
    engine::log::Capture capture;
    // No manager was made in this test. The take still gives an object, with a warning, and its
    // pool id of -1 marks it as belonging to no pool; the release then destroys it instead of
    // parking it.
    engine::GameObject* copy = take();
    EXPECT_EQ(
        capture.texts(Level::Warning),
        std::vector<std::string>{
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"});
    EXPECT_EQ(copy->getComponent<PooledObject>()->PoolId(), -1);
    engine::Ref<engine::GameObject> ref(copy);
    PoolsManager::ReleaseObject(*copy);
    scene.frame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(PoolsTest, PlainTemplatesGiveNewObjectsAsTheComponentAskedFor) {
    makeManager();
    // The rock has no PooledObject, so each call makes a new object even with a manager present.
    // The typed form returns the component, and only the call that passes true gives an active
    // object.
    Probe* a = PoolsManager::InstantiatePrefab<Probe>(*plain, &world->transform(), {}, {}, true);
    Probe* b = PoolsManager::InstantiatePrefab<Probe>(*plain, &world->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    engine::log::Capture capture;
    // Asking for a component the template lacks returns null and logs one error.
    EXPECT_EQ(PoolsManager::InstantiatePrefab<PooledObject>(*plain, &world->transform()), nullptr);
    EXPECT_EQ(capture.count(Level::Error), 1u);
}

TEST_F(PoolsTest, DelayedReleaseWaitsGameTimeEvenWhenTheObjectIsInactive) {
    PoolsManager& manager = makeManager();
    engine::GameObject& copy = *take();  // inactive: its own routines could not run
    PoolsManager::DelayReleaseObject(copy, 0.5f);
    // Each frame of 0.018 s is worth 0.009 s of game time. 50 frames make 0.45 s, short of the 0.5
    // s delay, and 10 more make 0.54 s. Counted in real time, the release would have come after 28
    // frames.
    scene.time().timeScale = 0.5f;
    for (int i = 0; i < 50; ++i) scene.frame(0.018f);  // 0.45 s of game time
    EXPECT_TRUE(copy.getComponent<PooledObject>()->Used());
    for (int i = 0; i < 10; ++i) scene.frame(0.018f);
    EXPECT_FALSE(copy.getComponent<PooledObject>()->Used());
    EXPECT_EQ(copy.transform().parent(), &container(manager).transform());
}

TEST_F(PoolsTest, DelayedDestroyRestartsItsCountdownOnEveryTake) {
    auto timed = makeTemplate(assets, R"({"name": "Spark", "components": [{"type": "PooledObject"},
        {"type": "DelayedDestroy", "delay": 0.1}]})");
    makeManager();
    engine::GameObject& spark =
        *PoolsManager::InstantiatePrefab(*timed, &world->transform(), {}, {}, true);
    // Stops as soon as the copy is released. The limit of 10 frames is 0.2 s, twice the delay, so
    // a release that does not come fails the check below instead of looping for ever.
    for (int i = 0; i < 10 && spark.getComponent<PooledObject>()->Used(); ++i) scene.frame(0.02f);
    EXPECT_FALSE(spark.getComponent<PooledObject>()->Used());
    engine::GameObject& again =
        *PoolsManager::InstantiatePrefab(*timed, &world->transform(), {}, {}, true);
    EXPECT_EQ(&again, &spark);
    // The countdown had run out before the release. If the take did not put it back to 0.1 s, the
    // copy would be released again in its first frame, which the lines below rule out.
    EXPECT_FLOAT_EQ(spark.getComponent<toolkit::DelayedDestroy>()->remainingDelay, 0.1f);
    scene.frame(0.02f);
    EXPECT_TRUE(spark.getComponent<PooledObject>()->Used());
}

TEST_F(PoolsTest, SaveCurrentToPreloadingRecordsPoolSizes) {
    PoolsManager& manager = makeManager(1);
    take();
    take();
    manager.SaveCurrentToPreloading();
    // The bullet's entry is updated, not added again. The first take uses the preloaded copy and
    // the second makes another, so the recorded count goes from 1 to 2.
    ASSERT_EQ(manager.preloadPrefabs.size(), 1u);
    EXPECT_EQ(manager.preloadPrefabs[0].preloadCount, 2);
}

TEST_F(PoolsTest, PoolsOutliveTheirTemplates) {
    PoolsManager& manager = makeManager(1);
    auto shortLived =
        makeTemplate(assets, R"({"name": "Flash", "components": [{"type": "PooledObject"}]})");
    engine::GameObject& flash = *PoolsManager::InstantiatePrefab(*shortLived, &world->transform());
    // From here on the pool must not reach for its template: the release and the saving below both
    // work without it.
    shortLived.reset();  // a template owned by its caller, gone while its copy lives on
    PoolsManager::ReleaseObject(flash);
    manager.SaveCurrentToPreloading();
    ASSERT_EQ(manager.preloadPrefabs.size(), 2u);
    // The pool is still recorded with its one copy, but its prefab reference is empty because
    // there is nothing left to refer to.
    EXPECT_EQ(manager.preloadPrefabs[1].preloadCount, 1);
    EXPECT_FALSE(manager.preloadPrefabs[1].prefab);
    // The bullets' pool is not disturbed: its preloaded copy is still the next one out.
    EXPECT_EQ(take()->name(), "Bullet_0");
}

}  // namespace

namespace {

TEST_F(PoolsTest, ListenersAddedOrRemovedBetweenUsesAreFollowed) {
    makeManager();
    std::vector<std::string> journal;
    engine::GameObject& copy = *take();
    PoolsManager::ReleaseObject(copy);  // the copy's listeners have been looked up once
    // The template's own Probe has no journal, so entries can only come from this added one. It
    // arrives while the copy is parked, and the next take must find it.
    Probe& late = copy.addComponent<Probe>();
    late.journal = &journal;
    take();
    EXPECT_EQ(journal.size(), 1u);
    // Destroyed at once, not at the end of the frame, so a remembered list of listeners would now
    // hold a dead pointer.
    scene.destroyImmediate(late);
    PoolsManager::ReleaseObject(copy);  // must not reach the destroyed listener
    EXPECT_EQ(journal.size(), 1u);
}

// A listener that gives its own object back while it is being taken.
struct Bouncer : engine::Component, toolkit::PooledObjectListener {
    int releases = 0;
    void OnRelease() override { ++releases; }
    void OnReset() override { PoolsManager::ReleaseObject(gameObject()); }
};

// Removes the copy's other listeners as soon as it is given back.
struct Scrubber : engine::Component, toolkit::PooledObjectListener {
    void OnRelease() override {
        // Takes the probe away in the middle of the notices, while the release is still going
        // through the listeners.
        if (Probe* probe = getComponent<Probe>()) scene().destroyImmediate(*probe);
    }
    void OnReset() override {}
};

TEST_F(PoolsTest, ListenerDestroyedByAnEarlierOneIsNotTold) {
    engine::componentTypes().add<Scrubber>("Scrubber");
    // The Scrubber stands before the Probe so that it is told first. The release must then notice
    // that the next listener is gone, as calling it would use freed memory.
    auto scrubbed =
        makeTemplate(assets, R"({"name": "Husk", "components": [{"type": "PooledObject"},
        {"type": "Scrubber"}, {"type": "Probe"}]})");
    makeManager();
    engine::GameObject& husk = *PoolsManager::InstantiatePrefab(*scrubbed, &world->transform());
    std::vector<std::string> journal;
    // Set after the take, so an empty journal means that no release notice reached the probe.
    husk.getComponent<Probe>()->journal = &journal;
    PoolsManager::ReleaseObject(husk);
    EXPECT_EQ(husk.getComponent<Probe>(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PoolsTest, ReleaseFromInsideATakeLeavesTheCopyFreeOnce) {
    engine::componentTypes().add<Bouncer>("Bouncer");
    auto bouncy = makeTemplate(
        assets,
        R"({"name": "Ball", "components": [{"type": "PooledObject"}, {"type": "Bouncer"}]})");
    PoolsManager& manager = makeManager();
    // The Bouncer releases the ball during its reset notice, before InstantiatePrefab returns. The
    // caller still gets the object, but it is already free.
    engine::GameObject& ball = *PoolsManager::InstantiatePrefab(*bouncy, &world->transform());
    EXPECT_FALSE(ball.getComponent<PooledObject>()->Used());
    EXPECT_EQ(ball.getComponent<Bouncer>()->releases, 1);
    // Exactly one entry, and it is in the free list. A take that marked the copy as used after the
    // notices would undo the inner release.
    EXPECT_EQ(manager.GetPoolFromPrefab(*bouncy).freeObjects.size(), 1u);
    EXPECT_EQ(manager.GetPoolFromPrefab(*bouncy).usedObjets.size(), 0u);
}

}  // namespace

namespace {

// Gives its object back whenever it is disabled, which a release itself does.
struct ReleaseOnDisable : engine::Component {
    // A release deactivates its object, which calls this again before the outer release has
    // finished.
    void onDisable() override { PoolsManager::ReleaseObject(gameObject()); }
};

TEST_F(PoolsTest, ReleaseReenteredWhileDeactivatingCountsAsSecondRelease) {
    engine::componentTypes().add<ReleaseOnDisable>("ReleaseOnDisable");
    auto sticky = makeTemplate(assets, R"({"name": "Mine", "components": [{"type": "PooledObject"},
        {"type": "ReleaseOnDisable"}]})");
    PoolsManager& manager = makeManager();
    // Taken active, because deactivating an object that is already inactive would not set off the
    // inner release.
    engine::GameObject& mine =
        *PoolsManager::InstantiatePrefab(*sticky, &world->transform(), {}, {}, true);
    engine::log::Capture capture;
    PoolsManager::ReleaseObject(mine);
    // The inner release finds the object no longer in use, warns and stops there. That ends the
    // recursion and leaves one free entry.
    EXPECT_EQ(capture.texts(Level::Warning),
              std::vector<std::string>{"Releasing a non used object"});
    EXPECT_EQ(manager.GetPoolFromPrefab(*sticky).freeObjects.size(), 1u);
    // If the inner release had entered the copy a second time, both takes would return the same
    // object. The second makes Mine_1 instead.
    EXPECT_EQ(PoolsManager::InstantiatePrefab(*sticky, &world->transform()), &mine);
    EXPECT_EQ(PoolsManager::InstantiatePrefab(*sticky, &world->transform())->name(), "Mine_1");
}

}  // namespace

namespace {

TEST_F(PoolsTest, DelayedReleaseWithoutManagerReleasesAtOnce) {
    engine::GameObject& rock = *PoolsManager::InstantiatePrefab(*plain, &world->transform());
    engine::Ref<engine::GameObject> ref(&rock);
    // Nothing in the scene could wait out the 10 s, so the delay is dropped. The rock is marked
    // for destruction within the call and is gone after the next frame.
    PoolsManager::DelayReleaseObject(rock, 10.0f);
    EXPECT_TRUE(rock.isPendingDestroy());
    scene.frame(0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace
