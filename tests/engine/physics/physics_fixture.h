#pragma once
// A scene with a physics world, stepped by whole frames of 1/60 s with a physics step of 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

constexpr float kStep = 1.0f / 60.0f;

// Records every callback it receives.
struct Recorder : engine::Component, engine::ContactListener {
    std::vector<engine::Contact> contacts;
    std::vector<engine::Collider*> triggers;
    bool destroyOnContact = false;
    int* heard = nullptr;  // counts callbacks where the test can read it after destruction
    void onContactBegin(const engine::Contact& c) override {
        if (heard) ++*heard;
        contacts.push_back(c);
        if (destroyOnContact) scene().destroy(gameObject());
    }
    void onTriggerEnter(engine::Collider& other) override {
        if (heard) ++*heard;
        triggers.push_back(&other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        savedLayers_ = engine::layers();
        scene.time().fixedDeltaTime = kStep;
        world.attach(scene);
    }
    ~PhysicsTest() override { engine::layers() = savedLayers_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kStep);
    }

    engine::GameObject& box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.createObject(name, parent);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    engine::GameObject& ball(const std::string& name, engine::Vec3 position, float radius) {
        engine::GameObject& o = scene.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::SphereCollider>().radius = radius;
        return o;
    }

    // A small fast sphere without gravity, swept against what it meets.
    engine::GameObject& bullet(const std::string& name, engine::Vec3 position,
                               engine::Vec3 velocity, float radius = 0.1f) {
        engine::GameObject& o = ball(name, position, radius);
        engine::Rigidbody& body = o.addComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.continuousCollision = true;
        body.setVelocity(velocity);
        return o;
    }

    engine::LayerTable savedLayers_;
    engine::PhysicsWorld world;  // declared before the scene: outlives its components
    engine::Scene scene;
};

}  // namespace physics_test
