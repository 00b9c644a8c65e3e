#pragma once
// A virtual joystick: the press point is its centre, and the drag's offset from it gives a
// direction and a strength from 0 to 1, both measured relative to the screen height. The centre
// does not follow the finger.
#include <utility>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class JoystickController : public engine::Component {
public:
    // Drag distance, as a fraction of the screen height, at which the strength reaches 1.
    float maxScreenRatio = 0.1f;
    // Drag distance, as a fraction of the screen height, below which the strength is 0.
    float deadZoneRatio = 0.02f;
    // Kept with the others; nothing reads it.
    float outsideDeadZoneRatio = 0.0f;

    engine::Vec2 lastMove() const { return lastMove_; }
    engine::Vec2 refMouse() const { return refMouse_; }

    // The press at this screen position becomes the centre.
    void ResetMove(engine::Vec3 screenPosition);
    // The move vector (unit direction times the strength) and the strength for the finger at
    // this screen position; also kept as lastMove.
    std::pair<engine::Vec2, float> GetMove(engine::Vec3 screenPosition);

    void visitFields(engine::FieldVisitor& v) override;

private:
    float screenHeight() const;

    engine::Vec2 lastMove_{0.0f};
    engine::Vec2 refMouse_{0.0f};
};

}  // namespace game
