#pragma once
// The goal of a section: the player entering it wins, and is led to `playerTargetPosition`.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/combat/combat_feedback.h"

namespace engine {
class Animator;
}

namespace game {

class WinZone : public engine::Component {
public:
    // The goal's animator (trigger "Win"); may be empty.
    engine::Ref<engine::Animator> anim;
    // Where the player is led after winning.
    engine::Ref<engine::GameObject> playerTargetPosition;
    // The confetti of the win, played at the goal; may be empty.
    FxTemplate winFx;

    // The goal's own celebration: its animator's trigger "Win" and the confetti.
    void DidWin();

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
