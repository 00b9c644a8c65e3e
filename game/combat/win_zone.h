#pragma once
// The goal of a section: the player entering it wins, and is led to `playerTargetPosition`.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class WinZone : public engine::Component {
public:
    // Connection point: `anim` (the goal's animator, trigger "Win") arrives with the animation
    // module.
    engine::Ref<engine::GameObject> playerTargetPosition;

    // The goal's own celebration.
    void DidWin();

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
