/*
 * Turns the answers into a quit request or a hide. The back key counts as no and is consumed even
 * while the question is already closing.
 */
#include "game/screens/ui_quit_menu.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace game {

void UIQuitMenu::QuitYes() {
    if (engine::Input* input = scene().service<engine::Input>()) input->requestQuit();
}

void UIQuitMenu::QuitNo() {
    if (!hiding()) Hide();
}

bool UIQuitMenu::OnBack() {
    QuitNo();
    return true;
}

bool UIQuitMenu::invoke(std::string_view method) {
    if (method == "QuitYes") {
        QuitYes();
    } else if (method == "QuitNo") {
        QuitNo();
    } else {
        return UIMenu::invoke(method);
    }
    return true;
}

}  // namespace game
