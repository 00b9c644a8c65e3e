// The lunge rams what stands on its way: its 3 units take two physics steps, far longer than the
// full shield is deep, and each step's path is swept before the knight is moved along it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/damageable.h"
#include "game/combat/dasher.h"
#include "tests/game/enemy_world.h"

namespace {

using game_test::EnemyWorld;

// A knight facing +x with the shipped lunge and its full shield raised in front of it.
struct Lunger {
    explicit Lunger(EnemyWorld& world) {
        engine::GameObject& knight = world.object("Knight", {0, 0, 0});
        knight.transform().setForward({1, 0, 0});
        auto& body = knight.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        auto& capsule = knight.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.9f;
        capsule.center = {0, 0.95f, 0};
        engine::GameObject& shield = world.scene.createObject("FullShield", &knight);
        shield.transform().setLocalPosition({0, 1.0f, 0.55f});
        shield.addComponent<engine::BoxCollider>().size = {1.3f, 1.6f, 0.3f};
        ram = &shield.addComponent<game::AttackOnCollision>();
        dasher = &knight.addComponent<game::Dasher>();
        dasher->rammer = engine::Ref<game::AttackOnCollision>(ram);
        position = &knight.transform();
    }

    game::AttackOnCollision* ram = nullptr;
    game::Dasher* dasher = nullptr;
    engine::Transform* position = nullptr;
};

TEST(LungeRam, AnEnemyAnywhereOnTheLungesWayIsRammed) {
    // Distances ahead of the knight; 1.2 to 1.9 lie between the spots the steps reach.
    const float distances[] = {0.5f, 0.9f, 1.2f, 1.5f, 1.7f, 1.9f, 2.2f, 2.5f, 2.9f};
    for (float distance : distances) {
        EnemyWorld world;
        game::AI& enemy = world.enemy({distance, 0, 0});
        Lunger knight(world);
        int done = 0;
        knight.dasher->Dash([&] { ++done; });
        world.frames(2);
        EXPECT_TRUE(enemy.isPushed) << distance;
        EXPECT_EQ(enemy.damageable->CurrentHp(), 0) << distance;
        // The lunge keeps its distance and its timing.
        EXPECT_EQ(done, 1) << distance;
        EXPECT_NEAR(knight.position->position().x, 3.0f, 1e-4f) << distance;
    }
}

TEST(LungeRam, WhatIsBesideOrBeyondTheLungeIsLeftAlone) {
    struct Case {
        const char* where;
        engine::Vec3 position;
    };
    const Case cases[] = {
        {"beside the path", {1.5f, 0, 1.6f}},
        {"behind the knight", {-1.5f, 0, 0}},
        {"beyond the lunge", {5.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        EnemyWorld world;
        game::AI& enemy = world.enemy(c.position);
        Lunger knight(world);
        knight.dasher->Dash({});
        world.frames(2);
        EXPECT_FALSE(enemy.isPushed) << c.where;
        EXPECT_EQ(enemy.damageable->CurrentHp(), 10) << c.where;
    }
}

TEST(LungeRam, ALoweredShieldRamsNothing) {
    EnemyWorld world;
    game::AI& enemy = world.enemy({1.5f, 0, 0});
    Lunger knight(world);
    knight.ram->gameObject().setActive(false);
    knight.dasher->Dash({});
    world.frames(2);
    EXPECT_FALSE(enemy.isPushed);
}

}  // namespace
