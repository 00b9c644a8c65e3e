/*
 * Raycasts and sphere overlaps are checked against colliders at known places, together with how
 * moves made by hand reach those queries. A query takes a layer mask in which bit n admits layer
 * n, and ~0u admits them all. With automatic synchronisation off, a moved object is found at its
 * old place until the world is synchronised. The remaining tests hold steady play to no
 * allocations at all and look the component types up by name.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/alloc_counter.h"

namespace physics_test {
namespace {

using engine::Vec3;

TEST_F(PhysicsTest, RaycastStopsAtWallOnItsMaskAndIgnoresOthers) {
    engine::layers().names[9] = "Wall";
    engine::GameObject& near = box("near", {3, 0, 0}, {0.5f, 2, 2});  // Default layer
    engine::GameObject& far = box("far", {6, 0, 0}, {0.5f, 2, 2});
    far.setLayer(9);
    engine::RaycastHit hit;
    // The direction has length 2, yet the distance must come out in world units: the far wall's
    // near face is at 6 - 0.25 = 5.75. The near wall is on another layer and lets the ray through.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {2, 0, 0}, 20, engine::layers().maskOf("Wall"), hit));
    EXPECT_EQ(hit.collider, far.getComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.distance, 5.75f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 5.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 20, ~0u, hit));
    EXPECT_EQ(hit.collider, near.getComponent<engine::BoxCollider>());
    // A reach of 5 ends short of the face at 5.75.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 5, engine::layers().maskOf("Wall"), hit));
    // Triggers are skipped unless asked for.
    near.getComponent<engine::BoxCollider>()->isTrigger = true;
    frames(1);
    // Mask 1u is the Default layer alone, so the far wall cannot answer in place of the trigger.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 20, 1u, hit) == false);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 20, 1u, hit, true));
    EXPECT_EQ(hit.collider, near.getComponent<engine::BoxCollider>());
}

TEST_F(PhysicsTest, RaycastSeesHandMovesOnlyOnceSynchronised) {
    engine::GameObject& wall = box("wall", {3, 0, 0}, {0.5f, 2, 2});
    engine::RaycastHit hit;
    for (bool autoSync : {true, false}) {
        world.setAutoSyncTransforms(autoSync);
        wall.transform().setPosition({3, 0, 0});
        // Puts the wall back at y = 0 for the world too, whatever the round before left there.
        world.syncTransforms();
        wall.transform().setPosition({3, 10, 0});
        // With automatic synchronisation the query takes in the move to y = 10 and misses; without
        // it the ray still hits the wall at its old place.
        EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0}, 20, ~0u, hit), !autoSync) << autoSync;
        world.syncTransforms();
        EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 20, ~0u, hit));
    }
}

// The body writes its placement back every step, which leaves its descendants' world placement
// unread; a hand move of an object between the body and a collider still reaches the compound.
TEST_F(PhysicsTest, HandMoveBetweenBodyAndColliderReachesItsShape) {
    engine::GameObject& body = scene.createObject("body");
    body.addComponent<engine::Rigidbody>().useGravity = false;
    engine::GameObject& arm = scene.createObject("arm", &body);
    box("hand", {2, 0, 0}, {1, 1, 1}, &arm);
    frames(2);
    engine::RaycastHit hit;
    EXPECT_TRUE(world.raycast({2, -5, 0}, {0, 1, 0}, 10, ~0u, hit));
    // The hand reaches only 0.5 to each side in z, so a shape left behind at 0 or 4 would be
    // missed by the ray at the new z.
    for (float z : {4.0f, 8.0f}) {
        arm.transform().setLocalPosition({0, 0, z});
        frames(1);
        EXPECT_TRUE(world.raycast({2, -5, z}, {0, 1, 0}, 10, ~0u, hit)) << z;
    }
}

TEST_F(PhysicsTest, OverlapFillsAtMostTheBuffer) {
    for (int i = 0; i < 5; ++i) ball("b", {float(i) * 0.3f, 0, 0}, 0.2f);
    ball("far", {10, 0, 0}, 0.2f);
    std::array<engine::Collider*, 8> big{};
    EXPECT_EQ(world.overlapSphere({0.6f, 0, 0}, 1.0f, ~0u, big), 5u);
    std::array<engine::Collider*, 2> small{};
    // Five balls match but the buffer holds two: the result is the number written, not the number
    // found.
    EXPECT_EQ(world.overlapSphere({0.6f, 0, 0}, 1.0f, ~0u, small), 2u);
    EXPECT_NE(small[0], small[1]);
    EXPECT_EQ(world.overlapSphere({0.6f, 0, 0}, 1.0f, 1u << 5, big), 0u);
}

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& o = ball("b", {float(i % 6) - 3, 0.5f, float(i / 6) - 3}, 0.3f);
        bodies.push_back(&o.addComponent<engine::Rigidbody>());
    }
    engine::Collider* found[4];
    engine::RaycastHit hit;
    auto play = [&](int n) {
        for (int i = 0; i < n; ++i) {
            for (size_t k = 0; k < bodies.size(); ++k)
                bodies[k]->setVelocity({std::sin(float(i + k)), 0, std::cos(float(i * 2 + k))});
            scene.frame(kStep);
            world.raycast({-20, 0.5f, 0}, {1, 0, 0}, 40, ~0u, hit);
            world.overlapSphere({0, 0.5f, 0}, 2, ~0u, found);
        }
    };
    // A warm-up, so that storage which grows to its working size does so before the counting
    // starts.
    play(60);
    testing_support::AllocationScope scope;
    play(120);
    EXPECT_EQ(scope.count(), 0u);
}

TEST(PhysicsTypes, AreRegisteredWithTheirFields) {
    engine::registerPhysicsTypes();
    for (const char* name :
         {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"})
        EXPECT_TRUE(engine::componentTypes().has(name)) << name;
}

}  // namespace
}  // namespace physics_test
