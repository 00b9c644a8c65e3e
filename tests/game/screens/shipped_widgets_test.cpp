// The shipped widget templates as the screens place them: the coin widget counts and flies an
// award's coins back to their pool, allocating nothing in the frames of a later award; the
// section bar builds its markers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "game/screens/ui_coins.h"
#include "game/screens/ui_level_sections_progression.h"
#include "tests/game/app_world.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShippedWidgets : public game_test::AppTest {
protected:
    engine::GameObject& place(const char* path) {
        if (!canvas) {
            launch();
            world->frames(1, kFrame);  // the start-up warm-up
            world->scene.createObject("Camera").addComponent<engine::Camera>();
            canvas = &world->scene.createObject("Screen").addComponent<engine::Canvas>();
            engine::layOutCanvas(*canvas, {540, 960});
        }
        const auto source = shipped.load<engine::Template>(path);
        EXPECT_TRUE(source) << path;
        return engine::instantiate(*source, world->scene, &canvas->transform());
    }
    // Coin copies of the pool: made, and handed out now.
    std::pair<int, int> coinCopies() const {
        std::vector<toolkit::PooledObject*> copies;
        world->scene.findAll(copies, true);
        std::pair<int, int> out{0, 0};
        for (const toolkit::PooledObject* copy : copies)
            if (copy->gameObject().name().starts_with("Coin_")) {
                ++out.first;
                if (copy->Used()) ++out.second;
            }
        return out;
    }

    engine::Assets shipped{engine::defaultContentDir()};
    engine::Canvas* canvas = nullptr;
};

TEST_F(ShippedWidgets, CoinsFlyFromAPoolAndAllocateNothingOnceWarm) {
    game::UICoins& coins = *place("templates/ui_coins.json").getComponent<game::UICoins>();
    coins.Setup(*app);
    engine::GameObject& enemy = world->scene.createObject("Enemy");
    enemy.transform().setPosition({1, 0, 12});
    core->currenciesController.WinCurrency(30, &enemy.transform());
    world->frames(150, kFrame);
    EXPECT_EQ(coins.coinsCounter->currentValue, 30);
    const auto [made, out] = coinCopies();
    EXPECT_GT(made, 1);
    EXPECT_LE(made, 24) << "24 coins flew, the first ones again as later ones start";
    EXPECT_EQ(out, 0) << "all went back";

    // A second award of the same size, once the pool is warm.
    core->currenciesController.WinCurrency(24, &enemy.transform());
    const testing_support::AllocationScope scope;
    world->frames(150, kFrame);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(coinCopies(), std::make_pair(made, 0)) << "the same copies flew";
    EXPECT_EQ(coins.coinsCounter->currentValue, 54);
}

TEST_F(ShippedWidgets, TheSectionBarBuildsOneMarkerPerSection) {
    auto& bar = *place("templates/ui_sections_progression.json")
                     .getComponent<game::UILevelSectionsProgression>();
    bar.Setup(*app);
    bar.InitSections();
    ASSERT_FALSE(core->CurrentLevelPrefabs().empty());
    ASSERT_EQ(bar.sections.size(), core->CurrentLevelPrefabs().size());
    EXPECT_EQ(bar.startSection->levelTxt->text(), "1");
    EXPECT_EQ(bar.sections.back()->levelTxt->text(), "2");
    EXPECT_TRUE(bar.sections.back()->levelCont->activeSelf());
    EXPECT_TRUE(bar.sections.front()->anim->GetBool("Current"));
}

}  // namespace
