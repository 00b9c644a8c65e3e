// An enemy's look follows its hit points: the ratio to scale and to an entry of its type's
// prepared materials, the materials made once and shared by every enemy of the type, new ones
// for a type that was not prepared, the corpse's material, the debug colour switch, and the
// death burst in the colour the enemy had.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/damageable.h"
#include "game/combat/toolkit_combat_feedback.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_materials_provider.h"
#include "game/enemies/ai_trail.h"
#include "game/enemies/ai_visual_hp.h"
#include "game/enemies/material_match_ai.h"
#include "tests/game/enemy_world.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/fx.h"

namespace {

using game_test::EnemyWorld;

// Follows an enemy's hit points to what is seen of it. The fixture has a provider prepare
// materials for one type, red at the low end and blue at the high end, and enemy() wires a visual
// to an agent, its Damageable and a renderer. A hit then changes scale and material through the
// visual, from which the trail takes its width, duration and colour, and the death burst must show
// the last living look. Expected looks are given as an index into the prepared materials, so the
// provider has to prepare the type before an enemy of it is made.
std::shared_ptr<game::AIDef> redToBlue() {
    auto def = std::make_shared<game::AIDef>();
    def->aiActivationDistance = 15;
    // The ratio is (hit points - 1) / 10, held between 0 and 1, so one hit point more moves the
    // look by ten entries and the scale by 0.1.
    def->aiVisualMaxHp = 10;
    def->aiVisualMinScale = 1;
    def->aiVisualMaxScale = 2;
    const engine::GradientColorKey keys[] = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
    def->aiColorGradient.setColorKeys(keys);
    def->aiMat = engine::AssetRef<engine::Material>(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Enemy"), "enemy.json");
    def->deadMaterial = engine::AssetRef<engine::Material>(
        std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Dead"), "dead.json");
    return def;
}

class AIVisualTest : public ::testing::Test {
protected:
    // The member initialisers below run before this body, so the world and the definition already
    // exist when the provider is added and prepares its materials.
    AIVisualTest() {
        provider = &world.object("Materials").addComponent<game::AIMaterialsProvider>();
        provider->GenerateInstance(*def);
    }

    // An enemy of the prepared type with `hp` hit points and its visual.
    game::AIVisualHP& enemy(int hp, std::shared_ptr<game::AIDef> type = nullptr) {
        game::AI& ai = world.enemy({0, 0, static_cast<float>(world.enemies) * 3});
        ai.aiDef = engine::AssetRef<game::AIDef>(type ? type : def, "type.json");
        // The hit points are changed after the agent has been made, and Revive brings the current
        // ones up to the new initial value.
        ai.damageable->initHp = hp;
        ai.damageable->Revive();
        // Built inactive and switched on once wired, as a loaded template is.
        engine::GameObject& look = world.scene.createObject("Look", &ai.gameObject());
        look.setActive(false);
        auto& renderer = look.addComponent<engine::MeshRenderer>();
        auto& visual = look.addComponent<game::AIVisualHP>();
        visual.ai = engine::Ref<game::AI>(ai);
        visual.damageable = ai.damageable;
        visual.renderer = engine::Ref<engine::Renderable>(renderer);
        // Some tests check the look with no frame in between, so switching the object on has to
        // apply the first scale and material by itself.
        look.setActive(true);
        return visual;
    }

    // Only one type is prepared in these tests, so the front pair belongs to it. The index is the
    // ratio in hundredths, from 0 to 100.
    const std::shared_ptr<engine::Material>& entry(size_t k) const {
        return provider->coloredInstances.front().second[k];
    }

    EnemyWorld world;
    std::shared_ptr<game::AIDef> def = redToBlue();
    game::AIMaterialsProvider* provider = nullptr;
};

TEST_F(AIVisualTest, HitPointsGiveScaleAndPreparedMaterial) {
    // 6 hit points give (6 - 1) / 10 = 0.5: scale 1.5 and entry 50. 11 reach the top, and 30 are
    // held there instead of running past the last entry.
    struct Case {
        int hp;
        float scale;
        size_t entry;
    } cases[] = {{1, 1.0f, 0}, {6, 1.5f, 50}, {11, 2.0f, 100}, {30, 2.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        game::AIVisualHP& visual = enemy(c.hp);
        EXPECT_FLOAT_EQ(visual.transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(visual.transform().localScale().z, c.scale);
        EXPECT_EQ(visual.renderer->sharedMaterial(), entry(c.entry));
        EXPECT_EQ(visual.GetColor(), game::AIMaterialsProvider::GetAiColor(c.entry / 100.0f, *def));
    }
}

TEST_F(AIVisualTest, MaterialsArePreparedOnceAndShared) {
    ASSERT_EQ(provider->coloredInstances.size(), 1u);
    // Hundredths from 0 to 100 with both ends included make 101.
    ASSERT_EQ(provider->coloredInstances.front().second.size(), 101u);
    EXPECT_EQ(entry(0)->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(entry(100)->color(), engine::Color(0, 0, 1, 1));
    EXPECT_NE(entry(0).get(), def->aiMat.get());  // copies, the base stays as it was
    // A ratio between two entries takes the lower one: 0.555 falls between 55 and 56 and gives 55.
    EXPECT_EQ(provider->GetMaterial(*def, 0.555f), entry(55));

    game::AIVisualHP& a = enemy(6);
    game::AIVisualHP& b = enemy(6);
    EXPECT_EQ(a.renderer->sharedMaterial(), b.renderer->sharedMaterial());
    // A hit swaps to another prepared entry; nothing new is made.
    b.damageable->TakeDamages(2, a.transform());
    // 6 - 2 leaves 4 hit points, so the ratio is 0.3: entry 30 and scale 1.3. The hit applies both
    // at once, with no frame run.
    EXPECT_EQ(b.renderer->sharedMaterial(), entry(30));
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 1.3f);
}

TEST_F(AIVisualTest, FatalHitShowsTheSmallestSizeAndTheCorpseMaterial) {
    game::AIVisualHP& visual = enemy(3);
    // The agent gets the same renderer as the visual, so both write to one material slot on death
    // and the order of the two writes shows in the result.
    visual.ai->renderer = visual.renderer;
    visual.damageable->TakeDamages(3, visual.transform());
    EXPECT_EQ(visual.damageable->CurrentHp(), 0);
    // At 0 hit points the ratio would be -0.1. It is held at 0, so the scale stays at the minimum
    // of 1 and does not shrink below it.
    EXPECT_FLOAT_EQ(visual.transform().localScale().x, 1.0f);
    // The visual shows entry 0, then the enemy's own death sets the corpse's material.
    EXPECT_EQ(visual.renderer->sharedMaterial().get(), def->deadMaterial.get());
}

TEST_F(AIVisualTest, UnpreparedTypeGetsNewMaterialsOfTheRightColour) {
    // Equal in every value to the prepared type but a separate object: the provider looks types up
    // by identity, so it does not find this one.
    auto other = redToBlue();
    const auto first = provider->GetMaterial(*other, 0.5f);
    const auto second = provider->GetMaterial(*other, 0.5f);
    // Materials made for an unprepared type are not kept, so two equal requests give two objects.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->color(), game::AIMaterialsProvider::GetAiColor(0.5f, *other));
    game::AIVisualHP& visual = enemy(6, other);
    EXPECT_EQ(visual.GetColor(), game::AIMaterialsProvider::GetAiColor(0.5f, *other));
}

TEST_F(AIVisualTest, OverrideMaterialWinsUntilCleared) {
    game::AIVisualHP& visual = enemy(6);
    auto special = std::make_shared<engine::Material>();
    visual.SetOverrideMaterial(special);
    visual.damageable->TakeDamages(1, visual.transform());
    EXPECT_EQ(visual.renderer->sharedMaterial(), special);
    visual.SetOverrideMaterial(nullptr);
    // Clearing the override applies the look for the present hit points without waiting for
    // another hit: 5 are left, so the ratio is 0.4.
    EXPECT_EQ(visual.renderer->sharedMaterial(), entry(40));
}

TEST_F(AIVisualTest, DebugColourSwitchAndBack) {
    // The prepared materials are recoloured in place, so every renderer that shares one changes
    // with it.
    provider->DebugForceColor({0, 1, 0, 1});
    EXPECT_EQ(entry(0)->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(entry(77)->color(), engine::Color(0, 1, 0, 1));
    provider->DebugBackToDefault();
    EXPECT_EQ(entry(77)->color(), game::AIMaterialsProvider::GetAiColor(0.77f, *def));
}

TEST_F(AIVisualTest, TrailFollowsSizeAndColourAndStaysBehindOnDeath) {
    game::AIVisualHP& visual = enemy(6);
    engine::GameObject& enemyRoot = visual.ai->gameObject();
    engine::GameObject& trailObject = world.scene.createObject("Trail", &enemyRoot);
    trailObject.setActive(false);
    auto& trail = trailObject.addComponent<engine::TrailRenderer>();
    // The width set here becomes the base that the trail component remembers and multiplies by the
    // enemy's scale.
    trail.startWidth = 0.5f;
    auto& follow = trailObject.addComponent<game::AITrail>();
    follow.visualHP = engine::Ref<game::AIVisualHP>(visual);
    follow.trailRenderer = engine::Ref<engine::TrailRenderer>(trail);
    follow.damageable = visual.damageable;
    trailObject.setActive(true);
    world.frames(1);
    EXPECT_FLOAT_EQ(follow.startWidthTrail, 0.5f);
    // 6 hit points give scale 1.5, so the trail lasts 1.5 x 0.3 = 0.45 s and is 1.5 x 0.5 = 0.75
    // wide.
    EXPECT_FLOAT_EQ(trail.time, 1.5f * 0.3f);
    EXPECT_FLOAT_EQ(trail.startWidth, 0.75f);
    EXPECT_EQ(trail.startColor(), visual.GetColor());

    visual.damageable->TakeDamages(5, visual.transform());  // one left: the smallest size
    world.frames(1);
    EXPECT_FLOAT_EQ(trail.time, 0.3f);
    // Back to exactly 0.5, because the width is worked out from the remembered base and not from
    // the 0.75 of the earlier frame.
    EXPECT_FLOAT_EQ(trail.startWidth, 0.5f);
    EXPECT_EQ(trail.startColor(), entry(0)->color());

    const engine::Vec3 where = trailObject.transform().position();
    visual.damageable->TakeDamages(1, visual.transform());
    // Checked with no frame in between: the trail moves up to the enemy's own parent during the
    // killing hit, keeping its world position, so it no longer depends on the enemy.
    EXPECT_EQ(trailObject.transform().parent(), enemyRoot.transform().parent());
    EXPECT_EQ(trailObject.transform().position(), where);
    EXPECT_TRUE(trail.autodestruct);
}

// A pooled burst whose particles take the enemy's colour and whose shard its material.
constexpr const char* kBurst = R"({
  "name": "Burst",
  "components": [
    {"type": "PooledObject"},
    {"type": "FX", "particlesArray": ["@chunks"]},
    {"type": "DelayedDestroy", "delay": 0.5}
  ],
  "children": [
    {"name": "Chunks", "id": "chunks",
     "components": [{"type": "ParticleSystem", "playOnAwake": false, "startColor": [1, 1, 1, 1],
                     "bursts": [{"time": 0, "count": 5}]}],
     "children": [
       {"name": "Shard", "id": "shard",
        "components": [{"type": "MeshFilter", "primitive": "Box"},
                       {"type": "MeshRenderer"},
                       {"type": "MaterialMatchAI", "renderer": "@shard"}]}]}
  ]
})";

TEST_F(AIVisualTest, TheDeathBurstTakesTheColourTheEnemyHadAlive) {
    game_test::TempContent content;
    content.write("burst.json", kBurst);
    const game::FxTemplate burst(content.assets().load<engine::Template>("burst.json"),
                                 "burst.json");
    world.object("Feedback").addComponent<game::ToolkitCombatFeedback>();
    // The entry comes from the hit points before the last hit. With 6 and hits of 3 and 5, 3 are
    // left before the kill, so the ratio is 0.2 and the entry 20; the look at 0 hit points would
    // give entry 0.
    struct Case {
        int hp;
        std::vector<int> hits;  // the last one kills
        size_t entry;           // of the look before the killing hit
    } cases[] = {{6, {10}, 50}, {6, {3, 5}, 20}, {1, {1}, 0}, {30, {40}, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        game::AIVisualHP& visual = enemy(c.hp);
        game::Damageable& hp = *visual.damageable;
        hp.destroyFx = burst;
        for (int damage : c.hits) hp.TakeDamages(damage, visual.transform());
        ASSERT_EQ(hp.CurrentHp(), 0);
        engine::GameObject* played = hp.DestroyFxInstance();
        ASSERT_NE(played, nullptr);
        const toolkit::FX* fx = played->getComponent<toolkit::FX>();
        ASSERT_NE(fx, nullptr);
        // The template's particles start white and each case expects a different entry, so neither
        // an untouched burst nor one still coloured by the case before can pass.
        EXPECT_EQ(fx->particlesArray.at(0)->startColor,
                  game::AIMaterialsProvider::GetAiColor(c.entry / 100.0f, *def));
        EXPECT_EQ(played->findChild("Chunks")
                      ->findChild("Shard")
                      ->getComponent<engine::MeshRenderer>()
                      ->sharedMaterial(),
                  entry(c.entry));
        // 30 frames of 0.02 s are 0.6 s, longer than the burst's delay of 0.5 s.
        world.frames(30);  // the burst goes back to its pool and the next death takes it again
    }
}

}  // namespace
