// Building a section's ground: border pieces where the ground ends, the finish, the start and
// win positions, hidden graphics, the merge into one mesh, and reused tiles.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/render/mesh_renderer.h"
#include "game/config/core_def.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"
#include "game/level/section.h"
#include "tests/game/game_world.h"

namespace {

// Each test draws a section as text, builds it under the world's dynamic container and inspects
// the resulting tiles. The world is made without enemies, and the tile template differs from
// TempContent::writeTile in having real meshes to merge.
class GroundBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed here although GameWorld registers the types too: the templates below are loaded
        // before the world is constructed.
        game_test::registerTypes();
        content.write("materials/ground.json", R"({"name": "Ground", "shader": "Lit"})");
        // North and Graphic carry a CombinedMesh, while South, East and West don't, so the merge
        // tests can tell marked pieces from unmarked ones. North is 0.1 thick and centred at 0.45,
        // which puts its outer face at 0.45 + 0.05 = 0.5, flush with the tile's edge; a piece
        // sticking out would enlarge the merged bounds.
        content.write("templates/tile.json", R"({"name": "Tile",
          "components": [{"type": "PooledObject"},
            {"type": "GroundPrefab", "north": "@n", "south": "@s", "east": "@e", "west": "@w",
             "graphic": "@g"}],
          "children": [
            {"name": "North", "id": "n", "position": [0, 0.25, 0.45], "scale": [1, 0.5, 0.1],
             "components": [{"type": "MeshFilter", "primitive": "Box"}, {"type": "CombinedMesh"}]},
            {"name": "South", "id": "s", "position": [0, 0.25, -0.45]},
            {"name": "East", "id": "e", "position": [0.45, 0.25, 0]},
            {"name": "West", "id": "w", "position": [-0.45, 0.25, 0]},
            {"name": "Graphic", "id": "g", "components": [
              {"type": "MeshFilter", "primitive": "Quad"},
              {"type": "MeshRenderer", "materials": ["materials/ground.json"]},
              {"type": "CombinedMesh", "meshFilter": "@g"}]}]})");
        content.write("templates/finish.json", R"({"name": "Finish"})");
        def = std::make_shared<game::CoreDef>();
        def->ground.tilesSize = 2;
        def->ground.tilePrefab = {content.assets().load<engine::Template>("templates/tile.json"),
                                  "templates/tile.json"};
        def->ground.finishPrefab = {
            content.assets().load<engine::Template>("templates/finish.json"),
            "templates/finish.json"};
        world = std::make_unique<game_test::GameWorld>(def, content.assets());
    }
    // Goes the whole way from drawing to built ground: write, load, instantiate, then Setup, which
    // lays the tiles. The visibility has to be chosen before Setup because the graphics are shown
    // or hidden as the tiles are laid. The generator sits on the "Ground" child, the Section on
    // the root.
    game::GroundGenerator& build(const std::vector<std::string>& rows, bool visible = true) {
        content.writeSection("sections/test.json", "Test", 1, rows);
        auto tmpl = content.assets().load<engine::Template>("sections/test.json");
        content.assets().clear();  // the next build may write another grid under the same name
        engine::GameObject& section =
            engine::instantiate(*tmpl, world->scene, &world->dynamic->transform());
        auto* ground = section.getComponentInChildren<game::GroundGenerator>();
        ground->isVisible = visible;
        section.getComponent<game::Section>()->Setup(def.get());
        return *ground;
    }
    // Finds a tile by where it stands, so it also checks placement. Tile centres fall on halves:
    // the centre of column 3 is at x = 7, and 7 / 2 = 3.5 truncates to 3, where rounding would
    // give 4. Returns null for a hole; the tests dereference the result directly, so they ask for
    // tiles they expect to exist.
    static game::GroundPrefab* tileAt(game::GroundGenerator& ground, int x, int y) {
        for (auto* tile : ground.gameObject().getComponentsInChildren<game::GroundPrefab>())
            if (ground.WorldToTilePos(tile->transform().position()) == game::TilePos(x, y))
                return tile;
        return nullptr;
    }
    // Letters come in the fixed order N, S, E, W, so expected strings have to follow it: "NW", not
    // "WN".
    static std::string borders(const game::GroundPrefab& tile) {
        std::string out;
        if (tile.north->activeSelf()) out += 'N';
        if (tile.south->activeSelf()) out += 'S';
        if (tile.east->activeSelf()) out += 'E';
        if (tile.west->activeSelf()) out += 'W';
        return out;
    }

    // Members are destroyed in reverse order: the world goes first, then the definition, and last
    // the content folder whose Assets the world uses.
    game_test::TempContent content;
    std::shared_ptr<game::CoreDef> def;
    std::unique_ptr<game_test::GameWorld> world;
};

TEST_F(GroundBuildTest, BorderPiecesShowWhereTheGroundEnds) {
    // Five rows, so the top one is y = 4 and the E is at (3, 0). Tile (0, 2) has the hole (0, 3)
    // above it and the grid's edge to its left, hence "NW"; (3, 1) has a hole above and the edge
    // to its right, hence "NE".
    auto& ground = build({
        "#...",
        "....",
        "###.",
        "###S",
        "###E",
    });
    EXPECT_EQ(borders(*tileAt(ground, 0, 4)), "NSEW");  // isolated
    EXPECT_EQ(borders(*tileAt(ground, 1, 1)), "");      // middle of a 3 x 3 block
    EXPECT_EQ(borders(*tileAt(ground, 0, 2)), "NW");
    EXPECT_EQ(borders(*tileAt(ground, 3, 1)), "NE");
    EXPECT_EQ(borders(*tileAt(ground, 3, 0)), "SE");
    EXPECT_EQ(tileAt(ground, 1, 1)->transform().localScale(), engine::Vec3(2.0f));
    // The start is the centre of tile (3, 1): 3.5 * 2 = 7 and 1.5 * 2 = 3, with the generator at
    // the origin.
    EXPECT_EQ(ground.StartPos()->position(), engine::Vec3(7, 0, 3));
    EXPECT_EQ(ground.WinZone()->position(), engine::Vec3(7, 0, 1));
    EXPECT_NE(ground.gameObject().findChild("Finish"), nullptr);
}

TEST_F(GroundBuildTest, ACacheNeighbourBeyondTheGridCountsAsLinkButIsNotBuilt) {
    // Doesn't use build(), since the width has to change between instantiation and Setup.
    content.writeSection("sections/wide.json", "Wide", 1, {"S#E"});
    auto tmpl = content.assets().load<engine::Template>("sections/wide.json");
    engine::GameObject& section =
        engine::instantiate(*tmpl, world->scene, &world->dynamic->transform());
    auto* ground = section.getComponentInChildren<game::GroundGenerator>();
    ground->width = 2;  // the END tile at x = 2 now lies beyond the grid
    section.getComponent<game::Section>()->Setup(def.get());
    EXPECT_EQ(ground->gameObject().getComponentsInChildren<game::GroundPrefab>().size(), 2u);
    EXPECT_EQ(borders(*tileAt(*ground, 1, 0)), "NS");  // no east piece: the cache holds (2, 0)
    EXPECT_EQ(ground->WinZone(), nullptr);
    EXPECT_EQ(ground->gameObject().findChild("Finish"), nullptr);
}

TEST_F(GroundBuildTest, TwoEndTilesMakeTwoFinishesAndTheLaterIsTheWinZone) {
    // The tiles are listed left to right, so (2, 1) comes after (0, 1) and its centre, (2.5 * 2,
    // 0, 1.5 * 2), is the expected win zone.
    auto& ground = build({"E#E", "#S#"});
    int finishes = 0;
    for (size_t i = 0; i < ground.gameObject().childCount(); ++i)
        finishes += ground.gameObject().child(i).name() == "Finish";
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(ground.WinZone()->position(), engine::Vec3(5, 0, 3));
}

TEST_F(GroundBuildTest, TheMergeFoldsVisiblePiecesIntoOneMeshAfterATenthOfASecond) {
    auto& ground = build({"##", "S#", "E#"});
    EXPECT_EQ(ground.getComponent<engine::MeshFilter>(), nullptr);
    // Six frames stop short of the 0.1 s delay; the seventh brings the time to 7 / 64 = 0.109 s
    // and lets the merge happen.
    world->frames(6, 1.0f / 64.0f);  // 0.094 s
    EXPECT_EQ(ground.getComponent<engine::MeshFilter>(), nullptr);
    world->frames(1, 1.0f / 64.0f);
    auto* merged = ground.getComponent<engine::MeshFilter>();
    ASSERT_NE(merged, nullptr);
    // Six floor quads (4 vertices) and the two north pieces on the top row (24 each).
    EXPECT_EQ(merged->sharedMesh()->vertexCount(), 6u * 4 + 2u * 24);
    const auto* renderer = ground.getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Ground");
    // In the generator's space: the floor spans x 0..4, z 0..6.
    const engine::Bounds bounds = merged->sharedMesh()->bounds();
    // Two columns and three rows of size 2 give 4 by 6. The north pieces of the top row stay
    // inside: that row's centre is at z = 5, and 5 + 0.5 * 2 = 6.
    EXPECT_FLOAT_EQ(bounds.min.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds.max.x, 4.0f);
    EXPECT_FLOAT_EQ(bounds.max.z, 6.0f);
    auto* tile = tileAt(ground, 0, 0);
    EXPECT_FALSE(tile->graphic->activeSelf());
    EXPECT_FALSE(tile->north->activeSelf());  // hidden border pieces stay hidden
    EXPECT_TRUE(tile->west->activeSelf());    // pieces without a marker are left alone
}

TEST_F(GroundBuildTest, HiddenGroundMergesNothingButKeepsTheMaterial) {
    auto& ground = build({"S#", "E#"}, false);
    // Hidden graphics are switched off during the build itself, before any frame has run.
    EXPECT_FALSE(tileAt(ground, 0, 0)->graphic->activeSelf());
    world->frames(8);
    // The floor quads are missing, but the two north pieces of the top row still merge, 24
    // vertices each. Those pieces have no MeshRenderer, so the material checked next has to come
    // from a graphic although it is hidden.
    EXPECT_EQ(ground.getComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 2u * 24);
    ASSERT_NE(ground.getComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

TEST_F(GroundBuildTest, ReusedTilesGetTheirMergedPiecesBack) {
    def->levels = {game::LevelDef{}};
    content.writeSection("sections/small.json", "Small", 1, {"E#", "S#"});
    def->levels[0].forcedSections = {
        {content.assets().load<engine::Template>("sections/small.json"), "sections/small.json"}};
    // The first Warmup builds the section and the frames after it let the merge switch the
    // graphics off. The second Warmup builds the section again from the same pooled tiles, which
    // is where a graphic left switched off would show.
    world->core->Warmup(0);
    world->frames(8);
    world->core->Warmup(0);
    auto* ground = world->core->CurrentSection()->Ground();
    for (auto* tile : ground->gameObject().getComponentsInChildren<game::GroundPrefab>())
        EXPECT_TRUE(tile->graphic->activeSelf());
    world->frames(8);
    // A second merge confirms the restored pieces count again: four quads and two north pieces, 16
    // + 48 = 64 vertices.
    EXPECT_EQ(ground->getComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(),
              4u * 4 + 2u * 24);
    // Still four tiles after two builds of a four-tile section, so the second build reused them
    // and created none.
    EXPECT_EQ(world->pools->GetPoolFromPrefab(*def->ground.tilePrefab).totalObjectsCount, 4);
}

TEST(ForceWorldScaleTest, UndoesAMirrorOnX) {
    engine::Scene scene;
    engine::GameObject& mirrored = scene.createObject("Mirrored");
    mirrored.transform().setLocalScale({-1, 1, 1});
    engine::GameObject& inside = scene.createObject("Inside", &mirrored);
    inside.addComponent<game::ForceWorldScale>();
    // Checked without running a frame: the component acts as soon as it is added. The parent's -1
    // times the local -1 gives a world scale of 1.
    EXPECT_EQ(inside.transform().localScale(), engine::Vec3(-1, 1, 1));
    EXPECT_EQ(inside.transform().lossyScale(), engine::Vec3(1, 1, 1));
    engine::GameObject& plain = scene.createObject("Plain");
    plain.addComponent<game::ForceWorldScale>();
    // Without a mirrored parent there is nothing to undo, and a frame later the scale is still 1.
    scene.frame(0.02f);
    EXPECT_EQ(plain.transform().localScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
