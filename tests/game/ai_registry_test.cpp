// The enemy registry and its controller in a run: spawning at the section's creation, the
// warm-up that targets, counts and runs one frame of behaviour, the start, kills into the score
// once each, the win that stops the enemies, and enemies leaving the list while it is called.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/damageable.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_manager.h"
#include "game/enemies/ai_spawner.h"
#include "tests/game/enemy_world.h"
#include "tests/game/game_world.h"

namespace {

// Tests the enemy registry at two levels. The fixture writes JSON templates into temporary content
// and builds a small game from them, so the core's Warmup, Go and Win drive the spawners, the
// counts and the manager's CanUpdate flag. The pass tests use a bare EnemyWorld instead and call
// forEach themselves, changing the list from inside the callback. In the fixture a test has to
// call Warmup before it reads enemies or the player, and Go before it expects behaviour to run.
constexpr const char* kEnemy = R"({
  "name": "Enemy", "id": "self", "layer": "Enemy",
  "components": [
    {"type": "AI", "aiDef": "enemy_def.json", "damageable": "@self", "vulnerable": "@self",
     "body": "@self", "collider": "@self", "randomRotation": "@self", "leanTransform": "@lean",
     "maxSpeed": 3, "acceleration": 10},
    {"type": "Damageable", "initHp": 2},
    {"type": "Vulnerable", "team": "Enemy", "damageable": "@self"},
    {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationY": true,
     "freezeRotationZ": true},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]},
    {"type": "RandomRotation"}
  ],
  "children": [{"name": "Lean", "id": "lean"}]
})";

// Three spawners on the far row of the 3 x 3 section (one with a patrol) and an inactive one.
constexpr const char* kSpawners = R"(
  {"name": "Floor", "position": [3, -0.5, 3], "components": [
    {"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "SpawnerA", "position": [1, 0, 5], "components": [
    {"type": "AiSpawner", "forcePrefab": "templates/enemy.json"}]},
  {"name": "SpawnerB", "position": [3, 0, 5], "components": [
    {"type": "AiSpawner", "forcePrefab": "templates/enemy.json"}]},
  {"name": "SpawnerC", "id": "patrolled", "position": [5, 0, 5], "components": [
    {"type": "AiSpawner", "forcePrefab": "templates/enemy.json", "patrol": "@patrolled"},
    {"type": "AIPatrol", "patrolPoints": [{"position": [5, 0, 1], "lookAngle": 0,
                                           "stayDuration": 1}]}]},
  {"name": "Inactive", "active": false, "position": [3, 0, 3], "components": [
    {"type": "AiSpawner", "forcePrefab": "templates/enemy.json"}]}
)";

class AIRegistryTest : public ::testing::Test {
protected:
    // The template names its layer as text and the spawners name the template by path, so the
    // layer names and the enemy files are put in place before the small game is written and
    // loaded.
    AIRegistryTest() {
        game_test::registerTypes();
        engine::layers().names[game_test::kEnemyLayer] = "Enemy";
        engine::layers().names[game_test::kCorpseLayer] = "Corpse";
        content.write("templates/enemy.json", kEnemy);
        content.write("enemy_def.json", R"({"aiActivationDistance": 2})");
        def = game_test::writeSmallGame(content, kSpawners);
        content.write("templates/knight.json", R"({"name": "Knight", "components": [
            {"type": "Player"}]})");
        // The player prefab is loaded from the file written just above and has to be set before
        // the world is built from the definition.
        def->player.prefab = engine::AssetRef<engine::Template>(
            content.assets().load<engine::Template>("templates/knight.json"),
            "templates/knight.json");
        world = std::make_unique<game_test::GameWorld>(def, content.assets(), true);
        manager = game::AIManager::Instance(world->scene);
    }
    ~AIRegistryTest() override { engine::layers() = savedLayers; }

    // Copies the pointers in the registry's order. Tests index this copy, so ais[1] still means
    // the same enemy after a death has shortened the manager's own list.
    std::vector<game::AI*> registered() const {
        std::vector<game::AI*> all;
        manager->forEach([&](game::AI& ai) { all.push_back(&ai); });
        return all;
    }
    // The current player comes back as a type without a transform, so it is cast to Component to
    // reach one. The result is dereferenced unchecked: call this only once a warm-up has produced
    // a player.
    engine::Vec3 playerPosition() const {
        return dynamic_cast<engine::Component*>(world->core->CurrentPlayer())
            ->transform()
            .position();
    }

    // Initialised before the constructor body renames any layer, so it holds the table as it was.
    // The destructor puts it back, since the table is global and would otherwise carry the names
    // into other tests.
    engine::LayerTable savedLayers = engine::layers();
    game_test::TempContent content;
    std::shared_ptr<game::CoreDef> def;
    // Declared after the content and the definition, so it is destroyed before them. The manager
    // pointer below is found through this world's scene and is not owned here.
    std::unique_ptr<game_test::GameWorld> world;
    game::AIManager* manager = nullptr;
};

TEST_F(AIRegistryTest, TheWarmupSpawnsTargetsAndCountsThenTheEnemiesWait) {
    ASSERT_NE(manager, nullptr);
    world->core->Warmup(0);
    const std::vector<game::AI*> ais = registered();
    ASSERT_EQ(ais.size(), 3u) << "the inactive spawner spawns nothing";
    EXPECT_EQ(world->enemies->AiToKillLevel, 3);
    EXPECT_EQ(world->enemies->AiKilledLevel, 0);
    // Same order as the active spawners in kSpawners. The loop pairs enemies and positions by
    // index, so a reordered spawner list needs the same change here.
    const engine::Vec3 spawns[] = {{1, 0, 5}, {3, 0, 5}, {5, 0, 5}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        game::AI& ai = *ais[i];
        EXPECT_TRUE(engine::approxEqual(ai.transform().position(), spawns[i]));
        ASSERT_NE(ai.Target(), nullptr);
        EXPECT_EQ(ai.Target(), dynamic_cast<game::Player*>(world->core->CurrentPlayer()));
        EXPECT_FALSE(ai.CanMove);
        EXPECT_FALSE(ai.CanShoot()) << "set-up not run yet: no activation distance";
    }
    // The two without a patrol face the player; the patrolled one took one patrol step (a
    // turn towards its point, without moving).
    for (size_t i = 0; i < 2; ++i) {
        const engine::Vec3 toPlayer = playerPosition() - ais[i]->transform().position();
        EXPECT_LT(engine::angleBetween(ais[i]->transform().forward(), toPlayer), 0.01f);
    }
    EXPECT_TRUE(ais[2]->activated) << "the patrol keeps it awake";
    EXPECT_EQ(ais[2]->currentSpeed, 0);
    EXPECT_FALSE(manager->CanUpdate);

    // Waiting: frames pass and nobody moves until the run starts.
    const engine::Vec3 at = ais[2]->transform().position();
    // The same 30 frames run before and after Go, so the start is the only difference. The third
    // enemy is the one watched because its patrol point (5, 0, 1) lies 4 units from its spawn at
    // (5, 0, 5), which gives it somewhere to walk.
    world->frames(30);
    EXPECT_TRUE(engine::approxEqual(ais[2]->transform().position(), at));
    world->core->Go();
    EXPECT_TRUE(manager->CanUpdate);
    for (game::AI* ai : ais) EXPECT_TRUE(ai->CanMove);
    world->frames(30);
    EXPECT_FALSE(engine::approxEqual(ais[2]->transform().position(), at)) << "patrolling";
}

TEST_F(AIRegistryTest, EachKillScoresOnceAndCountsTowardsTheProgress) {
    world->core->Warmup(0);
    world->core->Go();
    world->frames(2);
    const std::vector<game::AI*> ais = registered();
    ASSERT_EQ(ais.size(), 3u);
    std::vector<int> scored;
    // Records each amount as it is announced. The total alone could not tell one event of 1 from
    // an additional event that adds nothing.
    world->score->onScore.addListener(
        *world->score, [&](int amount, engine::Transform*, game::ScoreController::ScoreType) {
            scored.push_back(amount);
        });
    game::Damageable& hp = *ais[1]->damageable;
    // The template gives 2 hit points, so the first hit of 5 already kills.
    hp.TakeDamages(5, ais[0]->transform());
    hp.TakeDamages(5, ais[0]->transform());  // already destroyed: nothing
    hp.ForceDestroy();                       // a destroy fired again is not a second kill
    EXPECT_EQ(world->enemies->AiKilledLevel, 1);
    EXPECT_EQ(world->score->Score(), 1);
    EXPECT_EQ(scored, std::vector<int>{1});
    EXPECT_EQ(registered().size(), 2u);
    // A revive and a new start: the counts stay.
    world->core->Go();
    EXPECT_EQ(world->enemies->AiToKillLevel, 3);
    EXPECT_EQ(world->enemies->AiKilledLevel, 1);
    // The next warm-up counts afresh; the old enemies' listeners went with them.
    world->core->Warmup(0);
    world->frames(1);
    // Three again although one had died: the spawners make a full set at each warm-up, and enemies
    // left over from the previous one must not be added to it.
    EXPECT_EQ(world->enemies->AiToKillLevel, 3);
    EXPECT_EQ(world->enemies->AiKilledLevel, 0);
    EXPECT_EQ(world->score->Score(), 0);
}

TEST_F(AIRegistryTest, AWinStopsTheEnemies) {
    world->core->Warmup(0);
    world->core->Go();
    world->frames(2);
    world->core->Win();
    EXPECT_FALSE(manager->CanUpdate);
    // Nobody has died in this test, so the patrolled enemy is still third in the registry.
    game::AI& patrolled = *registered()[2];
    // Speed and heading are compared with their values at the win, not with zero: stopping the
    // calls leaves the agent's state as it stood.
    const float speed = patrolled.currentSpeed;
    const engine::Quat facing = patrolled.transform().rotation();
    world->frames(20);
    EXPECT_EQ(patrolled.currentSpeed, speed) << "no longer called";
    EXPECT_TRUE(engine::approxEqual(patrolled.transform().rotation(), facing));
}

// Enemies leaving the list while the registry calls them: the others are each called once.
TEST(AIRegistryPassTest, AnEnemyLeavingDuringAPassSkipsNobodyAndRepeatsNobody) {
    struct Case {
        const char* what;
        size_t caller;  // the enemy during whose call...
        size_t leaver;  // ...this one leaves
        bool byDeath;
    } cases[] = {
        {"a later one dies", 0, 1, true},  {"an earlier one dies", 2, 0, true},
        {"the caller dies", 1, 1, true},   {"a later one is unregistered", 0, 2, false},
        {"the last one dies", 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game_test::EnemyWorld w;
        // Each case gets a fresh world with enemies at x = 0, 3, 6 and 9, because the case before
        // has removed one.
        game::Player& player = w.player({0, 0, 50});
        std::vector<game::AI*> ais;
        for (int i = 0; i < 4; ++i) ais.push_back(&w.enemy({float(i) * 3, 0, 0}));
        for (game::AI* ai : ais) ai->SetTarget(player);
        std::vector<size_t> called;
        w.manager->forEach([&](game::AI& ai) {
            // The index comes from the untouched local vector, not from the registry, so it keeps
            // naming the same enemy when the registry's list changes during the pass.
            const size_t index = size_t(std::find(ais.begin(), ais.end(), &ai) - ais.begin());
            called.push_back(index);
            if (index != c.caller) return;
            if (c.byDeath) {
                // More damage than an enemy has hit points. Its death takes it out of the registry
                // at once, while forEach is still running.
                ais[c.leaver]->damageable->TakeDamages(100, player.transform());
            } else {
                w.manager->UnRegister(*ais[c.leaver]);
            }
        });
        std::vector<size_t> expected;
        // An enemy that leaves after its own turn, or during it, has been called; one that leaves
        // before its turn must not be. With caller 0 and leaver 1 the pass is 0, 2, 3. With caller
        // 2 and leaver 0 it is 0, 1, 2, 3: erasing entry 0 on the spot would shift enemy 3 into
        // the slot just visited and skip it.
        for (size_t i = 0; i < 4; ++i)
            if (i != c.leaver || c.leaver <= c.caller) expected.push_back(i);
        EXPECT_EQ(called, expected);
        EXPECT_EQ(w.manager->count(), 3u);
        // The list closed up: the next pass calls the three that are left.
        std::vector<game::AI*> left;
        w.manager->forEach([&](game::AI& ai) { left.push_back(&ai); });
        EXPECT_EQ(left.size(), 3u);
        EXPECT_EQ(std::find(left.begin(), left.end(), ais[c.leaver]), left.end());
        // The registry's own pass with a death inside it runs clean too.
        w.play(2);
    }
}

TEST(AIRegistryPassTest, AnEnemyJoiningDuringAPassWaitsForTheNext) {
    game_test::EnemyWorld w;
    game::AI& first = w.enemy({0, 0, 0});
    game::AI& second = w.enemy({3, 0, 0});
    int calls = 0;
    // Both enemies are already registered, so adding the second again makes three entries. The
    // pass still ends after two calls: an entry added while it runs is not reached.
    w.manager->forEach([&](game::AI&) {
        if (++calls == 1) w.manager->Register(second);
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w.manager->count(), 3u) << "no duplicate check";
    w.manager->Clear();
    EXPECT_EQ(w.manager->count(), 0u);
    EXPECT_FALSE(w.manager->CanUpdate);
    (void)first;
}

TEST(AIRegistryPassTest, ADestroyedEnemyLeavesTheRegistry) {
    game_test::EnemyWorld w;
    game::AI& ai = w.enemy({0, 0, 0});
    w.enemy({3, 0, 0});
    // The count is read after a frame, which gives the destruction time to take effect and the
    // enemy to leave the list.
    w.scene.destroy(ai.gameObject());
    w.frames(1);
    EXPECT_EQ(w.manager->count(), 1u);
}

}  // namespace
