// Frustum arithmetic of a perspective camera looking towards +z.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "toolkit/ui/camera_utils.h"

namespace {

using toolkit::CameraUtils;

struct CameraUtilsTest : ::testing::Test {
    engine::Scene scene;
    // Initialised by a call that uses the scene, so the scene must stay declared above it.
    engine::Camera& cam = makeCamera();

    engine::Camera& makeCamera() {
        engine::Camera& c = scene.createObject("Camera").addComponent<engine::Camera>();
        c.fieldOfView = 60;
        // Fixes the width at half the height, whatever the size of the window.
        c.aspectOverride = 0.5f;
        c.transform().setPosition({0, 3, -10});
        return c;
    }
};

TEST_F(CameraUtilsTest, TheFrustumAtADepthAndTheDepthForAWidth) {
    struct Case {
        float z;
        float height;
    };
    // 20 * tan 30 = 11.547 ten units away; the distance counts on either side of the camera.
    const Case cases[] = {{0, 11.5470f}, {-20, 11.5470f}, {-10, 0}, {10, 23.0940f}};
    // Height is twice the distance times tan 30, with the camera at z -10: z 10 is 20 away and
    // gives 23.094, z -10 is 0 away and gives 0. The bounds lie around the camera's y of 3, so at
    // z 0 they run from about -2.77 to 8.77.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(cam, c.z), c.height, 1e-3f);
        EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(cam, c.z), c.height * 0.5f, 1e-3f);
        const CameraUtils::CamBounds bounds = CameraUtils::GetCamBounds(cam, c.z);
        EXPECT_NEAR(bounds.top, 3 + c.height / 2, 1e-3f);
        EXPECT_NEAR(bounds.bottom, 3 - c.height / 2, 1e-3f);
    }
    // The reverse way: width 5.7735 means height 11.547, a distance of 10 and a camera at 0 - 10.
    // Of the two possible places the one on the lower z side is returned.
    EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(cam, 0, 5.7735f), -10, 1e-3f);
    EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(cam, 4, 11.547f), -16, 1e-3f);
    // Standing there, the camera sees exactly that width.
    cam.transform().setPosition({0, 3, CameraUtils::GetCamZForFrustumWidthAtZ(cam, 2, 8)});
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(cam, 2), 8, 1e-3f);
}

}  // namespace
