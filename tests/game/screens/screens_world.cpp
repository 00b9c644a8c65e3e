/*
 * Builds the fixture that screen tests share: a small game world, the app object and a menu
 * hierarchy wired by hand through pointers. The constructor leaves the hierarchy switched off, so
 * a test can still change the game's data or swap the SDK facade. Launching then wakes the app,
 * wakes the screens and runs the start-up, in that order. After that, tests step frames, press
 * Back and read which menus are active.
 */
#include "tests/game/screens/screens_world.h"

#include "engine/core/game_object.h"

namespace game_test {

ScreensTest::ScreensTest() {
    registerTypes();
    def = writeSmallGame(content);
    world = std::make_unique<GameWorld>(def, content.assets());
    // The one input object is both a system of the scene and the service that components look up,
    // so a key pressed by the test reaches the screens.
    world->scene.addSystem(input);
    world->scene.setService<engine::Input>(&input);
    core = world->core;
    appObject_ = &addApp(*world);
    app = appObject_->getComponent<game::AppController>();
    listener = &world->scene.createObject("Ears").addComponent<engine::AudioListener>();

    // Switched off before any child is added: the menus and controllers below get their references
    // while inactive, and launch() wakes them fully wired.
    screens = &world->scene.createObject("Screens");
    screens->setActive(false);
    engine::GameObject& main = menuObject("MainMenu");
    mainMenu = &main.addComponent<game::UIMainMenu>();
    menuLevel = &addCounter(main, "Level");
    menuBest = &addCounter(main, "Best");
    mainMenu->level = menuLevel;
    mainMenu->bestScore = menuBest;
    // A child of the main menu, so it can be active in the hierarchy only while the main menu is.
    engine::GameObject& quit = world->scene.createObject("QuitMenu", &main);
    quitMenu = &quit.addComponent<game::UIQuitMenu>();
    mainMenu->quitMenu = quitMenu;

    engine::GameObject& play = menuObject("CoreGame");
    coreGame = &play.addComponent<game::UICoreGame>();
    playLevel = &addCounter(play, "Level");
    playScore = &addCounter(play, "Score");
    playGauge = &addGauge(play, "Gauge");
    playPercent = &addCounter(play, "Percent");
    coreGame->level = playLevel;
    coreGame->score = playScore;
    coreGame->progressionGauge = playGauge;
    coreGame->progressionGaugePercent = playPercent;

    engine::GameObject& over = menuObject("GameOver");
    gameOver = &over.addComponent<game::UIGameOver>();
    overScore = &addCounter(over, "Score");
    overLevel = &addCounter(over, "Level");
    retry = &world->scene.createObject("Retry", &over);
    respawn = &world->scene.createObject("Respawn", &over);
    // Sits under the respawn container, so hiding that container hides the gauge too.
    reviveGauge = &addGauge(*respawn, "Countdown");
    gameOver->scoreCounter = overScore;
    gameOver->levelCounter = overLevel;
    gameOver->retryCont = retry;
    gameOver->respawnCont = respawn;
    gameOver->respawnGauge = reviveGauge;

    engine::GameObject& won = menuObject("Victory");
    victory = &won.addComponent<game::UIVictory>();
    winScore = &addCounter(won, "Score");
    winLevel = &addCounter(won, "Level");
    bestMarker = &world->scene.createObject("Best", &won);
    victory->scoreCounter = winScore;
    victory->levelCounter = winLevel;
    victory->best = bestMarker;

    pauseMenu = &menuObject("PauseMenu").addComponent<game::UIPauseMenu>();
    // Carries a label but no menu component, so shown() does not list it.
    countdown = &world->scene.createObject("Countdown", screens);
    countdownDigit = &countdown->addComponent<engine::TextLabel>();

    menus = &screens->addComponent<toolkit::UIMenusController>();
    menus->defaultMenu = mainMenu;
    root = &screens->addComponent<game::UIRootController>();
    root->appController = app;
    root->mainMenu = mainMenu;
    root->coreGame = coreGame;
    root->gameOver = gameOver;
    root->victory = victory;
    pause = &screens->addComponent<game::GamePause>();
    pause->appController = app;
    pause->pauseMenu = pauseMenu;
    pause->listener = listener;
    pause->countdown = countdown;
}

// The input member is declared after the world and so destroyed before it; unregistering it here
// keeps the dying scene from holding a system that is gone.
ScreensTest::~ScreensTest() {
    world->scene.removeSystem(input);
}

engine::GameObject& ScreensTest::menuObject(const char* name) {
    return world->scene.createObject(name, screens);
}

toolkit::UIIncrementableCounter& ScreensTest::addCounter(engine::GameObject& menu,
                                                         const char* name) {
    return world->scene.createObject(name, &menu).addComponent<toolkit::UIIncrementableCounter>();
}

toolkit::UIIncrementableGauge& ScreensTest::addGauge(engine::GameObject& menu, const char* name) {
    auto& gauge =
        world->scene.createObject(name, &menu).addComponent<toolkit::UIIncrementableGauge>();
    gauge.incSpeed = gauge.decSpeed = 1000;  // at its target the next frame
    return gauge;
}

// Does nothing when there is no facade, so addBrio() may follow an earlier call.
void ScreensTest::removeFacade() {
    if (sdk::MetaBrio* own = sdk::MetaBrio::Instance(world->scene))
        world->scene.destroyImmediate(*own);
}

FakeBrio& ScreensTest::addBrio() {
    removeFacade();  // the fake stands in for the app world's own facade
    brioObject_ = &world->scene.createObject("Brio");
    return brioObject_->addComponent<FakeBrio>();
}

// The app must be active before the screens, whose controllers refer to it. The closing frame lets
// the menus react to StartUp() before the test looks.
void ScreensTest::launch() {
    appObject_->setActive(true);
    screens->setActive(true);
    app->StartUp();
    frames(1);
}

void ScreensTest::back() {
    input.keyPress(engine::Key::Back);
    frames(1);
}

// Tests the whole parent chain, not just the menu's own flag: before launch() the list is empty,
// as the root is inactive. Empty references are skipped.
std::vector<std::string> ScreensTest::shown() const {
    std::vector<std::string> names;
    for (const engine::Ref<toolkit::UIMenuBase>& menu : menus->AllSubMenus())
        if (menu && menu->gameObject().activeInHierarchy())
            names.emplace_back(menu->gameObject().name());
    return names;
}

}  // namespace game_test
