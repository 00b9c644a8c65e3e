/*
 * Passes a section's state to its animator and a level number to its text. Each reference is
 * tested first, so a marker may leave out the parts it lacks.
 */
#include "game/screens/ui_section.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

void UISection::SetLevel(std::int64_t level) {
    if (engine::GameObject* container = levelCont.get()) container->setActive(true);
    if (toolkit::TextWrapper* text = levelTxt.get()) text->setText(std::to_string(level));
}

void UISection::Refresh(bool current, bool complete) {
    engine::Animator* animator = anim.get();
    // The state is not remembered: a call made while the animator is not ready has to be repeated
    // later for it to show.
    if (!animator || !animator->hasController() || !animator->isActiveAndEnabled()) return;
    animator->SetBool("Current", current);
    animator->SetBool("Complete", complete);
}

void UISection::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "anim", anim);
    engine::visit(v, "levelTxt", levelTxt);
    engine::visit(v, "levelCont", levelCont);
}

}  // namespace game
