// The shipped menus fade in on Show and out on Hide through their animator, on unscaled time,
// so that the pause menu comes and goes while the game stands still; a hidden menu takes no
// touches while it fades and is switched off when its clip ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/ui/group_alpha.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace {

TEST(MenuAnimation, ThePauseMenuFadesInAndOutWhileTheGameStandsStill) {
    game_test::registerTypes();
    engine::Assets assets(engine::defaultContentDir());
    engine::Scene scene(&assets);
    engine::AnimationSystem animation;
    animation.attach(scene);
    engine::GameObject& root = scene.createObject("Screens");
    root.setActive(false);
    std::string error;
    auto source = assets.tryLoad<engine::Template>("templates/ui_pause_menu.json", error);
    ASSERT_TRUE(source) << error;
    engine::GameObject& menuObject = engine::instantiate(*source, scene, &root.transform());
    root.addComponent<toolkit::UIMenusController>();
    root.setActive(true);
    auto* menu = menuObject.getComponent<toolkit::UIMenuBase>();
    auto* group = menuObject.getComponent<engine::GroupAlpha>();
    ASSERT_TRUE(menu && group);
    EXPECT_FALSE(menuObject.activeSelf());  // hidden by the controller at the start

    scene.time().timeScale = 0;
    menu->Show();
    scene.frame(1 / 64.0f);  // the animator wakes
    scene.frame(0.1f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    scene.frame(0.2f);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    menu->Hide();
    scene.frame(1 / 64.0f);
    scene.frame(0.05f);
    EXPECT_TRUE(menuObject.activeSelf());  // fading out
    EXPECT_FALSE(group->blocksTouches);
    EXPECT_LT(group->alpha, 1);
    scene.frame(0.2f);
    EXPECT_FALSE(menuObject.activeSelf());
    EXPECT_TRUE(group->blocksTouches);
    animation.detach(scene);
}

}  // namespace
