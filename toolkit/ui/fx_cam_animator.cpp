/*
 * Passes triggers on to the referenced animator; with none set, a trigger is dropped without a
 * message.
 */
#include "toolkit/ui/fx_cam_animator.h"

#include "engine/core/fields.h"

namespace toolkit {

void FXCamAnimator::Trigger(std::string_view trigger) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(trigger);
}

void FXCamAnimator::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "animator", animator);
}

}  // namespace toolkit
