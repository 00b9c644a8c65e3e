/*
 * Switches the screens in answer to events of the application and the run. onCreate sets up the
 * menus and then subscribes; each handler ends in ShowOnly, which works through the menus'
 * controller on the same object. onStart and lateUpdate cover the moments without an event, when
 * the main menu has to appear by itself.
 */
#include "game/screens/ui_root_controller.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/ui_core_game.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_hud.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_victory.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace game {

void UIRootController::onCreate() {
    AppController* app = appController.get();
    // Without the controller no menu is set up and no event is followed, so the error is the only
    // trace of a wrong reference.
    if (!app) {
        engine::log::error("UIRootController: no application controller, the screens stay still",
                           this);
        return;
    }
    std::vector<UIMenu*> menus;
    gameObject().getComponentsInChildren(menus, true);
    // Menus get the controller before the listeners are added, so a menu shown by an event can
    // already reach the run.
    for (UIMenu* menu : menus) menu->Setup(*app);
    if (UIHud* layer = hud.get()) layer->Setup(*app);

    app->onGameExited.addListener(*this, [this] { OnGameExited(); });
    app->onLevelCleared.addListener(*this, [this] { OnGameWon(); });
    // The run's events are followed only when the run is already set here; nothing subscribes to
    // it later.
    if (CoreController* core = app->coreGame.get()) {
        core->onGameStarted.addListener(*this, [this] { OnCoreGameStarted(); });
        core->onGameOver.addListener(*this, [this] { OnGameOver(); });
        core->onRevive.addListener(*this, [this] { OnRevive(); });
    }
}

// A run started before the first frame (the program's start-at-once) keeps its screen.
void UIRootController::onStart() {
    UIMainMenu* menu = mainMenu.get();
    if (!menu) return;
    // One shown menu other than the main one is enough to leave the stack as it is; an empty stack
    // still leads to the main menu.
    if (const toolkit::UIMenusController* menus = getComponent<toolkit::UIMenusController>())
        for (const engine::Ref<toolkit::UIMenuBase>& shown : menus->popupStack())
            if (shown.get() != menu) return;
    menu->Show();
}

void UIRootController::lateUpdate() {
    const toolkit::UIMenusController* menus = getComponent<toolkit::UIMenusController>();
    if (menus && menus->popupStack().empty()) ShowOnly(mainMenu.get());
}

void UIRootController::OnGameExited() {
    ShowOnly(mainMenu.get());
}

void UIRootController::OnCoreGameStarted() {
    ShowOnly(coreGame.get());
}

void UIRootController::OnGameOver() {
    ShowOnly(gameOver.get());
}

void UIRootController::OnGameWon() {
    ShowOnly(victory.get());
}

void UIRootController::OnRevive() {
    ShowOnly(mainMenu.get());
}

void UIRootController::ShowOnly(toolkit::UIMenuBase* menu) {
    // The new menu is shown before the others are hidden, so the change does not begin by clearing
    // the screen. A null menu shows nothing and hides them all.
    if (menu) menu->Show();
    if (toolkit::UIMenusController* menus = getComponent<toolkit::UIMenusController>())
        menus->HideAllExcept(menu);
}

void UIRootController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "appController", appController);
    engine::visit(v, "mainMenu", mainMenu);
    engine::visit(v, "coreGame", coreGame);
    engine::visit(v, "gameOver", gameOver);
    engine::visit(v, "victory", victory);
    engine::visit(v, "hud", hud);
}

}  // namespace game
