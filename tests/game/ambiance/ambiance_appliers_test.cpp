// The ambiance appliers: material slots (and the slots outside the list), the decoration
// spawner's template swap and segment offsets, the particle colourer, and what each does
// without a controller or once destroyed.
#include <gtest/gtest.h>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/ambiance/ambiance_material_colors.h"
#include "game/ambiance/ambiance_prefab_spawner.h"
#include "game/ambiance/ambiant_particle_color.h"
#include "tests/game/ambiance/ambiance_world.h"

namespace {

using ambiance_test::ref;
using ambiance_test::theme;
using engine::log::Level;

// Exercises components that listen to the ambiance controller and carry its current theme over to
// renderers, spawned decorations and particles. A test usually builds its themes, hands them to
// world.make to get a controller, adds the component and then either runs a frame or changes the
// theme index to see the effect. The rock and tree templates are compared by pointer to tell a
// kept decoration from a swapped one. World.make has to come before the component is expected to
// act; the test that leaves it out checks that nothing happens.
class AmbianceAppliersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.addSpecial("dust", std::make_shared<engine::Material>(engine::ShaderKind::Additive));
        rock = makeTemplate("Rock");
        tree = makeTemplate("Tree");
    }
    std::shared_ptr<engine::Template> makeTemplate(const std::string& name) {
        std::string error;
        // The name is pasted into the JSON text unescaped, so it must be plain: Rock gives
        // {"name": "Rock"}.
        auto json = engine::parseJson(R"({"name": ")" + name + R"("})", error);
        auto t = std::make_shared<engine::Template>();
        EXPECT_TRUE(engine::loadTemplateInto(*t, assets, name, *json, error)) << error;
        return t;
    }
    // A theme whose "deco" key names `prefab` over the segment (0,0,0)-(2,4,6), and whose
    // "dust" colour is grey(v).
    ambiance_test::AmbianceRef decorated(float v, const std::shared_ptr<engine::Template>& prefab,
                                         const std::string& name) {
        // The definition is filled in while it is still held as a modifiable pointer; the
        // reference returned at the end gives only const access to it.
        auto def = theme(v);
        game::SpecialPrefabDef deco;
        deco.id = "deco";
        deco.prefab = engine::AssetRef<engine::Template>(prefab, prefab->root().name());
        // Only the far end is set. The near end keeps its default, which is the zero corner of the
        // segment.
        deco.offsetMax = {2, 4, 6};
        def->specialPrefabs.push_back(deco);
        game::SpecialColorDef dust;
        dust.id = "dust";
        dust.color = ambiance_test::grey(v);
        def->specialColors.push_back(dust);
        return ref(def, name);
    }
    engine::MeshRenderer& rendererWith(size_t slots) {
        engine::GameObject& object = world.scene.createObject("Piece");
        auto& renderer = object.addComponent<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> materials;
        // Each slot gets a material object of its own, so comparing pointers shows exactly which
        // slot was replaced.
        for (size_t i = 0; i < slots; ++i)
            materials.push_back(std::make_shared<engine::Material>(engine::ShaderKind::Lit));
        renderer.setSharedMaterials(materials);
        return renderer;
    }
    game::AmbiancePrefabSpawner& spawner() {
        engine::GameObject& object = world.scene.createObject("Anchor");
        // The key is set while the object is inactive. Switching it on makes the spawner look the
        // key up, and callers read its instance straight afterwards with no frame run.
        object.setActive(false);
        auto& s = object.addComponent<game::AmbiancePrefabSpawner>();
        s.prefabId = "deco";
        object.setActive(true);
        return s;
    }

    engine::Assets assets{"."};
    ambiance_test::AmbianceWorld world;
    std::shared_ptr<engine::Template> rock;
    std::shared_ptr<engine::Template> tree;
};

TEST_F(AmbianceAppliersTest, ASpecialColorPutsTheSharedCopyOnItsSlotBeforeTheFirstFrame) {
    auto& c = world.make({ref(theme(0.3f), "dawn")});
    engine::MeshRenderer& renderer = rendererWith(2);
    const auto before = renderer.sharedMaterials()[0];
    auto& applier = renderer.gameObject().addComponent<game::AmbianceSpecialColor>();
    applier.id = "ground";
    applier.matIdx = 1;
    // The id and the slot are filled in after the component was added to an active object, so they
    // can only be read from here on, when the frame runs.
    world.scene.frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.sharedMaterials()[0], before);
    EXPECT_EQ(renderer.sharedMaterials()[1], c.GetSpecialMat("ground"));
    // The slot holds the controller's own material, not a copy of it, so recolouring that material
    // is enough to change what the renderer shows.
    c.SetAmbianceIndex(0, false, true);  // a theme change recolours it with no apply
    EXPECT_FLOAT_EQ(renderer.sharedMaterials()[1]->color().r, 0.3f);
}

TEST_F(AmbianceAppliersTest, ASpecialColorRefusesAnUnknownIdAndASlotOutsideTheList) {
    world.make({ref(theme(0.3f), "dawn")});
    struct Case {
        std::string id;
        int matIdx;
        std::string error;
    };
    // With two slots the valid indices are 0 and 1, so 2 is the first one past the end and -1 the
    // first one before the start. Both must be refused, and the message gives the highest valid
    // index.
    const Case cases[] = {
        {"lava", 0, "AmbianceSpecialColor failed to find special material id lava"},
        {"ground", 2,
         "AmbianceSpecialColor failed to set material at index 2, renderer max index is 1"},
        {"ground", -1,
         "AmbianceSpecialColor failed to set material at index -1, renderer max index is 1"},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer& renderer = rendererWith(2);
        const std::vector<std::shared_ptr<engine::Material>> before(
            renderer.sharedMaterials().begin(), renderer.sharedMaterials().end());
        auto& applier = renderer.gameObject().addComponent<game::AmbianceSpecialColor>();
        // Set before the first frame, so the frame below can show that the component stays idle
        // until Apply is called.
        applier.autoApply = false;
        applier.id = c.id;
        applier.matIdx = c.matIdx;
        engine::log::Capture capture;
        world.scene.frame(1.0f / 60.0f);
        EXPECT_EQ(capture.count(Level::Error), 0u) << "autoApply false: nothing before Apply";
        applier.Apply();
        EXPECT_EQ(capture.texts(Level::Error), std::vector<std::string>{c.error});
        EXPECT_TRUE(std::equal(before.begin(), before.end(), renderer.sharedMaterials().begin()));
        // A refused index must not lengthen the list to make room for it.
        EXPECT_EQ(renderer.sharedMaterials().size(), 2u);
    }
}

TEST_F(AmbianceAppliersTest, AnArrayStopsAtAnUnknownIdAndSkipsASlotOutsideTheList) {
    auto& c = world.make({ref(theme(0.3f), "dawn")});
    engine::MeshRenderer& renderer = rendererWith(2);
    const auto slot0 = renderer.sharedMaterials()[0];
    auto& applier = renderer.gameObject().addComponent<game::AmbianceSpecialColorArray>();
    applier.autoApply = false;
    // The valid entry comes first on purpose. Slot 0 still keeps its material, because the changed
    // list is handed to the renderer only at the end and the unknown id stops Apply before that.
    applier.ids = {{0, "ground"}, {1, "lava"}};
    engine::log::Capture capture;
    applier.Apply();
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"AmbianceSpecialColorArray failed to find special "
                                       "material id lava"});
    EXPECT_EQ(renderer.sharedMaterials()[0], slot0);  // the list is not given back

    // A slot outside the list is only skipped: index 5 logs an error and the two entries after it
    // are still applied.
    applier.ids = {{5, "ground"}, {1, "glow"}, {0, "ground"}};
    // Drops the message of the first Apply, so the check below sees only what the second one
    // logged.
    capture.clear();
    applier.Apply();
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"AmbianceSpecialColorArray failed to set material at "
                                       "index 5, renderer max index is 1"});
    EXPECT_EQ(renderer.sharedMaterials()[0], c.GetSpecialMat("ground"));
    EXPECT_EQ(renderer.sharedMaterials()[1], c.GetSpecialMat("glow"));
}

TEST_F(AmbianceAppliersTest, AppliersWithoutARendererOrAControllerDoNothing) {
    // World.make is not called in this test, so there is no controller. This object has a renderer
    // and lacks only the controller; the bare one below lacks the renderer and the particle system
    // too.
    engine::MeshRenderer& renderer = rendererWith(1);
    const auto before = renderer.sharedMaterials()[0];
    renderer.gameObject().addComponent<game::AmbianceSpecialColor>().id = "ground";
    engine::GameObject& bare = world.scene.createObject("Bare");
    bare.addComponent<game::AmbianceSpecialColorArray>().ids = {{0, "ground"}};
    auto& particles = bare.addComponent<game::AmbiantParticleColor>();
    particles.id = "dust";
    engine::log::Capture capture;
    world.scene.frame(1.0f / 60.0f);
    EXPECT_EQ(capture.entries().size(), 0u);
    EXPECT_EQ(renderer.sharedMaterials()[0], before);
    EXPECT_EQ(spawner().instance.get(), nullptr);
}

TEST_F(AmbianceAppliersTest, TheSpawnerKeepsItsTemplateAndSwapsItForANewOne) {
    // Two neighbouring themes share the rock, the third names the tree and the last has no entry
    // for the key, so stepping through the indices covers keeping, swapping and leaving alone.
    auto& c = world.make({decorated(0.1f, rock, "a"), decorated(0.2f, rock, "b"),
                          decorated(0.3f, tree, "c"), ref(theme(0.4f), "bare")});
    c.SetAmbianceIndex(0, false, true);
    game::AmbiancePrefabSpawner& s = spawner();
    engine::GameObject* first = s.instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Rock");
    const engine::Vec3 at = first->transform().localPosition();
    c.SetAmbianceIndex(1, false, true);  // the same template: kept where it is
    EXPECT_EQ(s.instance.get(), first);
    // Exact equality: drawing a new offset for the kept decoration would move it along the
    // segment.
    EXPECT_EQ(first->transform().localPosition(), at);
    c.SetAmbianceIndex(2, false, true);
    ASSERT_NE(s.instance.get(), first);
    EXPECT_EQ(s.instance->name(), "Tree");
    // The old decoration is only marked for destruction. No frame has run, so its pointer can
    // still be read here.
    EXPECT_TRUE(first->isPendingDestroy());
    engine::GameObject* second = s.instance.get();
    c.SetAmbianceIndex(3, false, true);  // no entry for the key: what was spawned stays
    EXPECT_EQ(s.instance.get(), second);
}

TEST_F(AmbianceAppliersTest, SpawnOffsetsLieOnTheSegmentOneDrawForAllAxes) {
    // The two themes name different templates, because a theme with the same one would keep the
    // old instance and its old offset instead of drawing again.
    auto& c = world.make({decorated(0.1f, rock, "a"), decorated(0.2f, tree, "b")});
    game::AmbiancePrefabSpawner& s = spawner();
    for (int i = 0; i < 50; ++i) {
        c.SetAmbianceIndex(i, false, true);
        const engine::Vec3 p = s.instance->transform().localPosition();
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 2.0f);
        // One draw t gives (2t, 4t, 6t), so y is twice x and z three times x: t = 0.5 gives (1, 2,
        // 3). A separate draw for each axis would break these ratios.
        EXPECT_NEAR(p.y, 2 * p.x, 1e-5f);
        EXPECT_NEAR(p.z, 3 * p.x, 1e-5f);
    }
}

TEST_F(AmbianceAppliersTest, TheParticleColourFollowsTheBaseThemeOnly) {
    auto base = decorated(0.2f, rock, "lava");
    auto fire = theme(0.9f);
    game::SpecialColorDef fireDust;
    fireDust.id = "dust";
    fireDust.color = ambiance_test::grey(0.9f);
    fire->specialColors.push_back(fireDust);
    // The reference gives const access only, so the cast is needed to attach the fire variant. It
    // is attached before world.make receives the theme.
    std::const_pointer_cast<game::AmbianceDef>(base.shared())->fireAmbiance = ref(fire, "fire");
    auto& c = world.make({base, ref(theme(0.5f), "plain")});
    c.SetAmbianceIndex(0, false, true);
    engine::GameObject& object = world.scene.createObject("Dust");
    auto& system = object.addComponent<engine::ParticleSystem>();
    object.addComponent<game::AmbiantParticleColor>().id = "dust";
    world.scene.frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(system.startColor.r, 0.2f);
    // The fire variant has a "dust" colour of its own, 0.9. The particles stay at 0.2, which shows
    // that the colourer reads the base theme even while the variant is on.
    c.SetAmbianceIndex(0, true, true);
    EXPECT_FLOAT_EQ(system.startColor.r, 0.2f);
    c.SetAmbianceIndex(1, false, true);  // no "dust" there: the colour stays
    EXPECT_FLOAT_EQ(system.startColor.r, 0.2f);
}

TEST_F(AmbianceAppliersTest, DestroyedListenersAreNeitherCalledNorCounted) {
    auto& c = world.make({decorated(0.1f, rock, "a"), decorated(0.2f, tree, "b")});
    // Counted before a spawner or colourer exists, so the checks below measure only what they add.
    const size_t idle = c.OnAmbianceChange.listenerCount();
    for (int round = 0; round < 1000; ++round) {
        game::AmbiancePrefabSpawner& s = spawner();
        engine::GameObject& dust = world.scene.createObject("Dust");
        dust.addComponent<engine::ParticleSystem>();
        dust.addComponent<game::AmbiantParticleColor>().id = "dust";
        world.scene.frame(1.0f / 60.0f);
        // One listener for the spawner and one for the colourer. The exact count in each round
        // also shows that earlier rounds left none behind: a single leaked listener would already
        // give idle + 3 in the second round.
        EXPECT_EQ(c.OnAmbianceChange.listenerCount(), idle + 2);
        world.scene.destroy(s.gameObject());
        world.scene.destroy(dust);
        // This frame carries out the two destructions, so the theme change after it runs with both
        // components gone.
        world.scene.frame(1.0f / 60.0f);
        c.SetAmbianceIndex(round, false, true);  // must not reach the destroyed ones
    }
    EXPECT_EQ(c.OnAmbianceChange.listenerCount(), idle);
}

}  // namespace
