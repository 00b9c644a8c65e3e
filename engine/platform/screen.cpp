/*
 * Keeps the requested orientation and the allowed turns in one process-wide record, and answers
 * questions about the actual screen with fixed desktop values. Setting a request therefore changes
 * what requestedScreenOrientation() returns, not screenOrientation().
 */
#include "engine/platform/screen.h"

#include <array>

namespace engine {
namespace {

// In the order of ScreenOrientation, so that a value's number finds its name.
constexpr std::array<std::string_view, 5> kNames = {
    "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation"};

struct ScreenRotation {
    ScreenOrientation requested = ScreenOrientation::Portrait;
    // Where automatic rotation may turn to, by ScreenOrientation (the first four).
    bool allowed[4] = {true, true, true, true};
};

ScreenRotation& rotation() {
    static ScreenRotation settings;
    return settings;
}

// Guards the index into `allowed`: AutoRotation is number 4, one past the last of the four flags.
// Asking about it gives false, and setting it does nothing.
bool isFixed(ScreenOrientation orientation) {
    return orientation != ScreenOrientation::AutoRotation;
}

}  // namespace

std::span<const std::string_view> enumNames(ScreenOrientation) {
    return kNames;
}

ScreenOrientation screenOrientation() {
    return ScreenOrientation::Portrait;  // a desktop window
}

void setScreenOrientation(ScreenOrientation orientation) {
    rotation().requested = orientation;
}

ScreenOrientation requestedScreenOrientation() {
    return rotation().requested;
}

bool autorotatesTo(ScreenOrientation orientation) {
    return isFixed(orientation) && rotation().allowed[size_t(orientation)];
}

void setAutorotatesTo(ScreenOrientation orientation, bool allowed) {
    if (isFixed(orientation)) rotation().allowed[size_t(orientation)] = allowed;
}

bool deviceAutoRotationIsOn() {
    return false;
}

}  // namespace engine
