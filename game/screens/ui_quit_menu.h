#pragma once
// The question before quitting from the main menu: yes ends the program, no (or the back key)
// closes the question.
//
//   {"type": "UIQuitMenu"}, buttons calling "QuitYes" and "QuitNo"
#include "game/screens/ui_menu.h"

namespace game {

class UIQuitMenu : public UIMenu {
public:
    // Asks the input to end the program (the window's close).
    void QuitYes();
    void QuitNo();

    bool OnBack() override;
    bool invoke(std::string_view method) override;
};

}  // namespace game
