/*
 * Celebrates a win: DidWin fires the animator's trigger and plays the effect where the goal
 * stands, handing over the goal's parent, not the goal itself, as the effect's parent.
 */
#include "game/combat/win_zone.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void WinZone::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "anim", anim);
    engine::visit(v, "playerTargetPosition", playerTargetPosition);
    engine::visit(v, "winFx", winFx);
}

void WinZone::DidWin() {
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("Win");
    playFx(scene(), winFx, transform(), transform().parent());
}

}  // namespace game
