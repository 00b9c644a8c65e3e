#pragma once
// The screen's orientation and its automatic rotation.
//
// A phone turns its picture with the device when automatic rotation is asked for and the
// orientation is allowed; a desktop window does not turn: it stays in portrait whatever is
// asked, and reports the device's own auto-rotate setting as off. The settings are the
// device's, so they are kept process-wide, and they are kept as asked, for the platforms
// that follow them.
#include <span>
#include <string_view>

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,  // as a request only: turn with the device, within the allowed ones
};

std::span<const std::string_view> enumNames(ScreenOrientation);

// The orientation the picture has now (never AutoRotation).
ScreenOrientation screenOrientation();
// A fixed orientation, or AutoRotation.
void setScreenOrientation(ScreenOrientation orientation);
ScreenOrientation requestedScreenOrientation();

// Whether automatic rotation may turn the picture to `orientation` (one of the first four).
bool autorotatesTo(ScreenOrientation orientation);
void setAutorotatesTo(ScreenOrientation orientation, bool allowed);

// The device's own auto-rotate switch: off on a desktop.
bool deviceAutoRotationIsOn();

}  // namespace engine
