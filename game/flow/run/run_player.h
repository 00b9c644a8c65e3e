#pragma once
// What the run needs of the character and of the camera it hands each new character to. The
// core controller knows them only through these bases: the character (Player) and the follow
// camera (CamController) live above the run flow and fill them in.
#include "engine/core/event.h"
#include "game/flow/run/inputs_listener.h"

namespace game {

class RunPlayer : public IInputsListener {
public:
    // Fired when the character dies and when it reaches a win zone; the run adds its game
    // over and its win.
    engine::Callback<> onDie;
    engine::Callback<> onWin;

    // Play begins (the run enters its playing state).
    virtual void StartGame() = 0;
    // Back to play after a granted revive.
    virtual void Revive() = 0;
    // The run's debug invincibility, copied into the character's hit points.
    virtual void SetDebugInvincible(bool invincible) = 0;
};

class RunCamera {
public:
    virtual ~RunCamera() = default;
    // A new character was created at warm-up.
    virtual void SetPlayer(RunPlayer& currentPlayer) = 0;
};

}  // namespace game
