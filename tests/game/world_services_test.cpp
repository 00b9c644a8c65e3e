// A scene built by the test worlds, which install no platform services, still has working ones:
// the content it was given, a vibrator and the app's preference store of its own.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/vibrator.h"
#include "tests/game/game_world.h"

namespace {

TEST(WorldServices, ATestWorldsSceneGetsWorkingDefaults) {
    game_test::TempContent content;
    game_test::GameWorld world(game_test::writeSmallGame(content), content.assets());
    engine::Scene& scene = world.scene;
    EXPECT_EQ(&scene.assets(), &content.assets());

    engine::Vibrator& vibrator = engine::vibrator(scene);
    EXPECT_NE(dynamic_cast<engine::DesktopVibrator*>(&vibrator), nullptr);
    engine::log::Capture log;
    vibrator.vibrateOneShot(25, 64);
    EXPECT_TRUE(
        log.contains(engine::log::Level::Info, "Vibrator: one-shot of 25 ms at amplitude 64"));

    engine::Preferences& store = engine::preferences(scene);
    EXPECT_EQ(store.file(), engine::preferencesFile());
    ASSERT_TRUE(store.setString("WorldServices", "kept"));
    EXPECT_EQ(engine::Preferences(engine::preferencesFile()).getString("WorldServices"), "kept");
    EXPECT_TRUE(store.deleteKey("WorldServices"));
}

}  // namespace
