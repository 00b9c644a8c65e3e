// The shipped content: the configuration, every section template, and the game's scene
// warmed up from it.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/destroy_after_distance.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_trail.h"
#include "game/enemies/ai_visual_hp.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/game_setup.h"
#include "game/level/ground_generator.h"
#include "tests/game/game_world.h"
#include "toolkit/core/pooled_object.h"

namespace {

// Loads the shipped layer table and configuration afresh for each test. A failed ASSERT in SetUp
// keeps the test body from running, so the tests can use def without checking it again.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        // Templates name their layers: the table comes first.
        ASSERT_TRUE(engine::loadLayers(content.resolvePath("config/layers.json").string()));
        def = content.load<game::CoreDef>("config/core.json");
        ASSERT_NE(def, nullptr);
    }
    // Declared before def, so the configuration is released before the assets it was loaded from.
    engine::Assets content{engine::defaultContentDir()};
    std::shared_ptr<const game::CoreDef> def;
};

TEST_F(ContentTest, TheConfigurationHasBandsClosingAndSections) {
    EXPECT_GE(def->levels.size(), 3u);
    // One band with forced sections and one with an alternate pool are enough, and they need not
    // be the same band.
    bool forced = false, alternate = false;
    for (const auto& band : def->levels) {
        forced |= !band.forcedSections.empty();
        alternate |= !band.randomDiffPoolAlt.empty();
    }
    EXPECT_TRUE(forced);
    EXPECT_TRUE(alternate);
    // Each level plays one of its drawn sections; the gentle opening is the first level's.
    EXPECT_FALSE(def->initialSection);
    // These two are ASSERTs because front() on an empty list of forced sections would be
    // undefined.
    ASSERT_EQ(def->levels.front().levelCount, 1);
    ASSERT_EQ(def->levels.front().forcedSections.size(), 1u);
    EXPECT_EQ(game::sectionName(def->levels.front().forcedSections.front()), "Section_Opening");
    EXPECT_TRUE(def->finalSection);
    EXPECT_TRUE(def->player.prefab);
    EXPECT_TRUE(def->waterPrefab);
    EXPECT_TRUE(def->ground.tilePrefab);
    EXPECT_TRUE(def->ground.finishPrefab);
    EXPECT_EQ(def->ground.tilesSize, 2.0f);
    EXPECT_GE(def->sections.size(), 8u);
    // The set drops repeats, so the comparison demands that each of the difficulties 1, 2 and 3
    // has a section and that no section has another one.
    std::set<int> difficulties;
    for (const auto& s : def->sections) difficulties.insert(game::sectionOf(s)->difficulty);
    EXPECT_EQ(difficulties, (std::set<int>{1, 2, 3}));
}

TEST_F(ContentTest, EverySectionHasOneStartOneEndAndFitsItsGrid) {
    // Gathers the drawn sections, those forced by a band and the final one. A section named in
    // several places is simply checked again; the trace names its file.
    std::vector<game::SectionTemplate> all = def->sections;
    for (const auto& band : def->levels)
        all.insert(all.end(), band.forcedSections.begin(), band.forcedSections.end());
    all.push_back(def->finalSection);
    for (const auto& s : all) {
        SCOPED_TRACE(s.path());
        const auto* ground = s->root().getComponentInChildren<game::GroundGenerator>(true);
        ASSERT_NE(ground, nullptr);
        EXPECT_GE(ground->width, 5);
        EXPECT_LE(ground->width, 9);
        EXPECT_GE(ground->lenght, 12);
        // The hardest sections run for 30 to 50 seconds: up to about 40 rows.
        EXPECT_LE(ground->lenght, 45);
        // Each comparison adds 0 or 1, so the sums are the numbers of START and END tiles. Tiles
        // of other types count for neither but still have to be valid in the grid.
        int starts = 0, ends = 0;
        for (const auto& t : ground->tiles) {
            EXPECT_TRUE(ground->IsTileValid(t));
            starts += t.type == game::TileType::START;
            ends += t.type == game::TileType::END;
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(ContentTest, TheSceneWarmsUpTheSameLevelForTheSameSeed) {
    std::string first;
    // Both runs build a new scene with the same level and seed and share the loaded assets, so the
    // second also shows that building a level leaves nothing in them that changes the next one.
    for (int run = 0; run < 2; ++run) {
        engine::AnimationSystem animation;  // the knight, the goal and the rig animate
        engine::AudioSystem audio;          // and the music plays, as in the game
        // Declared after the two systems, so it is destroyed before them and they are still there
        // while its components go.
        engine::Scene scene(&content);
        animation.attach(scene);
        audio.attach(scene);
        game::GameOptions options;
        options.level = 12;
        options.seed = 7;
        // Has to exist before the scene is built, since the counts below are meant for what the
        // build itself logs.
        engine::log::Capture capture;
        const game::GameSetup setup = game::buildGameScene(scene, options);
        ASSERT_TRUE(setup) << setup.error;
        EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
        EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
        const std::string text = game::describeLevel(*setup.core);
        // The description begins with the level number on a line of its own and ends with the
        // closing section. "Section_Closing" has 15 characters and the line break makes 16, the
        // length cut from the end.
        EXPECT_EQ(text.substr(0, 3), "12\n");
        EXPECT_EQ(text.substr(text.size() - 16), "Section_Closing\n");
        EXPECT_EQ(setup.core->CurrentLevelPrefabs().size(), 4u);  // level 12's band: 4 sections
        // The first run is compared with itself; the second run is the one that tests anything
        // here.
        if (run == 0) first = text;
        EXPECT_EQ(text, first);
        // The follow camera took the new knight: above and behind it, with it in view.
        ASSERT_NE(setup.camera, nullptr);
        // The level runs towards +z, so a smaller z puts the camera behind the start.
        const engine::Vec3 start = setup.core->CurrentSection()->Ground()->StartPos()->position();
        const engine::Vec3 eye = setup.camera->transform().position();
        EXPECT_GT(eye.y, start.y + 5);
        EXPECT_LT(eye.z, start.z);
        // Viewport coordinates run from 0 to 1 across the picture. The point one unit above the
        // start must fall near the middle, with a little more room allowed towards the bottom.
        const engine::Vec3 seen = setup.camera->worldToViewportPoint(start + engine::Vec3(0, 1, 0));
        EXPECT_GT(seen.x, 0.3f);
        EXPECT_LT(seen.x, 0.7f);
        EXPECT_GT(seen.y, 0.2f);
        EXPECT_LT(seen.y, 0.7f);
        // Nothing is checked after this: the warmed-up scene, with animation and audio attached,
        // just has to get through a frame.
        scene.frame(1.0f / 60);
    }
}

}  // namespace

namespace {

// Uses no fixture, so it registers the types and loads the layers itself, in that order and before
// the templates, whose layer fields are compared with indices of this table.
TEST(CombatContentTest, BulletsStopOnBorderWallsThatTheKnightIgnores) {
    game_test::registerTypes();
    engine::Assets content(engine::defaultContentDir());
    ASSERT_TRUE(engine::loadLayers(content.resolvePath("config/layers.json").string()));
    const engine::LayerTable& layers = engine::layers();
    const int bulletWall = layers.indexOf("BulletWall");
    ASSERT_GE(bulletWall, 0);
    // Collision is asked for by layer pair, so both kinds of bullet need their own entry against
    // the walls.
    for (const char* bullet : {"BulletEnemy", "BulletAlly"})
        EXPECT_TRUE(layers.collides(layers.indexOf(bullet), bulletWall)) << bullet;
    for (const char* other : {"Player", "Enemy", "Shield", "Corpse"})
        EXPECT_FALSE(layers.collides(layers.indexOf(other), bulletWall)) << other;
    EXPECT_TRUE(layers.collides(layers.indexOf("BulletEnemy"), layers.indexOf("Player")));
    EXPECT_TRUE(layers.collides(layers.indexOf("BulletAlly"), layers.indexOf("Enemy")));
    EXPECT_FALSE(layers.collides(layers.indexOf("BulletAlly"), layers.indexOf("Player")));

    const auto bullet = content.load<engine::Template>("templates/bullet.json");
    ASSERT_NE(bullet, nullptr);
    const game::Bullet* component = bullet->root().getComponent<game::Bullet>();
    ASSERT_NE(component, nullptr);
    EXPECT_NE(bullet->root().getComponent<toolkit::PooledObject>(), nullptr);
    // These references are wired in the template file, not looked up at run time here, so a lost
    // link in the JSON shows up as an empty reference.
    EXPECT_TRUE(component->trail && component->renderer && component->body && component->damager &&
                component->destroyAfterDistance);
    EXPECT_EQ(component->bulletEnemyLayer.LayerIndex(), layers.indexOf("BulletEnemy"));
    EXPECT_EQ(component->bulletAllyLayer.LayerIndex(), layers.indexOf("BulletAlly"));

    const auto knight = content.load<engine::Template>("templates/knight.json");
    ASSERT_NE(knight, nullptr);
    const game::Player* player = knight->root().getComponent<game::Player>();
    ASSERT_NE(player, nullptr);
    // An ASSERT, because the next check reads through notMovingShield.
    ASSERT_TRUE(player->normalShield && player->notMovingShield);
    EXPECT_TRUE(player->notMovingShield->bodyToImpact &&
                player->notMovingShield->referenceBouncePoint);
}

// Each enemy drags a trail that follows its own visual and stays behind at its own death.
TEST_F(ContentTest, EveryEnemyHasATrailWiredToItsOwnVisualAndHitPoints) {
    for (const char* path : {"templates/enemy_gunner.json", "templates/enemy_patrol.json",
                             "templates/enemy_brute.json"}) {
        SCOPED_TRACE(path);
        const auto enemy = content.load<engine::Template>(path);
        ASSERT_NE(enemy, nullptr);
        const game::AITrail* trail = enemy->root().getComponentInChildren<game::AITrail>(true);
        ASSERT_NE(trail, nullptr);
        // Compares addresses, not values: the trail must point at the components of this very
        // template. The visual is searched for below the root, while the damageable has to sit on
        // the root itself.
        EXPECT_EQ(trail->visualHP.get(),
                  enemy->root().getComponentInChildren<game::AIVisualHP>(true));
        EXPECT_EQ(trail->damageable.get(), enemy->root().getComponent<game::Damageable>());
        ASSERT_TRUE(trail->trailRenderer);
        // The renderer must be on the trail's own object, not merely somewhere in the enemy.
        EXPECT_EQ(&trail->trailRenderer->gameObject(), &trail->gameObject());
        EXPECT_NE(trail->trailRenderer->sharedMaterial(), nullptr);
    }
}

}  // namespace
