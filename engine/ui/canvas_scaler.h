#pragma once
// How a canvas scales to the screen: a layout is made for a reference resolution, and the
// screen shows it at one scale factor, taken from the width (match 0), the height (match 1) or
// in between (averaged on a log scale, so that doubling one side and halving the other cancel);
// or so that the whole reference fits on the screen (Expand: the canvas is at least the
// reference in both directions), or fills it (Shrink: at most the reference).
#include <span>
#include <string_view>

#include "engine/math/types.h"

namespace engine {

inline constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};  // portrait

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
std::span<const std::string_view> enumNames(ScreenMatchMode);

// Screen pixels per canvas unit; 1 for an empty screen or reference. `matchWidthOrHeight`
// counts in the first mode only.
float canvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight,
                        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);

}  // namespace engine
