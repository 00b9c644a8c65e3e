// The bot's way over a section's tiles: around a pocket that lies on the straight line to the
// goal, through a passage one tile wide, never cutting a corner over water.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/autoplay/walk_grid.h"

namespace {

using game::TilePos;
using game::WalkGrid;

// Rows from the top down, as drawn: '#' ground, '.' water.
WalkGrid gridOf(const std::vector<std::string>& rows) {
    WalkGrid grid;
    grid.reset(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x)
            grid.set({static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)},
                     rows[r][x] == '#');
    return grid;
}

// Start (3, 0) at the bottom, goal (3, 6) at the top. Straight up from the start lies a
// pocket, column 3 from row 2 to row 4, closed by water at row 5; the only way round is the
// passage of column 0, one tile wide.
const std::vector<std::string> kPocketAndPassage = {
    "####...",  // y 6: the goal at x 3
    "#......",  // y 5
    "#..#...",  // y 4: the pocket's end
    "#..#...",  // y 3
    "#..#...",  // y 2
    "#######",  // y 1
    "...#...",  // y 0: the start
};

TEST(WalkGrid, ThePathGoesRoundThePocketThroughTheNarrowPassage) {
    const WalkGrid grid = gridOf(kPocketAndPassage);
    std::vector<TilePos> path;
    ASSERT_TRUE(game::FindPath(grid, {3, 0}, {3, 6}, path));
    const std::vector<TilePos> expected = {{3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 3},
                                           {0, 4}, {0, 5}, {0, 6}, {1, 6}, {2, 6}, {3, 6}};
    EXPECT_EQ(path, expected);
}

TEST(WalkGrid, FromInsideThePocketTheWayLeadsBackOut) {
    const WalkGrid grid = gridOf(kPocketAndPassage);
    game::PathField field;
    game::BuildPathField(grid, {3, 6}, field);
    EXPECT_EQ(game::NextStep(grid, field, {3, 4}), TilePos(3, 3));
    EXPECT_EQ(game::NextStep(grid, field, {3, 6}), TilePos(3, 6));  // there
    // Knocked off the ground beside the passage, the knight steps back onto it, to the
    // passage tile nearest the goal.
    EXPECT_EQ(game::NextStep(grid, field, {1, 3}), TilePos(0, 4));
}

TEST(WalkGrid, DiagonalStepsNeverCutACornerOverWater) {
    // The open way is a diagonal between two water tiles: (0, 0) to (1, 1) would graze both.
    const WalkGrid grid = gridOf({
        "###",
        "##.",
        "#.#",
    });
    std::vector<TilePos> path;
    ASSERT_TRUE(game::FindPath(grid, {0, 0}, {2, 2}, path));
    for (size_t i = 1; i < path.size(); ++i) {
        const TilePos a = path[i - 1];
        const TilePos b = path[i];
        ASSERT_LE(std::abs(a.x - b.x) + std::abs(a.y - b.y), 2);
        if (a.x != b.x && a.y != b.y) {
            EXPECT_TRUE(grid.walkable({b.x, a.y}) && grid.walkable({a.x, b.y}))
                << "cut from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        }
    }
    EXPECT_EQ(path.front(), TilePos(0, 0));
    EXPECT_EQ(path.back(), TilePos(2, 2));
}

TEST(WalkGrid, AGoalAcrossTheWaterHasNoPath) {
    const WalkGrid grid = gridOf({
        "##.##",
        "##.##",
    });
    std::vector<TilePos> path{{9, 9}};
    EXPECT_FALSE(game::FindPath(grid, {0, 0}, {4, 1}, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(game::FindPath(grid, {2, 0}, {4, 1}, path));  // starting in the water
}

TEST(WalkGrid, TilesAndWorldPositionsOfPlainAndMirroredGround) {
    struct Case {
        float sx;
        engine::Vec3 world;
        TilePos tile;
    };
    const Case cases[] = {
        {1, {1.0f, 0, 1.0f}, {0, 0}},   {1, {5.9f, 0, 2.1f}, {2, 1}},
        {1, {-0.1f, 0, 1.0f}, {-1, 0}},  // just off the grid's edge, not tile 0
        {-1, {-1.0f, 0, 1.0f}, {0, 0}}, {-1, {-5.9f, 0, 2.1f}, {2, 1}},
    };
    for (const Case& c : cases) {
        game::GridFrame frame;
        frame.sx = c.sx;
        EXPECT_EQ(frame.tileAt(c.world), c.tile) << c.world.x << ", sx " << c.sx;
        const engine::Vec3 centre = frame.centre(c.tile);
        EXPECT_EQ(frame.tileAt(centre), c.tile);
    }
}

}  // namespace
