#pragma once
// On the main camera: receives the camera triggers of effects (a shake) and sets them on the
// camera's animator, which usually sits on an object above the camera so that the animation
// moves the camera relative to where the camera rig puts it.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace toolkit {

class FXCamAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Trigger(std::string_view trigger);

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace toolkit
