#pragma once
// Reads the first touch every frame and turns it into press, drag and release for whichever
// receiver the core controller names at that moment (the player while a run is played, nobody
// otherwise). A touch that starts on an input-blocking element is ignored whole.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace game {

class CoreController;

class InputController : public engine::Component {
public:
    engine::Ref<CoreController> core;
    // A press was accepted and has not been released yet.
    bool downValid = false;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;

private:
    // The first touch's screen position, (0, 0) without a touch.
    engine::Vec2 GetTouchPos() const;
    // The first touch began, is held (moved or stationary), or ended this frame; a cancelled
    // touch is none of them.
    bool TouchDown() const;
    bool TouchHold() const;
    bool TouchUp() const;
    // A button or an input blocker of the UI lies under the point.
    bool IsInputBlocked(engine::Vec2 inputPos) const;
};

}  // namespace game
