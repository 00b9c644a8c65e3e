#pragma once
// Connection point: stands in for the screens' buttons until they exist, and goes with them.
// A tap (a press released) during warm-up starts the run (the play button's Go); after a game
// over or a win it leaves the result through the application controller's Quit, which warms up
// the saved level: the same one after a game over, the next one after a win.
// Only a press that began in the state it is released in counts: lifting the finger that was
// steering when the run ended does not skip its result. It acts after the frame's updates, so
// the touch input has already seen the tap's release with nobody to receive it, and the tap
// never reaches the character.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/run/game_state_type.h"

namespace game {

class AppController;

class TapToContinue : public engine::Component {
public:
    engine::Ref<AppController> app;

    void visitFields(engine::FieldVisitor& v) override;
    void lateUpdate() override;

private:
    const GameStateType* pressedIn_ = nullptr;
};

}  // namespace game
