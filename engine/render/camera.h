#pragma once
// Camera looking along its +Z axis (+Y up, +X right: left-handed), perspective or orthographic.
//
// Viewport coordinates: x and y from 0 (left, bottom) to 1 (right, top), z the distance in
// front of the camera along its forward axis. Screen coordinates: the same in pixels, origin
// at the bottom-left corner.
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class Scene;

enum class CameraClear { Skybox, SolidColor };
std::span<const std::string_view> enumNames(CameraClear);

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// Every live camera is in the scene's set of Camera (see component_set.h).
class Camera : public Component {
public:
    Camera();

    // The first enabled camera marked main in an active object of this scene, in the order
    // they were enabled; null when there is none.
    static Camera* main(const Scene& scene);

    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    // Parallel projection: every depth shows the same area, orthographicSize above and below
    // the view axis (half the view's height in world units), aspect times that to either side.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspectOverride = 0.0f;  // width / height; 0: from the pixel size
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool isMain = true;
    // Size of the image in pixels; the Renderer keeps it equal to its target.
    int pixelWidth = 540;
    int pixelHeight = 960;

    float aspect() const;
    Mat4 worldToCameraMatrix() const;  // the view matrix, without scale
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // z is the distance in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    Ray screenPointToRay(Vec2 screen) const;

    void visitFields(FieldVisitor& v) override;
};

}  // namespace engine
