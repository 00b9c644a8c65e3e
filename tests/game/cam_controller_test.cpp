// The follow camera: the rig jumps onto each new player, then follows it with a lag that never
// overshoots, and the field of view widens while the player stands behind its full shield.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "game/combat/cam_controller.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "tests/game/combat_world.h"

namespace {

class CamControllerTest : public ::testing::Test {
protected:
    CamControllerTest() {
        engine::GameObject& knight = world.object("Knight", {4, 0, 6});
        knight.setActive(false);
        player = &knight.addComponent<game::Player>();
        engine::GameObject& shield = world.scene.createObject("FullShield", &knight);
        player->notMovingShield = &shield.addComponent<game::Shield>();
        knight.setActive(true);
        engine::GameObject& rig = world.object("Rig");
        engine::GameObject& eye = world.scene.createObject("Camera", &rig);
        eye.transform().setLocalPosition({0, 8, -6});
        camera = &eye.addComponent<engine::Camera>();
        camera->fieldOfView = 40;
        cam = &rig.addComponent<game::CamController>();
        cam->cam = engine::Ref<engine::Camera>(camera);
    }
    engine::Vec3 rig() const { return cam->transform().position(); }
    void frame(float dt) { world.scene.frame(dt); }

    game_test::CombatWorld world;
    game::Player* player = nullptr;
    engine::Camera* camera = nullptr;
    game::CamController* cam = nullptr;
};

TEST_F(CamControllerTest, ANewPlayerIsTakenAtOnceWithTheRunningView) {
    cam->SetPlayer(*player);
    EXPECT_EQ(rig(), engine::Vec3(4, 0, 6));
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(cam->followTarget.get(), &player->gameObject());
    // Standing behind the full shield: the view widens towards 75.
    frame(0.1f);
    EXPECT_GT(camera->fieldOfView, 60.0f);
    EXPECT_LT(camera->fieldOfView, 75.0f);
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    EXPECT_NEAR(camera->fieldOfView, 75.0f, 0.01f);
}

TEST_F(CamControllerTest, TheViewNarrowsWhileMovingAndWidensWhenStanding) {
    cam->SetPlayer(*player);
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    player->InputDown({0, 0, 0});  // the moving shield comes up
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);
    player->InputUp();
    frame(1.0f / 60);
    EXPECT_GT(camera->fieldOfView, 60.0f);
    // A dead player counts as not shielded.
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    player->Die();
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);
}

TEST_F(CamControllerTest, TheRigLagsBehindWithoutOvershoot) {
    cam->SetPlayer(*player);
    // The player moves a quarter unit a frame, then stops abruptly.
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        player->transform().setPosition({4, 0, 6.0f + float(i + 1) * 0.25f});
        frame(1.0f / 60);
        EXPECT_LT(rig().z, player->transform().position().z);  // behind while it moves
    }
    for (int i = 0; i < 120; ++i) {
        frame(1.0f / 60);
        EXPECT_LE(rig().z, 11.0f + 1e-4f);     // never past where the player stopped
        EXPECT_GE(rig().z, farthest - 1e-4f);  // and never back
        farthest = std::max(farthest, rig().z);
    }
    EXPECT_NEAR(rig().z, 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig().x, 4.0f);
}

TEST_F(CamControllerTest, AFrameOfNoTimeChangesNothing) {
    cam->SetPlayer(*player);
    player->transform().setPosition({9, 0, 9});
    frame(1.0f / 60);
    const engine::Vec3 at = rig();
    const float fov = camera->fieldOfView;
    frame(0);
    EXPECT_EQ(rig(), at);
    EXPECT_EQ(camera->fieldOfView, fov);
}

TEST_F(CamControllerTest, TheWinStateOfTheRig) {
    auto& rigAnimator = cam->gameObject().addComponent<engine::Animator>();
    rigAnimator.controller = {game_test::CombatWorld::controller({"IsWin:Bool"}), "rig.json"};
    cam->animator = engine::Ref<engine::Animator>(rigAnimator);
    cam->SetWin(true);
    EXPECT_TRUE(rigAnimator.GetBool("IsWin"));
    cam->SetWin(false);
    EXPECT_FALSE(rigAnimator.GetBool("IsWin"));
    // FollowTarget changes what is followed, without the jump of a new player.
    engine::GameObject& other = world.object("Other", {2, 0, 2});
    cam->FollowTarget(&other);
    frame(1.0f / 60);
    EXPECT_GT(rig().x, 0.0f);
    EXPECT_LT(rig().x, 2.0f);
}

TEST_F(CamControllerTest, WithoutAPlayerOnlyTheViewMoves) {
    cam->targetFov = 50;
    for (int i = 0; i < 60; ++i) frame(1.0f / 60);
    EXPECT_EQ(rig(), engine::Vec3(0.0f));
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.1f);
}

}  // namespace
