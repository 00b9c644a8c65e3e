// The shipped content: the configuration, every section template, and the game's scene
// warmed up from it.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flow/core_controller.h"
#include "game/flow/game_setup.h"
#include "game/level/ground_generator.h"
#include "tests/game/game_world.h"

namespace {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        // Templates name their layers: the table comes first.
        ASSERT_TRUE(
            engine::loadLayers(engine::defaultAssets().resolvePath("config/layers.json").string()));
        def = engine::defaultAssets().load<game::CoreDef>("config/core.json");
        ASSERT_NE(def, nullptr);
    }
    std::shared_ptr<const game::CoreDef> def;
};

TEST_F(ContentTest, TheConfigurationHasBandsOpeningClosingAndSections) {
    EXPECT_GE(def->levels.size(), 3u);
    bool forced = false, alternate = false;
    for (const auto& band : def->levels) {
        forced |= !band.forcedSections.empty();
        alternate |= !band.randomDiffPoolAlt.empty();
    }
    EXPECT_TRUE(forced);
    EXPECT_TRUE(alternate);
    EXPECT_TRUE(def->initialSection);
    EXPECT_TRUE(def->finalSection);
    EXPECT_TRUE(def->waterPrefab);
    EXPECT_TRUE(def->ground.tilePrefab);
    EXPECT_TRUE(def->ground.finishPrefab);
    EXPECT_EQ(def->ground.tilesSize, 2.0f);
    EXPECT_GE(def->sections.size(), 8u);
    std::set<int> difficulties;
    for (const auto& s : def->sections) difficulties.insert(game::sectionOf(s)->difficulty);
    EXPECT_EQ(difficulties, (std::set<int>{1, 2, 3}));
}

TEST_F(ContentTest, EverySectionHasOneStartOneEndAndFitsItsGrid) {
    std::vector<game::SectionTemplate> all = def->sections;
    all.push_back(def->initialSection);
    all.push_back(def->finalSection);
    for (const auto& s : all) {
        SCOPED_TRACE(s.path());
        const auto* ground = s->root().getComponentInChildren<game::GroundGenerator>(true);
        ASSERT_NE(ground, nullptr);
        EXPECT_GE(ground->width, 5);
        EXPECT_LE(ground->width, 9);
        EXPECT_GE(ground->lenght, 12);
        EXPECT_LE(ground->lenght, 30);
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
    for (int run = 0; run < 2; ++run) {
        engine::AudioSystem audio;  // the scene plays music: it needs sound, as the game has
        engine::Scene scene(&engine::defaultAssets());
        audio.attach(scene);
        game::GameOptions options;
        options.level = 12;
        options.seed = 7;
        engine::log::Capture capture;
        const game::GameSetup setup = game::buildGameScene(scene, options);
        ASSERT_TRUE(setup) << setup.error;
        EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
        EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
        const std::string text = game::describeLevel(*setup.core);
        EXPECT_EQ(text.substr(0, 3), "12\n");
        EXPECT_NE(text.find("\nSection_Opening\n"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 16), "Section_Closing\n");
        EXPECT_EQ(setup.core->CurrentLevelPrefabs().size(), 5u);
        if (run == 0) first = text;
        EXPECT_EQ(text, first);
        ASSERT_NE(setup.camera, nullptr);
        const engine::Vec3 start = setup.core->CurrentSection()->Ground()->StartPos()->position();
        EXPECT_GT(setup.camera->transform().position().y, start.y + 10);
        scene.frame(1.0f / 60);
    }
}

}  // namespace
