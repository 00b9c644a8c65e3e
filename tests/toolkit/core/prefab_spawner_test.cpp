// Template spawners: one copy at a time at the origin, pooled copies going back to their pool,
// moved copies left alone, foreign children cleaned, the pool notices, the recursive spawn and
// a template that spawns itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/prefab_spawner.h"
#include "toolkit/core/register_core_types.h"

namespace {

using engine::log::Level;

// The manager is added to an inactive object so that poolsContainer is already set when the object
// is activated. The tests rely on a released copy ending up under that container.
class PrefabSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::registerToolkitCoreTypes();
        engine::GameObject& pools = scene.createObject("Pools");
        pools.setActive(false);
        manager = &pools.addComponent<toolkit::PoolsManager>();
        container = &scene.createObject("Container", &pools);
        manager->poolsContainer = container;
        pools.setActive(true);
    }
    // Uses EXPECT and not ASSERT because the ASSERT macros return without a value, which a
    // function with a result cannot do. The JSON passed in has to be well formed, as parsed is
    // dereferenced right after the check.
    engine::AssetRef<engine::Template> makeTemplate(const std::string& name,
                                                    const std::string& json) {
        std::string error;
        auto parsed = engine::parseJson(json, error);
        EXPECT_TRUE(parsed) << error;
        auto t = std::make_shared<engine::Template>();
        EXPECT_TRUE(engine::loadTemplateInto(*t, assets, name, *parsed, error)) << error;
        return {t, name};
    }
    // The object stays inactive until the prefab is assigned, because activation makes the first
    // copy: tests read s.instance as soon as this returns. The spawner itself sits at x = 5, so a
    // copy with local position 0 is at the spawner's origin and not at the world's.
    toolkit::PrefabSpawner& spawner(const engine::AssetRef<engine::Template>& prefab) {
        engine::GameObject& object = scene.createObject("Spawner");
        object.transform().setLocalPosition({5, 0, 0});
        object.setActive(false);
        auto& s = object.addComponent<toolkit::PrefabSpawner>();
        s.prefab = prefab;
        object.setActive(true);
        return s;
    }
    // Destroyed children stay in childCount() until the next scene frame, so right after a respawn
    // the plain count would still include the old copy.
    size_t liveChildren(const engine::GameObject& object) const {
        size_t count = 0;
        for (size_t i = 0; i < object.childCount(); ++i)
            count += object.child(i).isPendingDestroy() ? 0 : 1;
        return count;
    }

    // Members are destroyed in reverse order, so the scene and its objects go before the assets.
    // manager and container only point into the scene.
    engine::Assets assets{"."};
    engine::Scene scene;
    toolkit::PoolsManager* manager = nullptr;
    engine::GameObject* container = nullptr;
};

TEST_F(PrefabSpawnerTest, SpawningTwiceLeavesOneCopyAtTheOrigin) {
    auto rock = makeTemplate("rock", R"({"name": "Rock", "position": [1, 2, 3],
        "scale": [2, 2, 2]})");
    toolkit::PrefabSpawner& s = spawner(rock);
    engine::GameObject* first = s.instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // The template asks for position (1, 2, 3) and scale 2, so these two checks show that the
    // spawner overrides both.
    EXPECT_EQ(first->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(first->transform().localScale(), engine::Vec3(1.0f));
    s.Spawn();
    EXPECT_TRUE(first->isPendingDestroy());
    EXPECT_EQ(liveChildren(s.gameObject()), 1u);
    // The frame removes the copy marked above, which brings the raw child count down to the live
    // one. first must not be used after this.
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(s.gameObject().childCount(), 1u);
}

TEST_F(PrefabSpawnerTest, APooledCopyGoesBackToItsPoolAndComesBackWithTheOwner) {
    auto bullet = makeTemplate("bullet", R"({"name": "Bullet",
        "components": [{"type": "PooledObject"}]})");
    toolkit::PrefabSpawner& s = spawner(bullet);
    engine::GameObject* first = s.instance.get();
    ASSERT_NE(first, nullptr);
    // The PooledObject component in the template makes the difference: the copy is switched off
    // and handed to the container, where the plain rock would be marked for destruction.
    s.OnRelease();
    EXPECT_EQ(first->parent(), container);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(s.instance);
    s.OnReset();
    EXPECT_EQ(s.instance.get(), first);  // the same copy, taken again
    EXPECT_EQ(first->parent(), &s.gameObject());
}

TEST_F(PrefabSpawnerTest, AMovedCopySurvivesAndForeignChildrenAreCleaned) {
    auto rock = makeTemplate("rock", R"({"name": "Rock"})");
    toolkit::PrefabSpawner& s = spawner(rock);
    engine::GameObject* moved = s.instance.get();
    engine::GameObject& elsewhere = scene.createObject("Elsewhere");
    // Being a child of the spawner is what counts at the next Spawn(). The copy made by the
    // spawner is spared once it has another parent, while an object it never made is removed for
    // being its child.
    moved->transform().setParent(&elsewhere.transform());
    engine::GameObject& foreign = scene.createObject("Foreign", &s.gameObject());
    s.Spawn();
    EXPECT_FALSE(moved->isPendingDestroy());
    EXPECT_TRUE(foreign.isPendingDestroy());
    EXPECT_NE(s.instance.get(), moved);
    EXPECT_EQ(liveChildren(s.gameObject()), 1u);
}

TEST_F(PrefabSpawnerTest, WithoutATemplateNothingChanges) {
    toolkit::PrefabSpawner& s = spawner({});
    engine::GameObject& kept = scene.createObject("Kept", &s.gameObject());
    // Without a prefab Spawn() leaves even the foreign child alone, unlike in the test above, so
    // the cleaning depends on there being something to spawn.
    s.Spawn();
    EXPECT_FALSE(kept.isPendingDestroy());
    EXPECT_FALSE(s.instance);
}

TEST_F(PrefabSpawnerTest, ATemplateThatSpawnsItselfStopsAtTheDepthLimit) {
    auto loop = std::make_shared<engine::Template>();
    {
        std::string error;
        auto parsed = engine::parseJson(
            R"({"name": "Loop", "components": [{"type": "PrefabSpawner"}]})", error);
        ASSERT_TRUE(engine::loadTemplateInto(*loop, assets, "loop", *parsed, error)) << error;
    }
    // The reference to itself is set in code, once the template exists. It makes the template hold
    // itself, so it has to be cleared at the end of the test.
    loop->root().getComponent<toolkit::PrefabSpawner>()->prefab = {loop, "loop"};
    // The capture has to exist before spawner(), since the whole chain of copies unfolds inside
    // that call. Only one error is expected for the chain, not one for each level.
    engine::log::Capture capture;
    toolkit::PrefabSpawner& s = spawner({loop, "loop"});
    EXPECT_EQ(capture.count(Level::Error), 1u);
    int depth = 0;
    // Follows the first child down from the outer spawner, which is not counted itself. With a
    // limit of 3 the chain would be spawner, copy, copy, copy, giving a depth of 3.
    for (const engine::GameObject* o = &s.gameObject(); o->childCount() > 0; o = &o->child(0))
        ++depth;
    EXPECT_EQ(depth, toolkit::kMaxSpawnDepth);
    loop->root().getComponent<toolkit::PrefabSpawner>()->prefab = {};  // no cycle left behind
}

TEST_F(PrefabSpawnerTest, RecursiveSpawnRespawnsEverySpawnerBelowTheRoot) {
    auto leaf = makeTemplate("leaf", R"({"name": "Leaf"})");
    engine::GameObject& root = scene.createObject("Root");
    toolkit::PrefabSpawner& a = spawner(leaf);
    toolkit::PrefabSpawner& b = spawner(leaf);
    a.gameObject().transform().setParent(&root.transform());
    b.gameObject().transform().setParent(&root.transform());
    engine::GameObject* firstA = a.instance.get();
    engine::GameObject* firstB = b.instance.get();
    toolkit::PrefabSpawner::RecursiveSpawn(root);
    // The old copies are only marked and still exist here, so a new copy cannot have reused their
    // address and comparing pointers is meaningful.
    EXPECT_NE(a.instance.get(), firstA);
    EXPECT_NE(b.instance.get(), firstB);
    EXPECT_TRUE(firstA->isPendingDestroy());
    EXPECT_EQ(liveChildren(a.gameObject()), 1u);
    EXPECT_EQ(liveChildren(b.gameObject()), 1u);
}

}  // namespace
