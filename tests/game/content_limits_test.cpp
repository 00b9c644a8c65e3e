// The game's content limits: grids, tile coordinates, pool preloads, tile size, level length
// and the camera's field of view. Past a limit the load stops with one error naming the file,
// the object path, the field and the limit; at the limit it loads.
#include <gtest/gtest.h>

#include "engine/core/json_reader.h"
#include "engine/core/scene.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_def.h"
#include "tests/game/game_world.h"

namespace {

// A section whose ground has this grid and these tiles.
std::string section(const std::string& grid, const std::string& tiles) {
    // The pieces are pasted in as raw JSON. The grid is one or more fields without a trailing
    // comma, since a comma follows it here; the tiles are objects separated by commas and may be
    // empty, which gives "tiles": [].
    return R"({"name": "Big", "components": [{"type": "Section"}], "children": [{"name": "Ground",
        "components": [{"type": "GroundGenerator", )" +
           grid + R"(, "tiles": [)" + tiles + "]}]}]}";
}

// Each test writes its files into a temporary content folder and loads them through that folder's
// assets, so the limits are met on the same path as real content: file, JSON, record.
class ContentLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types have to be known before a file that names them by "type" is loaded.
        game_test::registerTypes();
        // The pool case below refers to this template. It has to exist, so that the preload count
        // is the one thing wrong there.
        content.write("templates/pooled.json",
                      R"({"name": "Pooled", "components": [{"type": "PooledObject"}]})");
    }
    // The error of loading `path`, as a section template, a scene or the configuration.
    std::string loadError(const std::string& path) {
        std::string error;
        // The folder in the path picks the loader. Each branch also expects the load to fail, so a
        // file that is wrongly accepted is reported here as well as by the caller's comparison of
        // the message.
        if (path.starts_with("sections/")) {
            EXPECT_EQ(content.assets().tryLoad<engine::Template>(path, error), nullptr);
        } else if (path.starts_with("config/")) {
            EXPECT_EQ(content.assets().tryLoad<game::CoreDef>(path, error), nullptr);
        } else {
            // The scene lives in this block, so it is gone before the assets it was given are
            // cleared.
            engine::Scene scene(&content.assets());
            EXPECT_FALSE(engine::loadSceneFile(scene, path, error));
        }
        // Cases reuse the same few paths with new text. Clearing makes the next load read the file
        // again instead of meeting something kept from this one.
        content.assets().clear();
        return error;
    }

    game_test::TempContent content;
};

TEST_F(ContentLimitsTest, ContentPastALimitStopsTheLoadWithOneErrorNamingIt) {
    struct Case {
        std::string path;
        std::string json;
        std::string expected;
    };
    // The start shared by the ground errors: the file, the path of objects from the root, then the
    // component's type in brackets.
    const std::string ground = "sections/big.json: Big/Ground (GroundGenerator): ";
    // A grid side may be 128, so the last tile coordinate is 127. The first case has both x and y
    // out of range and expects x alone, because the load stops at its first error. The second puts
    // a good tile in front to show that the index in the message, tiles[1], is that of the faulty
    // one. The coordinate limit is the fixed 127, not the 5 by 5 grid of the section.
    const Case cases[] = {
        {"sections/big.json",
         section(R"("width": 5, "lenght": 5)", R"({"x": 100000, "y": 100000})"),
         ground + "tiles[0].x: must be from 0 to 127, found 100000"},
        {"sections/big.json",
         section(R"("width": 5, "lenght": 5)", R"({"x": 1, "y": 1}, {"x": 3, "y": 20000})"),
         ground + "tiles[1].y: must be from 0 to 127, found 20000"},
        {"sections/big.json", section(R"("width": 5, "lenght": 5)", R"({"x": 2147483647, "y": 0})"),
         ground + "tiles[0].x: must be from 0 to 127, found 2147483647"},
        {"sections/big.json", section(R"("width": 5, "lenght": 5)", R"({"x": -1, "y": 0})"),
         ground + "tiles[0].x: must be from 0 to 127, found -1"},
        {"sections/big.json", section(R"("width": 2000000000, "lenght": 5)", ""),
         ground + "width: must be from 0 to 128, found 2000000000"},
        {"sections/big.json", section(R"("width": 5, "lenght": 129)", ""),
         ground + "lenght: must be from 0 to 128, found 129"},
        {"scene.json", R"({"objects": [{"name": "Pools", "components": [{"type": "PoolsManager",
            "preloadPrefabs": [{"prefab": "templates/pooled.json", "preloadCount": 2e9}]}]}]})",
         "scene.json: Pools (PoolsManager): preloadPrefabs[0].preloadCount: must be from 0 to "
         "10000, found 2000000000"},
        {"scene.json", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
            "fieldOfView": 180}]}]})",
         "scene.json: Camera (Camera): fieldOfView: must be from 1 to 179, found 180"},
        {"scene.json", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
            "fieldOfView": 0}]}]})",
         "scene.json: Camera (Camera): fieldOfView: must be from 1 to 179, found 0"},
        {"config/core.json", R"({"ground": {"tilesSize": 0}})",
         "config/core.json: ground.tilesSize: must be from 0.1 to 100, found 0"},
        {"config/core.json", R"({"ground": {"tilesSize": 1e6}})",
         "config/core.json: ground.tilesSize: must be from 0.1 to 100, found 1000000"},
        {"config/core.json", R"({"levels": [{"sectionCount": 3}, {"sectionCount": 2e9}]})",
         "config/core.json: levels[1].sectionCount: must be from 1 to 100, found 2000000000"},
    };
    for (const Case& c : cases) {
        content.write(c.path, c.json);
        EXPECT_EQ(loadError(c.path), c.expected);
    }
}

// Numbers that would leave a level unplayable: a player who cannot move, bullets that cross the
// level within a frame, enemies dead before a hit, a band without levels or sections.
TEST_F(ContentLimitsTest, UnplayableGameplayNumbersAreRefused) {
    // Wraps the fields of one component in a template whose root is E, which is why the messages
    // for templates begin with "E (".
    const auto component = [](const std::string& fields) {
        return R"({"name": "E", "components": [{)" + fields + "}]}";
    };
    // The expected texts leave out the file, which the comparison puts in front. For colorKeys the
    // number found is the length of the list, so an empty list reads as 0. For a pair such as
    // cooldownTimeMinMax one bad half is enough: [-1, 2] is refused for its -1.
    const struct {
        std::string path;
        std::string json;
        std::string expected;
    } cases[] = {
        {"config/core.json", R"({"player": {"maxMoveSpeed": 0}})",
         "player.maxMoveSpeed: must be from 0.01 to 1000, found 0"},
        {"config/core.json", R"({"player": {"maxMoveSpeed": -2}})",
         "player.maxMoveSpeed: must be from 0.01 to 1000, found -2"},
        {"config/core.json", R"({"levels": [{"levelCount": -5}]})",
         "levels[0].levelCount: must be from 1 to 1000000, found -5"},
        {"config/core.json", R"({"levels": [{"sectionCount": 0}]})",
         "levels[0].sectionCount: must be from 1 to 100, found 0"},
        {"config/core.json", R"({"levels": [{"randomDiffPool": [{"element": 1, "weight": -1}]}]})",
         "levels[0].randomDiffPool[0].weight: must be from 0 to 1000000, found -1"},
        {"config/enemies/e.json", R"({"aiActivationDistance": -1})",
         "aiActivationDistance: must be from 0.01 to 10000, found -1"},
        {"config/enemies/e.json", R"({"aiVisualMaxHp": 0})",
         "aiVisualMaxHp: must be from 1 to 1000000, found 0"},
        {"config/enemies/e.json", R"({"aiColorGradient": {"colorKeys": []}})",
         "aiColorGradient.colorKeys: must be from 1 to 1048576, found 0"},
        {"templates/e.json", component(R"("type": "Damageable", "initHp": 0)"),
         "E (Damageable): initHp: must be from 1 to 1000000, found 0"},
        {"templates/e.json", component(R"("type": "Damageable", "initHp": -3)"),
         "E (Damageable): initHp: must be from 1 to 1000000, found -3"},
        {"templates/e.json", component(R"("type": "Gunner", "bulletSpeed": 1e30)"),
         "E (Gunner): bulletSpeed: must be from 0.01 to 1000, found 1e+30"},
        {"templates/e.json", component(R"("type": "Gunner", "salveCount": 0)"),
         "E (Gunner): salveCount: must be from 1 to 100, found 0"},
        {"templates/e.json", component(R"("type": "Gunner", "salveTimeCooldown": -0.5)"),
         "E (Gunner): salveTimeCooldown: must be from 0 to 3600, found -0.5"},
        {"templates/e.json", component(R"("type": "Gunner", "cooldownTimeMinMax": [-1, 2])"),
         "E (Gunner): cooldownTimeMinMax: must be from 0 to 3600, found -1"},
    };
    for (const auto& c : cases) {
        // Many cases share a path, so the JSON is what tells them apart when one fails.
        SCOPED_TRACE(c.json);
        content.write(c.path, c.json);
        std::string error;
        // Like loadError, but with a separate record for the files under config/enemies; what is
        // neither kind of configuration is loaded as a template.
        if (c.path.starts_with("config/core"))
            EXPECT_EQ(content.assets().tryLoad<game::CoreDef>(c.path, error), nullptr);
        else if (c.path.starts_with("config/enemies"))
            EXPECT_EQ(content.assets().tryLoad<game::AIDef>(c.path, error), nullptr);
        else
            EXPECT_EQ(content.assets().tryLoad<engine::Template>(c.path, error), nullptr);
        content.assets().clear();
        EXPECT_EQ(error, c.path + ": " + c.expected);
    }
}

TEST_F(ContentLimitsTest, ContentAtTheLimitsLoads) {
    // The largest grid with tiles in two opposite corners, (127, 127) and (0, 0), so both ends of
    // the coordinate range are loaded.
    content.write("sections/big.json", section(R"("width": 128, "lenght": 128)",
                                               R"({"x": 127, "y": 127, "full": true},
                                                  {"x": 0, "y": 0, "full": true})"));
    // One value sits at its lower limit, the tile size of 0.1, and one at its upper limit, the 100
    // sections.
    content.write("config/core.json", R"({"ground": {"tilesSize": 0.1},
                                          "levels": [{"sectionCount": 100}]})");
    content.write("scene.json", R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera", "fieldOfView": 179}]}]})");
    std::string error;
    EXPECT_NE(content.assets().tryLoad<engine::Template>("sections/big.json", error), nullptr)
        << error;
    EXPECT_NE(content.assets().tryLoad<game::CoreDef>("config/core.json", error), nullptr) << error;
    // The assets are not cleared between these loads, since each path is written and read once.
    engine::Scene scene(&content.assets());
    EXPECT_TRUE(engine::loadSceneFile(scene, "scene.json", error)) << error;
}

}  // namespace
