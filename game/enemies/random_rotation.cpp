/*
 * Steps an object's rotation towards a target and disables itself on arrival, so a new target
 * needs the component enabled again.
 */
#include "game/enemies/random_rotation.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace game {

void RandomRotation::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "targetRotation", targetRotation);
    engine::visit(v, "rotationSpeed", rotationSpeed);
}

void RandomRotation::update() {
    engine::Transform& t = transform();
    // Two rotations are at most 180 degrees apart, so the default speed arrives in one frame.
    t.setRotation(engine::rotateTowards(t.rotation(), targetRotation, rotationSpeed));
    if (engine::approxEqual(t.rotation(), targetRotation)) setEnabled(false);
}

}  // namespace game
