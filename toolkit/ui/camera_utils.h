#pragma once
// Frustum arithmetic of a perspective camera looking towards +z: how much of a plane of
// constant depth `z` it sees, and where to stand to see a given width.
namespace engine {
class Camera;
}

namespace toolkit {

struct CameraUtils {
    // The vertical extent seen at depth z, in world units.
    struct CamBounds {
        float top = 0;
        float bottom = 0;
    };

    // |camera z - z| * 2 * tan(vertical field of view / 2).
    static float GetFrustumHeightAtZ(const engine::Camera& cam, float z);
    // The height times the camera's aspect ratio.
    static float GetFrustumWidthAtZ(const engine::Camera& cam, float z);
    // The camera's height plus and minus half the frustum height at z.
    static CamBounds GetCamBounds(const engine::Camera& cam, float z);
    // The camera depth at which the view is exactly `width` wide at depth z.
    static float GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width);
};

}  // namespace toolkit
