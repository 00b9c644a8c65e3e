#pragma once
// Receiver of touch input: the current one gets the first touch's press, drags and release.
#include "engine/math/types.h"

namespace game {

class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    virtual void InputDown(engine::Vec3 screenPosition) = 0;
    virtual void InputMove(engine::Vec3 screenPosition) = 0;
    virtual void InputUp() = 0;
    virtual void InputCancel() = 0;
};

}  // namespace game
