#pragma once
// Steps of the walk, for animation events to call by name; they do nothing.
#include <string_view>

#include "engine/core/component.h"

namespace game {

class Footsteps : public engine::Component {
public:
    void FootR() {}
    void FootL() {}

    bool invoke(std::string_view method) override {
        if (method == "FootR") {
            FootR();
        } else if (method == "FootL") {
            FootL();
        } else {
            return engine::Component::invoke(method);
        }
        return true;
    }
};

}  // namespace game
