#pragma once
// The screen root, on the same object as the menus' controller: hands the application
// controller to every menu below it, then follows the run and the application and shows one
// menu for each of their events, hiding the others:
//   onGameExited (app)   -> main menu        onGameStarted (run) -> in-game screen
//   onGameOver (run)     -> game-over screen onLevelCleared (app) -> victory screen
//   onRevive (run)       -> main menu (play resumes the revived run)
// Whenever no menu is left shown (the last one hidden), the main menu shows again: the player
// never faces a screen without a way on.
//
//   {"type": "UIRootController", "appController": "@app", "mainMenu": "@MainMenu",
//    "coreGame": "@CoreGame", "gameOver": "@GameOver", "victory": "@Victory", "hud": "@Hud"}
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace toolkit {
class UIMenuBase;
}

namespace game {

class AppController;
class UICoreGame;
class UIGameOver;
class UIHud;
class UIMainMenu;
class UIVictory;

class UIRootController : public engine::Component {
public:
    engine::Ref<AppController> appController;
    engine::Ref<UIMainMenu> mainMenu;
    engine::Ref<UICoreGame> coreGame;
    engine::Ref<UIGameOver> gameOver;
    engine::Ref<UIVictory> victory;
    engine::Ref<UIHud> hud;

    void OnGameExited();
    void OnCoreGameStarted();
    void OnGameOver();
    void OnGameWon();
    void OnRevive();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void lateUpdate() override;

private:
    // Shows `menu` when set, then hides every other menu of the controller.
    void ShowOnly(toolkit::UIMenuBase* menu);
};

}  // namespace game
