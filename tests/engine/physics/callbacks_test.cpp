#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::Vec3;

class BulletTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// A bullet at 50 units/s moves 0.83 units a step: from x = 0.4 its steps land on either side of
// the wall, so without swept tests it passes through.
TEST_P(BulletTest, FastBulletHitsThinWallOrShieldInsteadOfTunnelling) {
    const bool shield = GetParam();
    engine::GameObject& wall = box("wall", {5, 0, 0}, {0.5f, 3, 3});
    if (shield) wall.addComponent<Rigidbody>().isKinematic = true;
    Recorder& onWall = wall.addComponent<Recorder>();
    engine::GameObject& b = bullet("bullet", {0.4f, 0, 0}, {50, 0, 0});
    Recorder& onBullet = b.addComponent<Recorder>();
    frames(30);
    EXPECT_LT(b.transform().position().x, 5.0f);
    ASSERT_EQ(onBullet.contacts.size(), 1u);
    ASSERT_EQ(onWall.contacts.size(), 1u);
    // The bullet's contact reports the impulse it gave the wall: along its flight.
    EXPECT_GT(onBullet.contacts[0].impulse.x, 0.01f);
    EXPECT_LT(onWall.contacts[0].impulse.x, -0.01f);
    EXPECT_EQ(onBullet.contacts[0].otherObject, &wall);
    EXPECT_EQ(onWall.contacts[0].otherBody, b.getComponent<Rigidbody>());
    EXPECT_GT(onBullet.contacts[0].pointCount, 0);
    EXPECT_LT(onBullet.contacts[0].points[0].normal.x, -0.9f);  // from the wall to the bullet
}
INSTANTIATE_TEST_SUITE_P(WallAndShield, BulletTest, ::testing::Bool());

TEST_F(PhysicsTest, WithoutContinuousCollisionTheBulletTunnels) {
    box("wall", {5, 0, 0}, {0.5f, 3, 3});
    engine::GameObject& b = bullet("bullet", {0.4f, 0, 0}, {50, 0, 0});
    b.getComponent<Rigidbody>()->continuousCollision = false;
    frames(30);
    EXPECT_GT(b.transform().position().x, 10.0f);
}

TEST_F(PhysicsTest, ContactListenersOnColliderAndBodyObjectsHearOnceEach) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& root = scene.createObject("root");
    root.transform().setPosition({0, 2, 0});
    root.addComponent<Rigidbody>();
    Recorder& onBody = root.addComponent<Recorder>();
    engine::GameObject& child = box("child", {0, 2, 0}, {1, 1, 1}, &root);
    Recorder& onCollider = child.addComponent<Recorder>();
    frames(120);
    EXPECT_EQ(onBody.contacts.size(), 1u);
    EXPECT_EQ(onCollider.contacts.size(), 1u);
    EXPECT_EQ(onCollider.contacts[0].thisCollider, child.getComponent<engine::BoxCollider>());
}

TEST_F(PhysicsTest, TriggerEntryFiresOncePerNewPairAndAgainOnReentry) {
    engine::GameObject& zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<engine::BoxCollider>()->isTrigger = true;
    Recorder& onZone = zone.addComponent<Recorder>();
    engine::GameObject& a = ball("a", {-3, 0, 0}, 0.25f);
    Rigidbody& body = a.addComponent<Rigidbody>();
    body.useGravity = false;
    Recorder& onBall = a.addComponent<Recorder>();
    body.setVelocity({3, 0, 0});
    frames(120);  // through the zone and out
    EXPECT_EQ(onZone.triggers.size(), 1u);
    ASSERT_EQ(onBall.triggers.size(), 1u);
    EXPECT_EQ(onBall.triggers[0], zone.getComponent<engine::BoxCollider>());
    EXPECT_TRUE(onZone.contacts.empty());
    body.setVelocity({-3, 0, 0});
    frames(120);  // back through it
    EXPECT_EQ(onZone.triggers.size(), 2u);
    EXPECT_GT(a.transform().position().x, -4.0f);  // a trigger does not stop anything
}

TEST_F(PhysicsTest, LayersTheMatrixSeparatesNeverMeet) {
    engine::layers().names[8] = "Ghost";
    engine::layers().setCollides(0, 8, false);
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& ghost = ball("ghost", {0, 2, 0}, 0.5f);
    ghost.setLayer(8);
    ghost.addComponent<Rigidbody>();
    Recorder& heard = ghost.addComponent<Recorder>();
    engine::GameObject& solid = ball("solid", {3, 2, 0}, 0.5f);
    solid.addComponent<Rigidbody>();
    frames(90);
    EXPECT_LT(ghost.transform().position().y, -5.0f);  // fell through
    EXPECT_TRUE(heard.contacts.empty());
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
    // Changing the layer at run time takes effect at the next step.
    solid.setLayer(8);
    frames(60);
    EXPECT_LT(solid.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, DestroyedObjectLeavesTheWorldAtOnce) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& a = ball("a", {0, 0.45f, 0}, 0.5f);
    a.addComponent<Rigidbody>();
    Recorder& onA = a.addComponent<Recorder>();
    engine::GameObject& b = ball("b", {0, 3, 0}, 0.5f);
    b.addComponent<Rigidbody>();
    Recorder& onB = b.addComponent<Recorder>();
    onB.destroyOnContact = true;  // b destroys itself on its first contact, deferred
    frames(1);
    int heardByA = 0;
    onA.heard = &heardByA;
    scene.destroy(a);  // pending until the end of the frame
    engine::RaycastHit hit;
    EXPECT_FALSE(world.raycast({0, 0.45f, -5}, {0, 0, 1}, 10, ~0u, hit));
    frames(120);
    EXPECT_EQ(heardByA, 0);            // b fell through where a was
    EXPECT_EQ(world.bodyCount(), 0u);  // b landed on the ground and left too
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsTest, OneCallbackDestroyingTheOtherSideSilencesIt) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& b = ball("b", {0, 2, 0}, 0.5f);
    b.addComponent<Rigidbody>();
    int heardByBall = 0;
    b.addComponent<Recorder>().heard = &heardByBall;
    // The ground's listener runs first (lower id) and destroys the ball.
    struct Killer : engine::Component, engine::ContactListener {
        void onContactBegin(const engine::Contact& c) override { scene().destroy(*c.otherObject); }
    };
    scene.find("ground")->addComponent<Killer>();
    frames(90);
    EXPECT_EQ(scene.find("b"), nullptr);
    EXPECT_EQ(heardByBall, 0);
}

}  // namespace
}  // namespace physics_test
