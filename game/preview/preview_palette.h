#pragma once
// The colours of a section preview: a map a designer reads at a glance, not the game's look.
// Spawn points take the colour of their enemy's body.
#include "engine/math/types.h"

namespace game::preview_colors {

inline constexpr engine::Color kWater{0.14f, 0.33f, 0.52f, 1.0f};
// Tiles alternate between two shades, so that they can be counted.
inline constexpr engine::Color kGround{0.88f, 0.85f, 0.76f, 1.0f};
inline constexpr engine::Color kGroundAlternate{0.81f, 0.78f, 0.68f, 1.0f};
inline constexpr engine::Color kWall{0.32f, 0.25f, 0.2f, 1.0f};
inline constexpr engine::Color kStart{0.16f, 0.5f, 0.95f, 1.0f};
inline constexpr engine::Color kStartArrow{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGoalDark{0.08f, 0.08f, 0.08f, 1.0f};
inline constexpr engine::Color kGoalLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kOutline{0.08f, 0.08f, 0.1f, 1.0f};
// Sheets of several previews.
inline constexpr engine::Color kSheet{0.13f, 0.14f, 0.16f, 1.0f};
inline constexpr engine::Color kLabel{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr engine::Color kLabelDim{0.65f, 0.67f, 0.7f, 1.0f};

}  // namespace game::preview_colors
