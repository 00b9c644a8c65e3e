#pragma once
// Connection point: stands in for the screens' buttons until they exist, and goes with them.
// A tap (a press released) during warm-up starts the run; after a game over it warms the same
// level up again, after a win the next one, as the application controller's Quit will.
// Only a press that began in the state it is released in counts: lifting the finger that was
// steering when the run ended does not skip its result. It acts after the frame's updates, so
// the touch input has already seen the tap's release with nobody to receive it, and the tap
// never reaches the character.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/game_state_type.h"

namespace game {

class CoreController;

class TapToContinue : public engine::Component {
public:
    engine::Ref<CoreController> core;

    void visitFields(engine::FieldVisitor& v) override;
    void lateUpdate() override;

private:
    const GameStateType* pressedIn_ = nullptr;
};

}  // namespace game
