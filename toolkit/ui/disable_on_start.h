#pragma once
// Deactivates its object before its first frame: objects that must exist (to be found, say)
// but start hidden.
#include "engine/core/component.h"

namespace toolkit {

class DisableOnStart : public engine::Component {
public:
    void onStart() override;
};

}  // namespace toolkit
