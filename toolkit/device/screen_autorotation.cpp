/*
 * Turns the phone's auto-rotate switch into the set of allowed screen orientations. Each update
 * asks the input service whether focus was gained, and only then is the whole set written again.
 */
#include "toolkit/device/screen_autorotation.h"

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace toolkit {

void ScreenAutorotation::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "landscapeSupported", landscapeSupported);
}

void ScreenAutorotation::update() {
    const engine::Input* input = scene().service<engine::Input>();
    if (input && input->focusGained()) ToggleAutoRotation();
}

void ScreenAutorotation::ToggleAutoRotation() {
    using engine::ScreenOrientation;
    const bool on = DeviceAutoRotationIsOn();
    engine::setAutorotatesTo(ScreenOrientation::Portrait, true);
    engine::setAutorotatesTo(ScreenOrientation::PortraitUpsideDown, on);
    engine::setAutorotatesTo(ScreenOrientation::LandscapeLeft, on && landscapeSupported);
    engine::setAutorotatesTo(ScreenOrientation::LandscapeRight, on && landscapeSupported);
    // Comes last, so that automatic rotation is chosen with all four permissions already up to
    // date.
    engine::setScreenOrientation(ScreenOrientation::AutoRotation);
}

bool ScreenAutorotation::DeviceAutoRotationIsOn() const {
    // A null function counts as the switch being off, which leaves upright portrait alone.
    return deviceAutoRotationIsOn && deviceAutoRotationIsOn();
}

}  // namespace toolkit
