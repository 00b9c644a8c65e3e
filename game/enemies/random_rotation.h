#pragma once
// Turns its object to `targetRotation` by a fixed step each frame, then switches itself off.
// A dead enemy enables it to turn its corpse to its final heading.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class RandomRotation : public engine::Component {
public:
    engine::Quat targetRotation{1, 0, 0, 0};
    // Degrees per frame, not per second.
    float rotationSpeed = 180;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;
};

}  // namespace game
