/*
 * Routes both the "Resume" call and the back key to the scene's GamePause; without one nothing
 * resumes, yet the key is still consumed.
 */
#include "game/screens/ui_pause_menu.h"

#include "game/screens/game_pause.h"

namespace game {

void UIPauseMenu::Resume() {
    if (GamePause* pause = GamePause::Instance(scene())) pause->Resume();
}

bool UIPauseMenu::OnBack() {
    Resume();
    return true;
}

bool UIPauseMenu::invoke(std::string_view method) {
    if (method == "Resume") {
        Resume();
        return true;
    }
    return UIMenu::invoke(method);
}

}  // namespace game
