#pragma once
// Makes the screen follow the phone's own auto-rotate switch, read again each time the app gets
// the focus back (a change made while the game was in the background counts on return; losing
// the focus does nothing). Portrait stays allowed whatever the switch says, so the picture always
// has an orientation to take; with the switch on, upside-down portrait is allowed too, and the
// landscape ones only when the layout supports them.
//
//   {"type": "ScreenAutorotation", "landscapeSupported": false}
#include "engine/core/component.h"
#include "engine/platform/screen.h"

namespace toolkit {

class ScreenAutorotation : public engine::Component {
public:
    // The screens are laid out for portrait only.
    bool landscapeSupported = false;
    // The device's switch; a test may stand in another.
    bool (*deviceAutoRotationIsOn)() = engine::deviceAutoRotationIsOn;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;

private:
    void ToggleAutoRotation();
    bool DeviceAutoRotationIsOn() const;
};

}  // namespace toolkit
