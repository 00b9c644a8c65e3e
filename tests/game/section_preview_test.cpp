// Section previews: what is read from a section template, and where each thing shows in the
// picture rendered from above (offscreen, skipped without EGL surfaceless).
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/math/vector.h"
#include "engine/render/display.h"
#include "game/config/core_def.h"
#include "game/preview/preview_palette.h"
#include "game/preview/section_layout.h"
#include "game/preview/section_picture.h"
#include "tests/game/game_world.h"

namespace {

namespace colors = game::preview_colors;
using engine::Vec3;

// Five tiles wide and long, tiles of 2 units: a hole in the middle, the start in the middle
// of the near row and the goal in the middle of the far one. A red enemy patrols east along
// the fourth row, a default (blue) one stands on the west end of the middle row and an
// inactive spawner on its east end spawns nothing.
class SectionPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::registerTypes();
        writeEnemy("red", "[1, 0, 0, 1]");
        writeEnemy("blue", "[0, 0, 1, 1]");
        content.writeSection("sections/holed.json", "Holed", 2,
                             {".#E#.", ".###.", "##.##", ".###.", ".#S#."},
                             R"({"name": "Red", "id": "red", "position": [3, 0, 7], "components": [
                                   {"type": "AiSpawner", "forcePrefab": "templates/red.json",
                                    "patrol": "@red"},
                                   {"type": "AIPatrol", "patrolPoints": [
                                     {"position": [3, 0, 7], "lookAngle": 0},
                                     {"position": [7, 0, 7], "lookAngle": 90}]}]},
                                {"name": "Default", "position": [1, 0, 5],
                                 "components": [{"type": "AiSpawner"}]},
                                {"name": "Off", "active": false, "position": [9, 0, 5],
                                 "components": [{"type": "AiSpawner"}]})");
        auto def = std::make_shared<game::CoreDef>();
        def->ground.tilesSize = 2;
        def->aiPrefab = templ("templates/blue.json");
        coreDef = engine::AssetRef<game::CoreDef>(def, "config/core.json");
        std::string error;
        ASSERT_TRUE(game::ReadSectionLayout(templ("sections/holed.json"), coreDef, layout, error))
            << error;
    }
    void writeEnemy(const std::string& name, const std::string& color) {
        content.write(
            "materials/" + name + ".json",
            R"({"shader": "Unlit", "colors": [{"name": "_Color", "value": )" + color + "}]}");
        content.write("templates/" + name + ".json",
                      R"({"name": "Enemy", "children": [{"name": "Body", "components": [
                            {"type": "MeshFilter", "primitive": "Capsule"},
                            {"type": "MeshRenderer", "materials": ["materials/)" +
                          name + R"(.json"]}]}]})");
    }
    engine::AssetRef<engine::Template> templ(const std::string& path) {
        return {content.assets().load<engine::Template>(path), path};
    }
    const game::LayoutWall* wallAt(Vec3 sideCentre) const {
        for (const game::LayoutWall& wall : layout.walls)
            if (glm::length(wall.sideCentre - sideCentre) < 1e-4f) return &wall;
        return nullptr;
    }

    game_test::TempContent content;
    engine::AssetRef<game::CoreDef> coreDef;
    game::SectionLayout layout;
};

TEST_F(SectionPreviewTest, ReadsTheTilesTheWallsAndTheSpawnersTheGameWouldBuild) {
    EXPECT_EQ(layout.name, "Holed");
    EXPECT_EQ(layout.difficulty, 2);
    EXPECT_EQ(layout.tileSize, 2.0f);
    ASSERT_EQ(layout.tiles.size(), 16u);
    int starts = 0, goals = 0;
    for (const game::LayoutTile& tile : layout.tiles) {
        if (tile.type == game::TileType::START) {
            ++starts;
            EXPECT_TRUE(engine::approxEqual(tile.centre, Vec3(5, 0, 1)));
        }
        if (tile.type == game::TileType::END) {
            ++goals;
            EXPECT_TRUE(engine::approxEqual(tile.centre, Vec3(5, 0, 9)));
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(goals, 1);

    // Walls stand where the ground ends, facing out of the tile; none between two tiles.
    struct WallCase {
        Vec3 sideCentre;
        Vec3 outward;  // zero: no wall there
    };
    const WallCase walls[] = {
        {Vec3(5, 0, 4), Vec3(0, 0, 1)},   // south of the hole
        {Vec3(5, 0, 6), Vec3(0, 0, -1)},  // north of it
        {Vec3(0, 0, 5), Vec3(-1, 0, 0)},  // the west end of the middle row
        {Vec3(5, 0, 0), Vec3(0, 0, -1)},  // behind the start
        {Vec3(4, 0, 1), Vec3(0.0f)},      // between the start and its west neighbour
        {Vec3(3, 0, 4), Vec3(0.0f)},      // between two rows
    };
    for (const WallCase& c : walls) {
        const game::LayoutWall* wall = wallAt(c.sideCentre);
        if (c.outward == Vec3(0.0f)) {
            EXPECT_EQ(wall, nullptr) << c.sideCentre.x << ", " << c.sideCentre.z;
            continue;
        }
        ASSERT_NE(wall, nullptr) << c.sideCentre.x << ", " << c.sideCentre.z;
        EXPECT_TRUE(engine::approxEqual(wall->outward, c.outward));
    }

    ASSERT_EQ(layout.spawners.size(), 2u);  // the inactive one spawns nothing
    const game::LayoutSpawner& red = layout.spawners[0];
    EXPECT_EQ(red.enemy, "templates/red.json");
    EXPECT_EQ(red.color, engine::Color(1, 0, 0, 1));
    ASSERT_EQ(red.route.size(), 2u);
    EXPECT_TRUE(engine::approxEqual(red.route[1], Vec3(7, 0, 7)));
    EXPECT_TRUE(engine::approxEqual(red.headings[1], Vec3(1, 0, 0)));
    const game::LayoutSpawner& fallback = layout.spawners[1];
    EXPECT_EQ(fallback.enemy, "templates/blue.json");  // the configuration's default enemy
    EXPECT_EQ(fallback.color, engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(fallback.route.empty());

    EXPECT_TRUE(engine::approxEqual(layout.bounds.min, Vec3(0, 0, 0)));
    EXPECT_TRUE(engine::approxEqual(layout.bounds.max, Vec3(10, 0, 10)));
}

TEST_F(SectionPreviewTest, ATemplateWithoutSectionOrGroundIsRefused) {
    content.write("sections/bare.json", R"({"name": "Bare"})");
    content.write("sections/flat.json", R"({"name": "Flat", "components": [{"type": "Section"}]})");
    const std::pair<std::string, std::string> cases[] = {
        {"sections/bare.json", "sections/bare.json: the section Bare has no Section component"},
        {"sections/flat.json",
         "sections/flat.json: the section Flat has no active GroundGenerator"},
    };
    for (const auto& [path, expected] : cases) {
        game::SectionLayout other;
        std::string error;
        EXPECT_FALSE(game::ReadSectionLayout(templ(path), coreDef, other, error));
        EXPECT_EQ(error, expected);
    }
}

// A spawn point placed far off the grid (or at no number at all) asks for no giant picture.
TEST_F(SectionPreviewTest, ASectionSpreadTooFarIsRefusedBeforeRendering) {
    for (float far : {1e6f, std::numeric_limits<float>::quiet_NaN()}) {
        game::SectionLayout spread = layout;
        spread.bounds.max.x = far;
        engine::Texture image;
        std::string error;
        EXPECT_FALSE(game::RenderLayout(spread, image, error));
        EXPECT_EQ(error,
                  "the section Holed spreads too far for a picture (8192 pixels a side at most)");
        EXPECT_TRUE(image.rgba.empty());
    }
}

bool near(engine::Color a, engine::Color b) {
    const engine::Vec4 d = glm::abs(a - b);
    return d.r < 0.04f && d.g < 0.04f && d.b < 0.04f;
}

engine::Color darker(engine::Color c, float factor) {
    return engine::Color(engine::Vec3(c) * factor, c.a);
}

TEST_F(SectionPreviewTest, EachThingShowsInItsColourWhereItStands) {
    std::string error;
    if (!engine::openDisplay({engine::VideoMode::Offscreen, 16, 16}, error)) GTEST_SKIP() << error;
    engine::Texture image;
    ASSERT_TRUE(game::RenderLayout(layout, image, error)) << error;
    const game::PictureFrame frame = game::FramePicture(layout);
    // 10 x 10 units with a tile of water around, 12 pixels a unit.
    ASSERT_EQ(image.width, 168);
    ASSERT_EQ(image.height, 168);
    ASSERT_EQ(frame.width, image.width);

    struct Case {
        const char* what;
        Vec3 world;
        engine::Color expected;
    };
    const Case cases[] = {
        {"start", Vec3(5 - 0.7f, 0, 1 + 0.7f), colors::kStart},
        {"start arrow", Vec3(5, 0, 1), colors::kStartArrow},
        {"goal, dark square", Vec3(5 - 0.63f, 0, 9 - 0.63f), colors::kGoalDark},
        {"goal, light square", Vec3(5 - 0.21f, 0, 9 - 0.63f), colors::kGoalLight},
        {"wall west of the middle row", Vec3(0.12f, 0, 4.5f), colors::kWall},
        {"wall south of the hole", Vec3(5.5f, 0, 3.88f), colors::kWall},
        {"water in the hole", Vec3(5, 0, 5), colors::kWater},
        {"water around", Vec3(-1, 0, 5), colors::kWater},
        {"ground", Vec3(3, 0, 3), colors::kGround},
        {"ground, the next tile", Vec3(5, 0, 3), colors::kGroundAlternate},
        {"red spawner", Vec3(3, 0, 7), engine::Color(1, 0, 0, 1)},
        {"default spawner", Vec3(1, 0, 5), engine::Color(0, 0, 1, 1)},
        {"no spawner where it is inactive", Vec3(9, 0, 5), colors::kGround},
        {"patrol line", Vec3(5.2f, 0, 7), darker(engine::Color(1, 0, 0, 1), 0.85f)},
        {"beside the patrol line", Vec3(5.2f, 0, 7.5f), colors::kGroundAlternate},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = frame.pixelOf(c.world);
        const engine::Color got = game::pixelAt(image, int(p.x), int(p.y));
        EXPECT_TRUE(near(got, c.expected))
            << c.what << " at pixel " << int(p.x) << ", " << int(p.y) << ": got " << got.r << " "
            << got.g << " " << got.b << ", expected " << c.expected.r << " " << c.expected.g << " "
            << c.expected.b;
    }
}

}  // namespace
