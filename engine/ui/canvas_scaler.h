#pragma once
// How a canvas scales to the screen: a layout is made for a reference resolution, and the
// screen shows it at one scale factor, taken from the width (match 0), the height (match 1) or
// in between (averaged on a log scale, so that doubling one side and halving the other cancel).
#include "engine/math/types.h"

namespace engine {

inline constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};  // portrait

// Screen pixels per canvas unit; 1 for an empty screen or reference.
float canvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace engine
