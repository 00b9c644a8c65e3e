/*
 * Computes the screen pixels per canvas unit from the two side ratios, by blending them or by
 * taking the smaller or larger.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// In the enumerators' order, so a name's position is its value.
constexpr std::string_view kMatchModes[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
}

std::span<const std::string_view> enumNames(ScreenMatchMode) {
    return kMatchModes;
}

float canvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight,
                        ScreenMatchMode mode) {
    // Keeps zero out of the divisions and logarithms below, and the result above zero for
    // fitScreen to divide by.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    const Vec2 ratio = screenSize / referenceResolution;
    if (mode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
    if (mode == ScreenMatchMode::Shrink) return std::max(ratio.x, ratio.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // Twice the width and half the height give logs 1 and -1; match 0.5 yields 0, so scale 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace engine
