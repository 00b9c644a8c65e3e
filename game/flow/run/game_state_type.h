#pragma once
// A run state: names the component that receives touch input while it is current.
#include <functional>

#include "game/flow/run/inputs_listener.h"
#include "game/flow/run/state_machine.h"

namespace game {

class GameStateType : public StateBase<GameStateType> {
public:
    // Asked each time the input receiver is wanted, so the answer may change during the state.
    std::function<IInputsListener*()> getInputsListenerFunc;
};

}  // namespace game
