/*
 * Rigid bodies are tried out in small scenes: a test places colliders, adds a Rigidbody where one
 * is wanted, runs frames if motion matters, and reads positions, velocities or ownership back. The
 * helpers box() and ball() add only a collider, so an object without a Rigidbody on it or above it
 * stays put as scenery. One frame is one physics step of 1/60 s, which makes 60 frames a second of
 * motion. Resting heights and pushes are compared with a tolerance, while repeated runs and bodies
 * that must not move are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::Vec3;

TEST_F(PhysicsTest, FallingBodyLandsOnStaticBoxAndStops) {
    // Centred at -0.5 and 1 thick, the ground has its top at y = 0, so the unit crate should rest
    // with its centre at 0.5.
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& body = crate.addComponent<Rigidbody>();
    EXPECT_EQ(world.gravity(), Vec3(0, -9.81f, 0));
    // After a third of a second the speed is about 3.3 and the drop about 0.55 of the 2.5 units to
    // the ground, so the crate is still in the air.
    frames(20);
    EXPECT_LT(body.velocity().y, -1.0f);  // falling freely
    frames(160);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST_F(PhysicsTest, VelocityChangeIgnoresMassAndImpulseDoesNot) {
    struct Case {
        float mass;
        bool impulse;
        float expected;
    };
    // An impulse is divided by the mass, 4 / 4 = 1, while a velocity change adds its 4 at either
    // mass. At mass 1 the two agree, so only the rows with mass 4 tell them apart.
    const Case cases[] = {{1, false, 4}, {4, false, 4}, {1, true, 4}, {4, true, 1}};
    for (const Case& c : cases) {
        engine::GameObject& o = ball("b", {0, 10, 0}, 0.5f);
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.mass = c.mass;
        body.useGravity = false;
        if (c.impulse) {
            body.addImpulse({4, 0, 0});
        } else {
            body.addVelocityChange({4, 0, 0});
        }
        // No frame runs between the push and this read, so the change has to show in velocity() at
        // once.
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << c.mass << " " << c.impulse;
        scene.destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOne) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    engine::GameObject& pusher = box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody& kin = pusher.addComponent<Rigidbody>();
    kin.isKinematic = true;
    engine::GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<Rigidbody>();
    frames(10);
    Vec3 p = pusher.transform().position();
    // Each move is 3 / 60 = 0.05, so the 1 unit gap between the facing sides closes after 20
    // frames and the pusher ends near x = 4.
    for (int i = 0; i < 120; ++i) {
        p.x += 3 * kStep;
        kin.movePosition(p);
        frames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, p.x, 1e-4f);  // a kinematic body goes where asked
    EXPECT_GT(crate.transform().position().x, p.x + 0.9f);     // and pushed the crate ahead
}

// A body switched between kinematic and dynamic by its field moves as its new kind: woken from
// kinematic (as a sleeping enemy wakes) it goes at the velocity it is given, also after a step
// spent kinematic; made kinematic again, it stays where it is.
TEST_F(PhysicsTest, ABodyChangingKindMovesAsItsNewKind) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    engine::GameObject& o = box("walker", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = o.addComponent<Rigidbody>();
    // With rotation frozen, contact with the ground cannot tip the box, and z measures sliding
    // alone.
    body.freezeRotationX = body.freezeRotationY = body.freezeRotationZ = true;
    body.isKinematic = true;
    frames(2);
    body.isKinematic = false;
    for (int i = 0; i < 30; ++i) {
        // Set anew before each frame, so friction cannot build up a loss: 30 frames are 0.5 s, and
        // 0.5 * 3 = 1.5 units.
        body.setVelocity({0, 0, 3});
        frames(1);
    }
    EXPECT_NEAR(o.transform().position().z, 1.5f, 0.1f);
    body.isKinematic = true;
    // z is read only after one kinematic frame, so whatever the switch itself does is over; from
    // then on it must not change at all.
    frames(1);
    const float z = o.transform().position().z;
    frames(10);
    EXPECT_EQ(o.transform().position().z, z);
}

TEST_F(PhysicsTest, ZeroMaxAngularVelocityNeverSpins) {
    engine::GameObject& o = ball("b", {0, 5, 0}, 0.5f);
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.maxAngularVelocity = 0;
    body.setAngularVelocity({0, 5, 0});
    box("slope", {0.3f, 3, 0}, {1, 0.2f, 1});  // an off-centre hit would spin it
    // The ball falls 1.4 units to the box top at 3.1, which takes about 0.53 s, so the hit lies
    // well within these 60 frames.
    frames(60);
    EXPECT_EQ(body.angularVelocity(), Vec3(0));
    EXPECT_LT(std::abs(glm::dot(o.transform().rotation(), engine::Quat(1, 0, 0, 0))) - 1, 1e-5f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameMotion) {
    auto run = [](float& x, float& y) {
        // Each run has its own world and scene, so nothing carries over. The world is declared
        // first and is therefore destroyed after the scene.
        engine::PhysicsWorld w;
        engine::Scene s;
        s.time().fixedDeltaTime = kStep;
        w.attach(s);
        engine::GameObject& g = s.createObject("g");
        g.addComponent<engine::BoxCollider>().size = {10, 1, 10};
        std::vector<engine::GameObject*> balls;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& b = s.createObject("b");
            // The columns are 0.3 apart and the balls 0.8 wide, so they land on each other and the
            // last one's path depends on many contacts.
            b.transform().setPosition({0.3f * float(i % 3), 2.0f + float(i), 0.1f * float(i)});
            b.addComponent<engine::SphereCollider>().radius = 0.4f;
            b.addComponent<Rigidbody>();
            balls.push_back(&b);
        }
        for (int i = 0; i < 200; ++i) s.frame(kStep);
        x = balls.back()->transform().position().x;
        y = balls.back()->transform().position().y;
    };
    float x1, y1, x2, y2;
    run(x1, y1);
    run(x2, y2);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
}

TEST_F(PhysicsTest, CompoundChildrenAndScaleCollide) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& root = scene.createObject("root");
    root.transform().setPosition({0, 3, 0});
    // Without spin the compound stays upright, and the root's height alone tells where the foot's
    // bottom is.
    root.addComponent<Rigidbody>().maxAngularVelocity = 0;
    engine::GameObject& foot = box("foot", {0, 2, 0}, {1, 1, 1}, &root);  // 1 unit below root
    foot.transform().setLocalScale({1, 2, 1});                            // 2 units tall
    frames(150);
    EXPECT_EQ(foot.getComponent<engine::BoxCollider>()->attachedRigidbody(),
              root.getComponent<Rigidbody>());
    // The foot's bottom (root - 1 - 1) rests on the ground.
    EXPECT_NEAR(root.transform().position().y, 2.0f, 0.05f);
}

// A body joining the world takes the colliders below it, down to any depth, but not those of
// a body lower down, nor any elsewhere.
TEST_F(PhysicsTest, ABodyJoiningTakesTheCollidersBelowItThatNoOtherBodyHolds) {
    engine::GameObject& root = scene.createObject("root");
    engine::GameObject& arm = scene.createObject("arm", &root);
    engine::GameObject& hand = box("hand", {1, 0, 0}, {0.2f, 0.2f, 0.2f}, &arm);
    engine::GameObject& cart = box("cart", {-2, 0, 0}, {1, 1, 1}, &root);
    Rigidbody& cartBody = cart.addComponent<Rigidbody>();
    engine::GameObject& wheel = box("wheel", {-2, -0.5f, 0}, {0.3f, 0.3f, 0.3f}, &cart);
    engine::GameObject& rock = box("rock", {5, 0, 0}, {1, 1, 1});
    // Added last, when the colliders are in place: the root must reach hand through arm, which has
    // no collider, and leave cart and wheel to the cart's body.
    Rigidbody& rootBody = root.addComponent<Rigidbody>();
    auto bodyOf = [](engine::GameObject& o) {
        return o.getComponent<engine::BoxCollider>()->attachedRigidbody();
    };
    EXPECT_EQ(bodyOf(hand), &rootBody);
    EXPECT_EQ(bodyOf(cart), &cartBody);
    EXPECT_EQ(bodyOf(wheel), &cartBody);
    EXPECT_EQ(bodyOf(rock), nullptr);
}

TEST_F(PhysicsTest, MeshAndCapsuleColliders) {
    engine::GameObject& floor = scene.createObject("floor");
    const Vec3 v[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles face up: for 0, 2, 1 the edges give (10, 0, 10) x (10, 0, 0) = (0, 100, 0).
    const int idx[] = {0, 2, 1, 0, 3, 2};
    floor.addComponent<engine::MeshCollider>().setMesh(v, idx);
    engine::GameObject& c = scene.createObject("capsule");
    c.transform().setPosition({0, 3, 0});
    auto& cap = c.addComponent<engine::CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 2;
    c.addComponent<Rigidbody>().maxAngularVelocity = 0;
    frames(150);
    // The height of 2 includes the round ends, so the upright capsule's centre rests at 1; were
    // they extra, it would be 1.5.
    EXPECT_NEAR(c.transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
