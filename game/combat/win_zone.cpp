#include "game/combat/win_zone.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace game {

void WinZone::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "playerTargetPosition", playerTargetPosition);
}

void WinZone::DidWin() {
    // Connection point: anim.SetTrigger("Win") with the animator.
}

}  // namespace game
