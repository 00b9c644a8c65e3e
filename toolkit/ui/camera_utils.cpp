/*
 * Works out what the camera sees from its distance along z and the tangent of half its vertical
 * field of view; the camera's rotation plays no part.
 */
#include "toolkit/ui/camera_utils.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace toolkit {
namespace {

float halfFieldTan(const engine::Camera& cam) {
    return std::tan(cam.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const engine::Camera& cam, float z) {
    return std::abs(cam.transform().position().z - z) * 2.0f * halfFieldTan(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const engine::Camera& cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

CameraUtils::CamBounds CameraUtils::GetCamBounds(const engine::Camera& cam, float z) {
    const float y = cam.transform().position().y;
    const float half = GetFrustumHeightAtZ(cam, z) / 2.0f;
    return {y + half, y - half};
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width) {
    // Negative, so the camera stands on the smaller-z side: a 90 degree field (tangent 1), aspect
    // 2, z 0 and width 8 give -2.
    return z + width / (halfFieldTan(cam) * -2.0f * cam.aspect());
}

}  // namespace toolkit
