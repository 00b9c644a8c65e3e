#pragma once
// The heads-up layer over every screen: the coin counter (on its object named "Coins").
//
//   {"type": "UIHud"}
#include "engine/core/component.h"

namespace game {

class AppController;

class UIHud : public engine::Component {
public:
    // Connection point: hands the controller to the coin counter (UICoins.Setup) once it exists.
    void Setup(AppController& app);
};

}  // namespace game
