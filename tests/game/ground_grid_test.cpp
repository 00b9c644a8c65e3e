// The tile grid: centres and conversions (also mirrored), the cache and its widening, the
// painting operations and the queries.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"
#include "game/config/core_def.h"
#include "game/level/ground_generator.h"
#include "tests/game/game_world.h"

namespace {

using game::GroundTile;
using game::TilePos;
using game::TileType;

// Tests the generator's grid by itself, with tiles assigned in code and no section, template or
// Setup. The grid is 4 wide and 3 long with tiles of size 2, so unmirrored it covers x 10 to 18
// and z 0 to 6.
class GroundGridTest : public ::testing::Test {
protected:
    GroundGridTest() {
        def->ground.tilesSize = 2;
        engine::GameObject& root = scene.createObject("Root");
        // The generator is given no CoreDef directly; the tile size of 2 reaches it through this
        // provider on its parent.
        root.addComponent<game::CoreDefProvider>().coreDef =
            engine::AssetRef<game::CoreDef>(def, "x");
        generatorObject = &scene.createObject("Ground", &root);
        ground = &generatorObject->addComponent<game::GroundGenerator>();
        ground->width = 4;
        ground->lenght = 3;
        // Away from the origin, so a conversion that forgot the generator's position would give
        // wrong results.
        generatorObject->transform().setPosition({10, 0, 0});
    }
    // Columns then run towards -x from x = 10: the centre of column 3 moves from 17 to 10 - 7 = 3.
    void mirror() { generatorObject->transform().setLocalScale({-1, 1, 1}); }

    std::shared_ptr<game::CoreDef> def = std::make_shared<game::CoreDef>();
    engine::Scene scene;
    engine::GameObject* generatorObject;
    game::GroundGenerator* ground;
};

TEST_F(GroundGridTest, TileCentresAlongTheWorldAxes) {
    // The result is an offset along the world axes, which is why it is simply added to the
    // position. Tile (0, 0) has its centre half a tile in, at (1, 0, 1).
    EXPECT_EQ(generatorObject->transform().position() + ground->TilePosToLocal(0, 0),
              engine::Vec3(11, 0, 1));
    EXPECT_EQ(generatorObject->transform().position() + ground->TilePosToLocal(3, 1),
              engine::Vec3(17, 0, 3));
    // The rotation is not applied.
    generatorObject->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(ground->TilePosToLocal(3, 1), engine::Vec3(7, 0, 3));
    // The rotation set above is still in place, so this shows that the mirror counts while the
    // rotation doesn't.
    mirror();
    EXPECT_TRUE(
        engine::approxEqual(generatorObject->transform().position() + ground->TilePosToLocal(3, 1),
                            engine::Vec3(3, 0, 3)));
}

TEST_F(GroundGridTest, WorldToTilePosTruncatesOrRoundsHalvesToEven) {
    struct Case {
        float dx, dz;
        bool round;
        TilePos expected;
    };
    // Offsets are written as tiles times the tile size. Truncation goes towards zero, so -0.4
    // gives column 0 and -1.5 gives -1, where rounding down would give -1 and -2. Rounding takes
    // halves to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 1.5 becomes 2.
    const Case cases[] = {
        {-0.4f * 2, 0, false, {0, 0}},  {-0.4f * 2, 0, true, {0, 0}},
        {2.5f * 2, 0, false, {2, 0}},   {2.5f * 2, 0, true, {2, 0}},
        {3.5f * 2, 0, true, {4, 0}},    {3.5f * 2, 0, false, {3, 0}},
        {-1.5f * 2, 0, false, {-1, 0}}, {1.9f * 2, 2.9f * 2, false, {1, 2}},
        {0, 1.5f * 2, true, {0, 2}},
    };
    for (const Case& c : cases) {
        const TilePos got = ground->WorldToTilePos(engine::Vec3(10 + c.dx, 0, c.dz), c.round);
        EXPECT_EQ(got, c.expected) << c.dx << ", " << c.dz << (c.round ? " rounded" : "");
    }
    mirror();  // a point inside mirrored tile (3, 1) maps back to it
    // Mirrored, the column is (10 - 3.2) / 2 = 3.4, truncated to 3, and the row 3.4 / 2 = 1.7,
    // truncated to 1.
    EXPECT_EQ(ground->WorldToTilePos({3.2f, 0, 3.4f}), TilePos(3, 1));
}

TEST_F(GroundGridTest, TilesBeyondTheGridWidenTheCacheButAreNotValid) {
    // The tile at x = 4 lies one column past the width of 4 and stretches the cache to 5 columns.
    // It can be looked up there, yet IsTileValid still judges by the width. Tile (0, 0) is listed
    // twice to show which entry the cache keeps.
    ground->tiles = {{0, 0, true}, {4, 1, true}, {2, 2, false}, {0, 0, true, TileType::END}};
    const auto& cache = ground->GetCache();
    EXPECT_EQ(cache.sizeX, 5);
    EXPECT_EQ(cache.sizeY, 3);
    EXPECT_FALSE(ground->IsTileValid(ground->tiles[1]));
    ASSERT_NE(ground->GetCachedTile({4, 1}), nullptr);
    EXPECT_EQ(ground->GetCachedTile({5, 1}), nullptr);
    EXPECT_EQ(ground->GetCachedTile({-1, 0}), nullptr);
    EXPECT_EQ(ground->GetCachedTile({0, 0})->type, TileType::END);  // a later tile replaces
    EXPECT_EQ(ground->GetCachedTile({1, 1}), nullptr);
}

// Grids and tiles set in code past the limits that loading enforces: no overflow in the
// coordinate arithmetic, and a cache no larger than the largest grid.
TEST_F(GroundGridTest, CoordinatesFarOffTheLargestGridHaveNoCell) {
    constexpr int kSide = game::kMaxGridSide;
    // Columns run from 0 to kSide - 1, so the tile at kSide is just outside and the one at kSide -
    // 1 just inside. INT_MAX is listed because adding one to it to get a size would overflow.
    ground->tiles = {{INT_MAX, 0, true},         {0, INT_MAX, true}, {100000, 100000, true},
                     {kSide, 1, true},           {INT_MIN, 2, true}, {kSide - 1, 2, true},
                     {1, 1, true, TileType::END}};
    const auto& cache = ground->GetCache();
    EXPECT_EQ(cache.sizeX, kSide);  // widened by the tile in the last column only
    EXPECT_EQ(cache.sizeY, 3);
    for (const TilePos far : {TilePos(INT_MAX, 0), TilePos(0, INT_MAX), TilePos(kSide, 1),
                              TilePos(INT_MIN, 2), TilePos(100000, 100000)})
        EXPECT_EQ(ground->GetCachedTile(far), nullptr) << far.x << ", " << far.y;
    ASSERT_NE(ground->GetCachedTile({kSide - 1, 2}), nullptr);

    ground->width = 2000000000;
    ground->lenght = INT_MAX;
    EXPECT_EQ(ground->GetCache().sizeX, kSide);
    EXPECT_EQ(ground->GetCache().sizeY, kSide);
    // Tiles that had no cell are lost on saving: what remains is (kSide - 1, 2) and (1, 1).
    ground->SaveCache();  // within the cache it has
    EXPECT_EQ(ground->tiles.size(), 2u);

    EXPECT_FALSE(ground->IsTileValid(ground->WorldToTilePos({1e30f, 0, -1e30f})));
    // Converting a float beyond the range of int is undefined in C++, so the coordinate is held
    // within plus or minus 1000000000, which also leaves room for further int arithmetic.
    EXPECT_EQ(ground->WorldToTilePos({-1e30f, 0, 1e30f}, true), TilePos(-1000000000, 1000000000));
}

TEST_F(GroundGridTest, PaintingEditsTheCacheAndSavingRewritesTheList) {
    ground->tiles = {{3, 2, true}, {1, 0, false}, {0, 1, true, TileType::START}};
    // SetTile returns whether it changed anything, so asking for the state a tile already has
    // gives false.
    EXPECT_FALSE(ground->SetTile({2, 2}, false));  // empty stays empty
    EXPECT_FALSE(ground->SetTile({3, 2}, true));   // full stays full
    EXPECT_TRUE(ground->SetTile({1, 0}, true));    // not full becomes full
    EXPECT_TRUE(ground->SetTile({2, 1}, true));    // a new tile
    EXPECT_TRUE(ground->SetTile({3, 2}, false));   // emptied
    EXPECT_EQ(ground->tiles.size(), 3u);           // the list is only written by SaveCache
    {
        engine::log::Capture capture;
        // Column 9 is past the width of 4. Filling it is refused with an error; emptying it just
        // reports no change.
        EXPECT_FALSE(ground->SetTile({9, 0}, true));
        EXPECT_TRUE(capture.contains(engine::log::Level::Error,
                                     "GroundGenerator.SetTile: (9, 0) is outside the grid"));
        EXPECT_FALSE(ground->SetTile({9, 0}, false));
    }
    ground->SaveCache();
    std::vector<std::tuple<int, int, TileType>> saved;
    for (const GroundTile& t : ground->tiles) {
        EXPECT_TRUE(t.full);
        saved.emplace_back(t.x, t.y, t.type);
    }
    // Saving goes column by column, so (0, 1) comes before (1, 0). The painted tiles are DEFAULT,
    // the untouched START keeps its type, and the emptied (3, 2) is gone.
    EXPECT_EQ(saved,
              (std::vector<std::tuple<int, int, TileType>>{
                  {0, 1, TileType::START}, {1, 0, TileType::DEFAULT}, {2, 1, TileType::DEFAULT}}));
    EXPECT_EQ(ground->GetCachedTile({2, 1})->x, 2);  // the cache follows the new list
}

TEST_F(GroundGridTest, ClosestAndRandomTilesAmongValidFullOnes) {
    ground->tiles = {{1, 0, true}, {0, 0, true}, {3, 2, false}, {9, 9, true}};
    // Equally far from tiles (1, 0) and (0, 0): the earlier in the list wins.
    EXPECT_EQ(ground->GetClosestTile({12, 0, 1})->x, 1);
    EXPECT_EQ(ground->GetClosestTile({100, 0, 100})->x, 1);  // (3, 2) is not full, (9, 9) not valid
    // The pick is random, so repeated draws check a property that must hold for any result, not a
    // particular tile.
    for (int i = 0; i < 20; ++i) {
        const GroundTile* t = ground->GetRandomTile();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->full && ground->IsTileValid(*t));
    }
    // The one tile left is full but outside the grid, so neither query has a candidate: each
    // returns null and logs an error, two in all.
    ground->tiles = {{9, 9, true}};
    engine::log::Capture capture;
    EXPECT_EQ(ground->GetClosestTile({0, 0, 0}), nullptr);
    EXPECT_EQ(ground->GetRandomTile(), nullptr);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 2u);
}

TEST(TileGridFilter, KeepsTheColumnsThePredicateAccepts) {
    game::TileGrid<int> grid;
    grid.reset(3, 2);
    grid.at(1, 0) = 5;
    grid.at(2, 1) = 7;
    // Column 0 sums to 0 and is dropped; columns 1 and 2 sum to 5 and 7 and stay in order. The
    // result holds copies without their column numbers, so index 0 of it is column 1 of the grid.
    const auto kept = game::Filter<int>(
        grid, [](const std::vector<int>& column) { return column[0] + column[1] > 0; });
    EXPECT_EQ(kept, (std::vector<std::vector<int>>{{5, 0}, {0, 7}}));
}

}  // namespace
