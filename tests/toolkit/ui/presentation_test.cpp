// The small presentation components: facing the camera, standing between two objects, starting
// hidden.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "toolkit/ui/disable_on_start.h"
#include "toolkit/ui/facing_camera.h"
#include "toolkit/ui/place_between.h"

namespace {

// Turns its object a little every frame, in update (as a camera rig would).
struct Turner : engine::Component {
    void update() override { transform().rotate({0, 10, 0}); }
};

struct Counter : engine::Component {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(FacingCamera, TakesTheCamerasRotationOfThisFrame) {
    engine::Scene scene;
    // Made before the camera: its frame calls come first.
    engine::GameObject& sprite = scene.createObject("Glow");
    // Starts turned differently from the camera, so a sprite that was never updated can't pass.
    sprite.transform().setEulerAngles({0, 0, 45});
    sprite.addComponent<toolkit::FacingCamera>();
    engine::GameObject& eye = scene.createObject("Camera");
    eye.addComponent<engine::Camera>();
    eye.addComponent<Turner>();
    for (int i = 0; i < 3; ++i) {
        scene.frame(1.0f / 60);
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // is tight enough to catch a copy taken one frame late: ten degrees off gives cos(5°),
        // about 0.996, which is below 0.999999.
        EXPECT_GT(std::abs(glm::dot(sprite.transform().rotation(), eye.transform().rotation())),
                  0.999999f);
    }
}

TEST(PlaceBetween, StandsHalfwayWhenBothEndsAreSet) {
    engine::Scene scene;
    engine::GameObject& a = scene.createObject("A");
    engine::GameObject& b = scene.createObject("B");
    a.transform().setPosition({2, 0, 4});
    b.transform().setPosition({6, 2, -4});
    engine::GameObject& parent = scene.createObject("Parent");
    // The offset tells world from local coordinates: writing the midpoint (4, 1, 0) as a local
    // position would put the object at x = 104.
    parent.transform().setPosition({100, 0, 0});
    engine::GameObject& middle = scene.createObject("Middle", &parent);
    auto& between = middle.addComponent<toolkit::PlaceBetween>();
    between.obj1 = &a;
    // The call by name reports that the method was found, not that anything moved; with one end
    // missing the object stays.
    EXPECT_TRUE(between.invoke("Place"));
    EXPECT_EQ(middle.transform().position(), engine::Vec3(100, 0, 0));  // one end only
    between.obj2 = &b;
    between.Place();
    EXPECT_EQ(middle.transform().position(), engine::Vec3(4, 1, 0));
    // A destroyed end counts as unset. If its old position were still used, the object would move
    // to (1, 0, 2), halfway between (2, 0, 4) and the origin.
    scene.destroyImmediate(a);
    b.transform().setPosition({0, 0, 0});
    between.Place();
    EXPECT_EQ(middle.transform().position(), engine::Vec3(4, 1, 0));
}

TEST(DisableOnStart, TheObjectIsFoundButNeverRunsAFrame) {
    engine::Scene scene;
    engine::GameObject& panel = scene.createObject("Panel");
    panel.addComponent<toolkit::DisableOnStart>();
    Counter& counter = panel.addComponent<Counter>();
    scene.frame(1.0f / 60);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(scene.find("Panel"), &panel);
    // Hiding happens once, at the start. If it were repeated on each activation, the panel could
    // never be shown.
    panel.setActive(true);  // shown later by its owner: stays shown
    scene.frame(1.0f / 60);
    scene.frame(1.0f / 60);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_GE(counter.updates, 1);
}

}  // namespace
