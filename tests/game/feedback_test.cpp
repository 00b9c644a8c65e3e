// The game's effects and vibrations through the scene's ToolkitCombatFeedback: the knight hit
// and killed by damage in the shipped scene shows its effects, sounds, shakes the camera and
// vibrates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/vibrator.h"
#include "engine/render/camera.h"
#include "game/combat/damageable.h"
#include "game/flow/core_controller.h"
#include "game/flow/game_setup.h"
#include "tests/game/game_world.h"
#include "toolkit/device/audio_manager.h"
#include "toolkit/device/vibration_manager.h"
#include "toolkit/ui/fx.h"
#include "toolkit/ui/fx_cam_animator.h"

namespace {

struct FeedbackTest : ::testing::Test {
    FeedbackTest() {
        game_test::registerTypes();
        animation.attach(scene);
        audio.attach(scene);
        engine::setVibrator(&phone);
        toolkit::VibrationManager::ResetThrottle();
        game::GameOptions options;
        options.level = 0;
        setup = game::buildGameScene(scene, options);
    }
    ~FeedbackTest() override {
        engine::setVibrator(nullptr);
        toolkit::VibrationManager::ResetThrottle();
    }
    game::Damageable& knightHp() {
        auto* player = dynamic_cast<engine::Component*>(setup.core->CurrentPlayer());
        return *player->getComponent<game::Damageable>();
    }
    // Effect copies of `name` ("FxKnightHit") anywhere in the scene that are playing.
    size_t playing(const std::string& name) {
        std::vector<toolkit::FX*> effects;
        scene.findAll(effects);
        size_t count = 0;
        for (const toolkit::FX* fx : effects)
            count += fx->gameObject().name().rfind(name + "_", 0) == 0;
        return count;
    }
    engine::Animator& shaker() {
        return *setup.camera->getComponent<toolkit::FXCamAnimator>()->animator.get();
    }

    engine::RecordingVibrator phone;
    engine::AnimationSystem animation;
    engine::AudioSystem audio;
    engine::Scene scene{&engine::defaultAssets()};
    game::GameSetup setup;
};

TEST_F(FeedbackTest, AHitOnTheKnightSparksShakesTheCameraAndVibratesSmall) {
    ASSERT_TRUE(setup) << setup.error;
    ASSERT_NE(scene.service<game::CombatFeedback>(), nullptr);
    engine::GameObject& bullet = scene.createObject("Bullet");
    scene.frame(1.0f / 60);
    const int voices = audio.mixer().playingVoices();  // the menu's music
    knightHp().TakeDamages(1, bullet.transform());
    EXPECT_EQ(playing("FxKnightHit"), 1u);
    EXPECT_EQ(audio.mixer().playingVoices(), voices + 1);
    EXPECT_TRUE(shaker().GetTrigger("Shake"));
    ASSERT_EQ(phone.requests.size(), 1u);
    EXPECT_EQ(phone.requests[0].milliseconds, 25);
    EXPECT_EQ(phone.requests[0].amplitude, 64);
}

TEST_F(FeedbackTest, AKillingHitPlaysTheDeathAndVibratesBigOnly) {
    ASSERT_TRUE(setup) << setup.error;
    engine::GameObject& bullet = scene.createObject("Bullet");
    scene.frame(1.0f / 60);
    engine::log::Capture log;
    knightHp().TakeDamages(3, bullet.transform());
    EXPECT_EQ(playing("FxKnightDeath"), 1u);
    EXPECT_TRUE(shaker().GetTrigger("Shake"));
    // The knight's death vibrates BIG first; the destroying hit's MEDIUM that follows at once is
    // weaker, inside the window.
    ASSERT_EQ(phone.requests.size(), 1u);
    EXPECT_EQ(phone.requests[0].milliseconds, 300);
    EXPECT_TRUE(
        log.contains(engine::log::Level::Info,
                     "Vibration ignored (lower or equal type MEDIUM / BIG and delay not done 0) "));
    // The effect goes back to its pool when it ends; the shake settles.
    for (int i = 0; i < 120; ++i) scene.frame(1.0f / 60);
    EXPECT_EQ(playing("FxKnightDeath"), 0u);
    EXPECT_EQ(shaker().transform().localPosition(), engine::Vec3(0.0f));
}

TEST_F(FeedbackTest, AWarmUpRightAfterAHitGivesItsEffectsBack) {
    ASSERT_TRUE(setup) << setup.error;
    engine::GameObject& bullet = scene.createObject("Bullet");
    scene.frame(1.0f / 60);
    knightHp().TakeDamages(1, bullet.transform());  // the spark plays under the knight
    ASSERT_EQ(playing("FxKnightHit"), 1u);
    engine::log::Capture log;
    setup.core->Warmup(0);
    scene.frame(1.0f / 60);
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0u);
    EXPECT_EQ(log.count(engine::log::Level::Error), 0u);
    knightHp().TakeDamages(1, bullet.transform());
    EXPECT_EQ(playing("FxKnightHit"), 1u);  // the same copy, taken again
}

// The music follows the run: the menu's after the warm-up, the game's once play starts, the
// menu's again at the game over, each change a one-second cross-fade.
TEST_F(FeedbackTest, TheMusicCrossFadesAtEachChangeOfTheRun) {
    ASSERT_TRUE(setup) << setup.error;
    toolkit::AudioManager* manager = toolkit::AudioManager::Instance(scene);
    ASSERT_NE(manager, nullptr);
    engine::GameObject* menu = scene.find("Audio")->findChild("MenuMusic");
    engine::GameObject* play = scene.find("Audio")->findChild("PlayMusic");
    auto* menuMusic = menu->getComponent<engine::AudioSource>();
    auto* playMusic = play->getComponent<engine::AudioSource>();
    EXPECT_EQ(manager->currentMusicSource.get(), menuMusic);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) scene.frame(1.0f / 60);
    };
    frames(70);
    setup.core->Go();
    EXPECT_EQ(manager->currentMusicSource.get(), playMusic);
    frames(30);
    EXPECT_NEAR(playMusic->volume, 0.5f, 0.02f);
    EXPECT_NEAR(menuMusic->volume, 0.5f, 0.02f);
    frames(40);
    EXPECT_FALSE(menuMusic->isPlaying());
    EXPECT_TRUE(playMusic->isPlaying());
    setup.core->GameOver();
    EXPECT_EQ(manager->currentMusicSource.get(), menuMusic);
    frames(70);
    EXPECT_FALSE(playMusic->isPlaying());
    EXPECT_TRUE(menuMusic->isPlaying());
    // A warm-up while the menu's music plays leaves it playing on.
    const float at = menuMusic->playbackTime();
    setup.core->Warmup(0);
    EXPECT_FALSE(manager->IsCrossFading());
    EXPECT_GE(menuMusic->playbackTime(), at);
}

}  // namespace
