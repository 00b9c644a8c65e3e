#pragma once
// The pause menu: its resume button and the back key resume the game (GamePause).
//
//   {"type": "UIPauseMenu"}, a button calling "Resume"
#include "game/screens/ui_menu.h"

namespace game {

class UIPauseMenu : public UIMenu {
public:
    void Resume();

    bool OnBack() override;
    bool invoke(std::string_view method) override;
};

}  // namespace game
