#pragma once
// Range limit: while enabled, the object goes back to its pool in the first frame in which it
// is farther than `distance` from `sourcePosition`.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

class DestroyAfterDistance : public engine::Component {
public:
    engine::Vec3 sourcePosition{0.0f};
    float distance = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;
};

}  // namespace game
