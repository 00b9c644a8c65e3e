/*
 * Converts points between world, viewport and screen space, and lists the camera's stored fields.
 * Going to the screen uses the view and projection matrices; coming back uses plain trigonometry
 * instead of inverting them, so both directions must keep the same conventions. Screen functions
 * only scale by the pixel size and leave the rest to the viewport ones.
 */
#include "engine/render/camera.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

std::span<const std::string_view> enumNames(CameraClear) {
    // The names follow the order of CameraClear's values, so a new value needs its name at the
    // same position.
    static constexpr std::array<std::string_view, 2> names = {"Skybox", "SolidColor"};
    return names;
}

Camera::Camera() {
    keepInSet<Camera>();
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* c : scene.componentSet<Camera>())
        if (c->isMain) return c;
    return nullptr;
}

float Camera::aspect() const {
    // Only a positive override counts. Otherwise 540 by 960 pixels gives 0.5625, and a height of 0
    // gives 1 instead of a division by zero.
    if (aspectOverride > 0) return aspectOverride;
    return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f;
}

// Built from position and rotation alone, so scaling the camera's object does not change the view.
Mat4 Camera::worldToCameraMatrix() const {
    const Mat4 placement =
        glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // In perspective, w is the view depth, so a point in the camera's own plane has no projection;
    // it is reported at the centre of the view.
    if (clip.w == 0) return Vec3(0.5f, 0.5f, view.z);
    return Vec3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    return Vec3(v.x * float(pixelWidth), v.y * float(pixelHeight), v.z);
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    // A point at view depth z lies at x = ndc.x * z * tan(fov/2) * aspect, y = ndc.y * z *
    // tan(fov/2); orthographic, at x = ndc.x * size * aspect, y = ndc.y * size at any depth.
    const float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vec3 view(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z);
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(
        Vec3(screen.x / float(pixelWidth), screen.y / float(pixelHeight), screen.z));
}

// The ray starts on the near plane and takes its direction from a second point one unit deeper.
// That serves both projections: perspective rays spread out, orthographic ones all run along the
// forward axis.
Ray Camera::viewportPointToRay(Vec2 viewport) const {
    const Vec3 nearPoint = viewportToWorldPoint(Vec3(viewport, nearClipPlane));
    const Vec3 farPoint = viewportToWorldPoint(Vec3(viewport, nearClipPlane + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return viewportPointToRay(Vec2(screen.x / float(pixelWidth), screen.y / float(pixelHeight)));
}

void Camera::visitFields(FieldVisitor& v) {
    // A vertical angle: at 0 or 180 degrees the projection divides by zero.
    constexpr Limits<float> kFieldOfViewLimits{1.0f, 179.0f};
    visit(v, "fieldOfView", fieldOfView, kFieldOfViewLimits);
    visit(v, "orthographic", orthographic);
    // A view of no height divides by zero as well.
    constexpr Limits<float> kOrthographicSizeLimits{0.001f, 1e6f};
    visit(v, "orthographicSize", orthographicSize, kOrthographicSizeLimits);
    visit(v, "nearClipPlane", nearClipPlane);
    visit(v, "farClipPlane", farClipPlane);
    // Stored under the name "aspect", although the member is aspectOverride.
    visit(v, "aspect", aspectOverride);
    visit(v, "clearFlags", clearFlags);
    visit(v, "backgroundColor", backgroundColor);
    visit(v, "isMain", isMain);
}

}  // namespace engine
