// Menus: the order of the show and hide steps, the animator triggers, the controller's set-up,
// the popup stack and the back key, a menu without a controller, and a menu on its way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_folder.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace {

using toolkit::UIMenuBase;
using toolkit::UIMenusController;

// No transitions are listed, so nothing uses up a trigger and the tests can still read it after a
// frame has run.
constexpr const char* kShowHide = R"({"parameters": [{"name": "Show", "type": "Trigger"},
                                                     {"name": "Hide", "type": "Trigger"}],
                                      "states": [{"name": "Idle"}]})";
// Without a Hide parameter there is no hide animation to wait for, which is the case this
// definition exists to test.
constexpr const char* kShowOnly = R"({"parameters": [{"name": "Show", "type": "Trigger"}],
                                      "states": [{"name": "Idle"}]})";

// Menus under a controller, built inactive and woken together as a loaded screen would be.
class Menus : public ::testing::Test {
protected:
    // The definitions are written first because addMenu resolves animators from this folder. Each
    // stream is a temporary that closes at the end of its statement, so the file is complete by
    // then. The root is switched off before menus are added, so none of them wakes ahead of the
    // controller.
    Menus() {
        std::ofstream(dir / "show_hide.json") << kShowHide;
        std::ofstream(dir / "show_only.json") << kShowOnly;
        animation.attach(scene);
        scene.addSystem(input);
        scene.setService<engine::Input>(&input);
        root = &scene.createObject("Screens");
        root->setActive(false);
    }
    // Runs while both objects are still alive. Afterwards the members go in reverse order, the
    // scene before the input it was using.
    ~Menus() override { scene.removeSystem(input); }

    // Adds a menu under the inactive root, with an animator when a definition is named. Its
    // listeners write to `log` at the moment an event fires, so the " stacked" suffix tells
    // whether the event came before or after the stack changed.
    UIMenuBase& addMenu(const char* name, const char* animatorController = nullptr) {
        engine::GameObject& o = scene.createObject(name, root);
        UIMenuBase& menu = o.addComponent<UIMenuBase>();
        if (animatorController) {
            auto animator = std::make_unique<engine::Animator>();
            std::string error;
            // Resolved before the animator joins the object, so it already has its parameters when
            // it wakes.
            EXPECT_TRUE(animator->controller.resolve(assets, animatorController, error)) << error;
            menu.animator = &static_cast<engine::Animator&>(o.addComponent(std::move(animator)));
        }
        menu.onShow.addListener(menu, [this, &menu](std::string_view n) {
            log.push_back("show " + std::string(n) + (onStack(menu) ? " stacked" : ""));
        });
        menu.onHide.addListener(menu, [this, &menu](std::string_view n) {
            log.push_back("hide " + std::string(n) + (onStack(menu) ? " stacked" : ""));
        });
        return menu;
    }
    // The default menu is set while the root is still inactive, because the controller acts on it
    // as it wakes. `controller` is assigned after that, so events fired during waking are logged
    // without " stacked" whatever the stack holds.
    UIMenusController& wake(UIMenuBase* defaultMenu = nullptr) {
        UIMenusController& c = root->addComponent<UIMenusController>();
        c.defaultMenu = defaultMenu;
        root->setActive(true);
        controller = &c;
        return c;
    }
    bool onStack(const UIMenuBase& menu) const {
        if (!controller) return false;
        for (const auto& entry : controller->popupStack())
            if (entry.get() == &menu) return true;
        return false;
    }
    // Names from bottom to top. Call it after wake(), since it uses `controller` without a null
    // check.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& entry : controller->popupStack())
            names.push_back(entry->gameObject().name());
        return names;
    }
    // The press takes effect in the frame that follows, so the stack can be checked as soon as
    // this returns.
    void back() {
        input.keyPress(engine::Key::Back);
        scene.frame(1 / 60.0f);
    }

    // The order of these members matters: `assets` is built from `dir`, and the scene is built
    // from `assets`, so each must be declared before its user.
    std::filesystem::path dir = testing_support::freshTestFolder("deflect-menus-");
    engine::Assets assets{dir};
    engine::AnimationSystem animation;
    engine::Input input;
    engine::Scene scene{&assets};
    engine::GameObject* root = nullptr;
    UIMenusController* controller = nullptr;
    std::vector<std::string> log;
};

TEST_F(Menus, ShowAndHideRunTheirStepsInOrder) {
    UIMenuBase& plain = addMenu("Plain");
    UIMenuBase& extraOwner = addMenu("Animated", "show_hide.json");
    engine::GameObject& extra = scene.createObject("Extra");
    extra.setActive(false);
    extraOwner.toEnableOnShow = &extra;
    wake();
    // Waking without a default hid both menus and logged it; the checks below are about later
    // calls.
    log.clear();

    // The event comes before the push on show and before the pop on hide.
    plain.Show();
    EXPECT_TRUE(plain.gameObject().activeSelf());
    plain.Hide();
    EXPECT_FALSE(plain.gameObject().activeSelf());
    // "show" has no suffix because the menu was not yet on the stack, while "hide" has one because
    // it was still there.
    EXPECT_EQ(log, (std::vector<std::string>{"show Plain", "hide Plain stacked"}));
    EXPECT_TRUE(stack().empty());

    engine::Animator& animator = *extraOwner.animator;
    extraOwner.Show();
    EXPECT_TRUE(extra.activeSelf());
    EXPECT_TRUE(animator.GetTrigger("Show"));
    // Waking had hidden this menu too and set its Hide trigger, so Show has to clear it. Otherwise
    // the animator would hold both requests at once. Hide clears Show in the same way below.
    EXPECT_FALSE(animator.GetTrigger("Hide"));
    extraOwner.Hide();
    // The hide animation plays: the object stays until it ends, off the stack already.
    EXPECT_TRUE(extraOwner.gameObject().activeSelf());
    EXPECT_TRUE(extraOwner.hiding());
    EXPECT_FALSE(animator.GetTrigger("Show"));
    EXPECT_TRUE(animator.GetTrigger("Hide"));
    EXPECT_TRUE(extra.activeSelf());  // left on by hide
    EXPECT_TRUE(stack().empty());
    // The test definition has no hide state whose end could finish the job, so the test makes this
    // call itself. It switches the object off and ends the hiding state.
    extraOwner.DisableNow();
    EXPECT_FALSE(extraOwner.gameObject().activeSelf());
    EXPECT_FALSE(extraOwner.hiding());
}

// Having an animator is not enough to delay the hide: it also needs the Hide trigger. Waiting for
// an animation that can't start would leave the menu on screen for good.
TEST_F(Menus, WithoutAHideTriggerAMenuGoesAtOnce) {
    UIMenuBase& menu = addMenu("Half", "show_only.json");
    wake();
    menu.Show();
    EXPECT_TRUE(menu.animator->GetTrigger("Show"));
    menu.Hide();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    EXPECT_FALSE(menu.hiding());
}

// The animators wake after the controller that showed and hid their menus: the triggers
// still reach them before the first frame.
TEST_F(Menus, MenusWokenWithTheirControllerKeepTheirTriggers) {
    UIMenuBase& shown = addMenu("Shown", "show_hide.json");
    UIMenuBase& hidden = addMenu("Hidden", "show_hide.json");
    wake(&shown);
    scene.frame(1 / 60.0f);
    EXPECT_TRUE(shown.animator->GetTrigger("Show"));
    EXPECT_FALSE(shown.animator->GetTrigger("Hide"));
    EXPECT_TRUE(hidden.animator->GetTrigger("Hide"));
    EXPECT_TRUE(hidden.hiding());
}

TEST_F(Menus, TheControllerShowsItsDefaultAndHidesTheRest) {
    UIMenuBase& a = addMenu("A");
    UIMenuBase& b = addMenu("B");
    UIMenuBase& c = addMenu("C");
    wake(&b);
    ASSERT_EQ(controller->AllSubMenus().size(), 3u);
    EXPECT_EQ(controller->AllSubMenus()[0].get(), &a);
    EXPECT_EQ(controller->AllSubMenus()[2].get(), &c);
    for (UIMenuBase* m : {&a, &b, &c}) EXPECT_EQ(m->menuController(), controller);
    // The default is shown first, then the others are hidden in child order, although A comes
    // before B in the hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"show B", "hide A", "hide C"}));
    EXPECT_EQ(stack(), std::vector<std::string>{"B"});
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(b.gameObject().activeSelf());

    // The exception keeps its state: hidden stays hidden.
    log.clear();
    // C is hidden already and still gets its event again, so onHide listeners must cope with
    // repeated calls. B alone carries the suffix, being the one menu on the stack.
    controller->HideAllExcept(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"hide B stacked", "hide C"}));
    EXPECT_FALSE(a.gameObject().activeSelf());
}

TEST_F(Menus, WithoutADefaultEveryMenuIsHidden) {
    UIMenuBase& a = addMenu("A");
    UIMenuBase& b = addMenu("B", "show_hide.json");
    wake();
    // The event for B comes at the start of its hide, without waiting for the animation.
    EXPECT_EQ(log, (std::vector<std::string>{"hide A", "hide B"}));
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(stack().empty());
    (void)b;
}

// Show pushes without looking for an earlier entry, and Hide removes all entries of its menu: A,
// B, A becomes B. If one A were left, the stack would list a menu that is no longer shown.
TEST_F(Menus, AMenuShownTwiceStandsTwiceAndOneHideTakesBoth) {
    UIMenuBase& a = addMenu("A");
    UIMenuBase& b = addMenu("B");
    wake();
    a.Show();
    b.Show();
    a.Show();
    EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B", "A"}));
    a.Hide();
    EXPECT_EQ(stack(), std::vector<std::string>{"B"});
}

// Which menus are shown, bottom first, with whether each takes the back key; what the stack
// holds after each of two back key presses.
TEST_F(Menus, TheBackKeyHidesTheTopmostMenuThatTakesIt) {
    struct Case {
        std::vector<std::pair<const char*, bool>> shown;
        std::vector<std::string> afterFirst, afterSecond;
    };
    // The search goes down from the top past menus that don't take the key. In the last case C is
    // skipped and B hidden, leaving A and C; the second press finds no taker and changes nothing.
    const Case cases[] = {
        {{}, {}, {}},
        {{{"A", true}, {"B", false}}, {"B"}, {"B"}},
        {{{"A", true}, {"B", true}}, {"A"}, {}},
        {{{"A", false}, {"B", true}, {"C", false}}, {"A", "C"}, {"A", "C"}},
    };
    for (const Case& c : cases) {
        scene.destroyImmediate(*root);
        // The old controller went with its root. It must be cleared here, since events fired while
        // the next one wakes would make onStack() read a destroyed object.
        controller = nullptr;
        root = &scene.createObject("Screens");
        root->setActive(false);
        std::vector<UIMenuBase*> menus;
        for (const auto& [name, hideOnBack] : c.shown) {
            menus.push_back(&addMenu(name));
            menus.back()->hideOnBack = hideOnBack;
        }
        wake();
        // Shown after waking, which hid them all, so the stack is built in the order listed in the
        // case.
        for (UIMenuBase* m : menus) m->Show();
        back();
        EXPECT_EQ(stack(), c.afterFirst) << c.shown.size() << " menus";
        back();
        EXPECT_EQ(stack(), c.afterSecond) << c.shown.size() << " menus";
    }
}

TEST(MenuWithoutController, WorksWithoutTheStackAndSaysSoOnce) {
    engine::Scene scene;
    UIMenuBase& menu = scene.createObject("Lost").addComponent<UIMenuBase>();
    // Starts after the component is created, so the message captured comes from using the menu.
    // Three calls follow and one message is expected.
    engine::log::Capture capture;
    menu.Show();
    EXPECT_TRUE(menu.gameObject().activeSelf());
    menu.Hide();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    menu.Show();
    EXPECT_EQ(capture.texts(engine::log::Level::Error),
              std::vector<std::string>{"Menu Lost has no menu controller above it: it shows and "
                                       "hides without the popup stack"});
    EXPECT_FALSE(menu.OnBack());
}

// A button that hides its menu: a second tap while the hide animation plays reaches nothing.
TEST_F(Menus, AMenuOnItsWayOutTakesNoTouches) {
    // The UI system gets the real content folder, since the fixture's own folder holds nothing but
    // the two animator definitions.
    engine::Assets content{engine::defaultContentDir()};
    engine::UiSystem ui(nullptr, content);
    scene.addSystem(ui);
    scene.setService<engine::UiSystem>(&ui);
    // Both sizes must agree, so that a tap at (270, 480) means the centre of the screen for the
    // input and the layout alike.
    ui.setScreenSize({540, 960});
    input.setScreenSize(540, 960);
    engine::Canvas& canvas = scene.createObject("Canvas").addComponent<engine::Canvas>();
    root->transform().setParent(&canvas.transform(), false);
    root->addComponent<engine::ScreenRect>().sizeDelta = {2000, 2000};
    UIMenuBase& menu = addMenu("Pause", "show_hide.json");
    engine::ScreenRect& rect = menu.gameObject().addComponent<engine::ScreenRect>();
    // Larger than the screen, so the tap at the centre lands on the button.
    rect.sizeDelta = {2000, 2000};
    menu.gameObject().addComponent<engine::Image>();
    engine::Button& button = menu.gameObject().addComponent<engine::Button>();
    int clicks = 0;
    button.onClick.addListener(button, [&] {
        ++clicks;
        menu.Hide();
    });
    wake(&menu);
    // Press and release fall in separate frames, so the button sees a full click instead of both
    // changes at once.
    auto tap = [&] {
        input.pointerDown(0, {270, 480});
        scene.frame(1 / 60.0f);
        input.pointerUp(0, {270, 480});
        scene.frame(1 / 60.0f);
        scene.frame(1 / 60.0f);
    };
    scene.frame(1 / 60.0f);  // laid out
    tap();
    ASSERT_EQ(clicks, 1);
    ASSERT_TRUE(menu.hiding());
    // The object is still active and the button still under the finger, so a missing block would
    // raise the count to 2.
    tap();
    EXPECT_EQ(clicks, 1);
    menu.Show();  // shown again, it takes touches
    tap();
    EXPECT_EQ(clicks, 2);
    scene.removeSystem(ui);
}

}  // namespace
