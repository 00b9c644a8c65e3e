#pragma once
// Input scripts of whole runs on the first level (its one fixed arena).

namespace testing_app {

// Screen positions: the joystick's centre where the finger went down, and a drag far enough
// for full strength in each direction (540 x 960 screen; full strength at 96 px).
// The first arena (tiles of 2 units, the start at column 3, row 1): up to row 3, right to
// column 5 (past the long pit of row 4), up to row 5, left to column 3, then up to the goal
// on row 10. At 2 units a second a tile takes 60 frames.
inline constexpr const char* kToTheGoal =
    "# deflect input 1\n"
    "5 down 0 270 300\n"
    "6 move 0 270 420\n"    // north, 4 units
    "126 move 0 390 300\n"  // east, 4 units
    "246 move 0 270 420\n"  // north, 4 units
    "366 move 0 150 300\n"  // west, 4 units
    "486 move 0 270 420\n"  // north to the goal
    "900 up 0 270 420\n";

// West from the start tile: one tile of ground, then the water.
inline constexpr const char* kIntoTheWater =
    "# deflect input 1\n"
    "5 down 0 270 300\n"
    "6 move 0 150 300\n"
    "300 up 0 150 300\n";

}  // namespace testing_app
