// The game's effects and vibrations through the scene's ToolkitCombatFeedback: the knight hit
// and killed by damage in the shipped scene shows its effects, sounds, shakes the camera and
// vibrates; enemies' deaths and warnings and the win play pooled effects that go back to their
// pool when they end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/vibrator.h"
#include "engine/render/camera.h"
#include "game/combat/damageable.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/combat/win_zone.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_def.h"
#include "game/enemies/ai_materials_provider.h"
#include "game/enemies/ai_visual_hp.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/game_setup.h"
#include "tests/game/game_world.h"
#include "toolkit/core/pools_manager.h"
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
        scene.setService<engine::Vibrator>(&phone);
        toolkit::VibrationManager::ResetThrottle();
        game::GameOptions options;
        options.level = 0;
        setup = game::buildGameScene(scene, options);
    }
    ~FeedbackTest() override { toolkit::VibrationManager::ResetThrottle(); }
    game::Damageable& knightHp() {
        auto* player = dynamic_cast<engine::Component*>(setup.core->CurrentPlayer());
        return *player->getComponent<game::Damageable>();
    }
    // Effect copies of `name` ("FxKnightHit") anywhere in the scene that are playing.
    std::vector<toolkit::FX*> copiesOf(const std::string& name) {
        std::vector<toolkit::FX*> effects;
        scene.findAll(effects);
        std::erase_if(effects, [&](const toolkit::FX* fx) {
            return fx->gameObject().name().rfind(name + "_", 0) != 0;
        });
        return effects;
    }
    size_t playing(const std::string& name) { return copiesOf(name).size(); }
    engine::Animator& shaker() {
        return *setup.camera->getComponent<toolkit::FXCamAnimator>()->animator.get();
    }
    game::Player& knight() { return *dynamic_cast<game::Player*>(setup.core->CurrentPlayer()); }
    template <typename T>
    std::vector<T*> all() {
        std::vector<T*> found;
        scene.findAll(found);
        return found;
    }
    toolkit::PoolsManager& pools() { return *toolkit::PoolsManager::Instance(scene); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(1.0f / 60);
    }

    engine::RecordingVibrator phone;
    engine::AnimationSystem animation;
    engine::AudioSystem audio;
    engine::Scene scene;  // with the content folder's assets, its own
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

TEST_F(FeedbackTest, TheKnightsHitShakesTheCameraForAMomentOnly) {
    ASSERT_TRUE(setup) << setup.error;
    engine::GameObject& bullet = scene.createObject("Bullet");
    frames(1);
    knightHp().TakeDamages(1, bullet.transform());
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        farthest = std::max(farthest, glm::length(shaker().transform().localPosition()));
    }
    EXPECT_GT(farthest, 0.05f);
    frames(60);
    EXPECT_EQ(shaker().transform().localPosition(), engine::Vec3(0.0f));
}

// Both gunners of the first arena killed one after the other: each bursts in the colour it
// had, with the death's sound, and gives its burst back to the pool when it ends, so the second
// death makes no new copy.
TEST_F(FeedbackTest, AKilledEnemyBurstsInItsColourAndGivesTheBurstBackToItsPool) {
    ASSERT_TRUE(setup) << setup.error;
    const std::vector<game::AI*> enemies = all<game::AI>();
    ASSERT_GE(enemies.size(), 2u);
    engine::GameObject& bullet = scene.createObject("Bullet");
    frames(1);
    const toolkit::Pool& pool = pools().GetPoolFromPrefab(*enemies[0]->damageable->destroyFx);
    int copies = -1;
    for (game::AI* enemy : {enemies[0], enemies[1]}) {
        game::Damageable& hp = *enemy->damageable;
        const game::AIDef& type = *enemy->GetAIDef();
        const engine::Color colour = game::AIMaterialsProvider::GetAiColor(
            game::AIVisualHP::VisualRatio(hp.CurrentHp(), type.aiVisualMaxHp), type);
        const int voices = audio.mixer().playingVoices();
        hp.TakeDamages(1000, bullet.transform());
        EXPECT_EQ(playing("FxEnemyDeath"), 1u);
        EXPECT_EQ(pool.usedObjets.size(), 1u);
        EXPECT_EQ(audio.mixer().playingVoices(), voices + 1);
        engine::GameObject* burst = hp.DestroyFxInstance();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->transform().position(), enemy->transform().position());
        for (const auto& particles : burst->getComponent<toolkit::FX>()->particlesArray)
            EXPECT_EQ(particles->startColor, colour);
        if (copies < 0) copies = pool.totalObjectsCount;
        EXPECT_EQ(pool.totalObjectsCount, copies);
        frames(75);  // its 1.2 s
        EXPECT_EQ(playing("FxEnemyDeath"), 0u);
        EXPECT_TRUE(pool.usedObjets.empty());
        EXPECT_FALSE(burst->activeInHierarchy());
    }
}

// The knight set down before a gunner (and made unhurtable), the other enemies dead: each
// salvo's warning glows under the gun for its 0.6 s and goes back to the pool, so the next
// salvo makes no new copy.
TEST_F(FeedbackTest, AGunnersWarningGlowsUnderTheGunAndGoesBackToItsPool) {
    ASSERT_TRUE(setup) << setup.error;
    setup.core->Go();
    engine::GameObject& bullet = scene.createObject("Bullet");
    frames(1);
    const std::vector<game::AI*> enemies = all<game::AI>();
    ASSERT_GE(enemies.size(), 2u);
    for (size_t i = 1; i < enemies.size(); ++i)
        enemies[i]->damageable->TakeDamages(1000, bullet.transform());
    game::Gunner* gun = enemies[0]->gameObject().getComponentInChildren<game::Gunner>();
    ASSERT_NE(gun, nullptr);
    const toolkit::Pool& pool = pools().GetPoolFromPrefab(*gun->fxWarning);
    const engine::Vec3 at = gun->transform().position();
    knightHp().debugInvincible = true;
    knight().transform().setPosition({at.x, 0, at.z - 5});
    std::vector<int> glowFrames;  // of each salvo's warning
    bool glowing = false;
    int copies = -1;
    for (int i = 0; i < 60 * 12 && (glowFrames.size() < 2 || glowing); ++i) {
        frames(1);
        const bool now = !pool.usedObjets.empty();
        if (now && !glowing) {
            glowFrames.push_back(0);
            EXPECT_EQ(pool.usedObjets.size(), 1u);
            EXPECT_EQ(pool.usedObjets[0]->transform().parent(), &gun->transform());
            if (copies < 0) copies = pool.totalObjectsCount;
            EXPECT_EQ(pool.totalObjectsCount, copies);
        }
        if (now) ++glowFrames.back();
        glowing = now;
    }
    ASSERT_EQ(glowFrames.size(), 2u) << "the gunner warned less than twice in 12 s";
    EXPECT_EQ(glowFrames[0], 36);
    EXPECT_EQ(glowFrames[1], 36);
}

// The knight reaching the goal: the confetti bursts at the goal with the win's sound and the
// BIG vibration, and its copy goes back to the pool after its 3 s.
TEST_F(FeedbackTest, TheWinThrowsConfettiThatGoesBackToItsPool) {
    ASSERT_TRUE(setup) << setup.error;
    setup.core->Go();
    frames(1);
    game::WinZone* zone = all<game::WinZone>().at(0);
    engine::Collider* goal = zone->gameObject().getComponentInChildren<engine::Collider>();
    ASSERT_NE(goal, nullptr);
    const int voices = audio.mixer().playingVoices();
    knight().onTriggerEnter(*goal);
    EXPECT_EQ(knight().state, game::Player::State::Win);
    const std::vector<toolkit::FX*> confetti = copiesOf("FxWinConfetti");
    ASSERT_EQ(confetti.size(), 1u);
    EXPECT_EQ(confetti[0]->transform().position(), zone->transform().position());
    // The win's sound, and the coins the win awards flying to the counter.
    EXPECT_EQ(audio.mixer().playingVoices(), voices + 2);
    ASSERT_FALSE(phone.requests.empty());
    EXPECT_EQ(phone.requests[0].milliseconds, 300);
    frames(170);
    EXPECT_EQ(playing("FxWinConfetti"), 1u);
    frames(20);
    EXPECT_EQ(playing("FxWinConfetti"), 0u);
    EXPECT_FALSE(confetti[0]->gameObject().activeInHierarchy());
}

}  // namespace
