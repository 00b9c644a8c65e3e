// The ambiance across warm-ups: each warm-up sets the level's theme before the section is
// built (so the section's appliers and spawners see it), consecutive levels cycle through the
// list, and the listeners of the sections destroyed at each warm-up do not pile up.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/config/core_def.h"
#include "game/level/ground_generator.h"
#include "tests/game/game_world.h"

namespace {

// Destroyed objects can remain among the children until their removal is carried out, so those
// already marked are left out of the count.
size_t liveChildren(const engine::GameObject& object) {
    size_t count = 0;
    for (size_t i = 0; i < object.childCount(); ++i)
        count += object.child(i).isPendingDestroy() ? 0 : 1;
    return count;
}

class AmbianceWarmupTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        content.write("templates/deco.json",
                      R"({"name": "Deco", "components": [{"type": "PooledObject"}]})");
        // The section gets one spawner and one particle colourer, the two components that listen
        // to the controller. Both ids, "deco" and "ground", must match those in the themes written
        // below.
        const std::string anchor =
            R"({"name": "Anchor", "components": [{"type": "AmbiancePrefabSpawner",
                 "prefabId": "deco"}]},
               {"name": "Dust", "components": [{"type": "ParticleSystem"},
                 {"type": "AmbiantParticleColor", "id": "ground"}]})";
        def = game_test::writeSmallGame(content, anchor);
        content.write("templates/deco_b.json",
                      R"({"name": "DecoB", "components": [{"type": "PooledObject"}]})");
        // Themes 0 and 2 decorate with deco.json, theme 1 with deco_b.json.
        for (int i = 0; i < 3; ++i) {
            // The shade goes into the red channel of both the fog and the ground, as 0.100000,
            // 0.200000 and 0.300000, so a single float tells which theme is applied.
            const std::string v = std::to_string(0.1 * (i + 1));
            const std::string deco = i == 1 ? "templates/deco_b.json" : "templates/deco.json";
            content.write("config/ambiances/t" + std::to_string(i) + ".json",
                          R"({"fogColor": [)" + v + R"(, 0, 0, 1], "specialColors": [{"id":
                 "ground", "color": [)" +
                              v + R"(, 0, 0, 1]}], "specialPrefabs": [{"id": "deco",
                 "prefab": ")" +
                              deco + R"("}]})");
        }
        content.write("materials/ground.json", R"({"name": "Ground", "shader": "Lit"})");
        content.write("config/ambiances.json",
                      R"({"ambiances": ["config/ambiances/t0.json", "config/ambiances/t1.json",
                 "config/ambiances/t2.json"], "specialsMatRef": [{"id": "ground",
                 "materialRef": "materials/ground.json"}]})");
        // The world is built after the files are written, since it loads its assets from that
        // content.
        world = std::make_unique<game_test::GameWorld>(def, content.assets());
        world->scene.setService<engine::Renderer>(&renderer);
        engine::GameObject& object = world->scene.createObject("Ambiance", world->root);
        // As activation triggers the controller's setup, the renderer service and the definition
        // have to be set before the object is made active.
        object.setActive(false);
        ambiance = &object.addComponent<game::AmbianceController>();
        ambiance->ambiancesDef = {
            content.assets().load<game::AmbiancesDef>("config/ambiances.json"),
            "config/ambiances.json"};
        object.setActive(true);
    }
    float fog() const { return renderer.settings().fogColor.r; }

    // The renderer and the content are declared before the world, so they outlive the scene that
    // uses them.
    engine::Renderer renderer;
    game_test::TempContent content;
    std::shared_ptr<game::CoreDef> def;
    std::unique_ptr<game_test::GameWorld> world;
    game::AmbianceController* ambiance = nullptr;
};

TEST_F(AmbianceWarmupTest, ConsecutiveLevelsCycleThroughTheThemes) {
    // Level 3 wraps over the three themes to theme 0, which is why the first value comes back.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f};
    for (int level = 0; level < 4; ++level) {
        world->core->Warmup(level);
        world->frames(2);
        EXPECT_FLOAT_EQ(fog(), expected[level]) << "level " << level;
    }
    // The remainder of -5 by 3 is -2, which wraps upwards to slot 1, the theme with 0.2.
    world->core->Warmup(-5);  // a corrupt save's index still gets a theme
    world->frames(1);
    EXPECT_FLOAT_EQ(fog(), 0.2f);
}

TEST_F(AmbianceWarmupTest, TheSectionSeesItsThemeAndItsGroundTakesTheGroundMaterial) {
    world->core->Warmup(1);
    world->frames(20);  // the ground merges a tenth of a second after the build
    game::Section* section = world->core->CurrentSection();
    ASSERT_NE(section, nullptr);
    auto* ground = section->Ground()->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    // The ground must share the controller's own copy and not a duplicate of it, so that a later
    // theme recolours it without further work.
    EXPECT_EQ(ground->sharedMaterial(), ambiance->GetSpecialMat("ground"));
    EXPECT_FLOAT_EQ(ground->sharedMaterial()->color().r, 0.2f);
    auto* anchor = section->gameObject().findChild("Anchor");
    ASSERT_NE(anchor, nullptr);
    // Exactly one live decoration: none would mean the theme was set after the section was built,
    // and two would mean a spawn was repeated.
    EXPECT_EQ(liveChildren(*anchor), 1u);
}

TEST_F(AmbianceWarmupTest, TheSectionOnItsWayOutSpawnsNothingForTheNewTheme) {
    world->core->Warmup(0);
    world->frames(2);
    // Gives the number of objects the template's pool holds in all, so an extra copy made at any
    // warm-up still shows at the end.
    const auto pool = [&](const char* path) {
        return world->pools->GetPoolFromPrefab(*content.assets().load<engine::Template>(path))
            .totalObjectsCount;
    };
    engine::log::Capture capture;
    // Levels 0 to 5 use themes 0, 1, 2, 0, 1, 2. Levels 2 and 3 both decorate with deco.json, so
    // the outgoing section must give its copy back before the new one asks for it, or the pool
    // would grow to 2.
    for (int level = 1; level <= 5; ++level) {
        world->core->Warmup(level);
        world->frames(2);
    }
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u)
        << ::testing::PrintToString(capture.texts(engine::log::Level::Warning));
    // One copy of each template, handed from section to section.
    EXPECT_EQ(pool("templates/deco.json"), 1);
    EXPECT_EQ(pool("templates/deco_b.json"), 1);
}

TEST_F(AmbianceWarmupTest, ListenersStayFlatOverAThousandWarmups) {
    world->core->Warmup(0);
    world->frames(2);
    const size_t listeners = ambiance->OnAmbianceChange.listenerCount();
    // This baseline comes from a single section. If the listeners of a destroyed section stayed,
    // each warm-up would add two, reaching 2002 after a thousand.
    EXPECT_EQ(listeners, 2u);  // the section's spawner and particle colourer
    for (int level = 1; level <= 1000; ++level) {
        world->core->Warmup(level);
        world->frames(1);
        // Checked after each warm-up, one frame later, so the first level that leaves a listener
        // behind ends the test and is named in the message.
        ASSERT_EQ(ambiance->OnAmbianceChange.listenerCount(), listeners) << "warm-up " << level;
    }
}

}  // namespace
