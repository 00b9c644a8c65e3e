#pragma once
// Every frame, after the camera moved: the same world rotation as the main camera (sprites and
// glows that always face the viewer).
#include "engine/core/component.h"

namespace toolkit {

class FacingCamera : public engine::Component {
public:
    void lateUpdate() override;
};

}  // namespace toolkit
