#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Scene scene;
    Camera& camera = scene.createObject("Camera").addComponent<Camera>();
};

TEST_F(CameraTest, ProjectsWorldPointsToHandComputedViewportPoints) {
    camera.transform().setPosition(Vec3(1, 2, -10));
    camera.fieldOfView = 60;
    camera.pixelWidth = 540;
    camera.pixelHeight = 960;
    const float t = std::tan(glm::radians(30.0f));
    const float aspect = 540.0f / 960.0f;
    struct Case {
        Vec3 world;
        Vec3 viewport;
    };
    const Case cases[] = {
        {Vec3(1, 2, 0), Vec3(0.5f, 0.5f, 10)},
        // At depth 10 the view is 2 * 10 * tan(30) high: the top edge is 10 * t above the axis.
        {Vec3(1, 2 + 10 * t, 0), Vec3(0.5f, 1.0f, 10)},
        {Vec3(1 - 20 * t * aspect, 2, 10), Vec3(0.0f, 0.5f, 20)},
        // +X is to the right: a point right of the camera lands right of the centre.
        {Vec3(1 + 2.5f * t * aspect, 2 - 2.5f * t, -5), Vec3(0.75f, 0.25f, 5)},
    };
    for (const Case& c : cases) {
        const Vec3 v = camera.worldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        const Vec3 s = camera.worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 540, 1e-2f);
        EXPECT_NEAR(s.y, c.viewport.y * 960, 1e-2f);
        EXPECT_TRUE(glm::length(camera.viewportToWorldPoint(v) - c.world) < 1e-3f);
    }
}

TEST_F(CameraTest, FollowsItsRotationAndReportsPointsBehindWithNegativeDepth) {
    camera.transform().setRotation(fromEulerDegrees(Vec3(0, 90, 0)));  // looks along +X
    const Vec3 ahead = camera.worldToViewportPoint(Vec3(5, 0, 0));
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
    EXPECT_LT(camera.worldToViewportPoint(Vec3(-5, 0, 0)).z, 0.0f);
    // Its right is -Z now.
    EXPECT_GT(camera.worldToViewportPoint(Vec3(5, 0, -1)).x, 0.5f);
    const Ray ray = camera.viewportPointToRay(Vec2(0.5f));
    EXPECT_TRUE(approxEqual(ray.direction, Vec3(1, 0, 0)));
}

TEST_F(CameraTest, OrthographicShowsTheSameAreaAtEveryDepth) {
    // Looking straight down from 20 units up, north (+Z) at the top of the picture.
    camera.transform().setPosition(Vec3(4, 20, 6));
    camera.transform().setRotation(fromEulerDegrees(Vec3(90, 0, 0)));
    camera.orthographic = true;
    camera.orthographicSize = 8;
    camera.pixelWidth = 200;
    camera.pixelHeight = 400;  // aspect 0.5: 4 units to either side
    struct Case {
        Vec3 world;
        Vec3 viewport;
    };
    const Case cases[] = {
        {Vec3(4, 0, 6), Vec3(0.5f, 0.5f, 20)},    {Vec3(4, 15, 6), Vec3(0.5f, 0.5f, 5)},
        {Vec3(8, 0, 14), Vec3(1.0f, 1.0f, 20)},   // east is right, north is up
        {Vec3(0, 10, -2), Vec3(0.0f, 0.0f, 10)},  // the same corner nearer the camera
        {Vec3(6, 19, 10), Vec3(0.75f, 0.75f, 1)},
    };
    for (const Case& c : cases) {
        const Vec3 v = camera.worldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        EXPECT_TRUE(glm::length(camera.viewportToWorldPoint(v) - c.world) < 1e-3f);
    }
    // Every ray runs along the view axis, from where the point lies on the near plane.
    const Ray ray = camera.viewportPointToRay(Vec2(1.0f, 0.0f));
    EXPECT_TRUE(approxEqual(ray.direction, Vec3(0, -1, 0)));
    EXPECT_TRUE(glm::length(ray.origin - Vec3(8, 20 - camera.nearClipPlane, -2)) < 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraOfTheScene) {
    EXPECT_EQ(Camera::main(scene), &camera);
    Camera& second = scene.createObject("Second").addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &camera);
    camera.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(scene), &second);
    second.isMain = false;
    EXPECT_EQ(Camera::main(scene), nullptr);
    Scene other;
    EXPECT_EQ(Camera::main(other), nullptr);
}

TEST_F(CameraTest, TwoScenesAliveAtOnceEachHaveTheirOwnMainCamera) {
    auto other = std::make_unique<Scene>();
    Camera& otherCamera = other->createObject("Camera").addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &camera);
    EXPECT_EQ(Camera::main(*other), &otherCamera);
    camera.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    EXPECT_EQ(Camera::main(*other), &otherCamera);
    other.reset();  // going with its scene leaves this one's cameras alone
    camera.setEnabled(true);
    EXPECT_EQ(Camera::main(scene), &camera);
}

}  // namespace
}  // namespace engine
