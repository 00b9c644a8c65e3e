/*
 * Builds the cubes and the camera that the renderer tests look at. The scene owns what is created,
 * so the returned references last only as long as their objects in it.
 */
#pragma once
// Small scenes for the renderer tests.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine::testing_render {

// A null material is accepted; the renderer then leaves the cube out.
inline MeshRenderer& addCube(Scene& scene, Vec3 position, std::shared_ptr<Material> material,
                             Vec3 scale = Vec3(1.0f)) {
    GameObject& o = scene.createObject("Cube");
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshFilter>().primitive = PrimitiveType::Box;
    auto& r = o.addComponent<MeshRenderer>();
    r.setSharedMaterial(std::move(material));
    return r;
}

// Clears to a solid colour, so no sky adds to the draw calls.
inline Camera& addCamera(Scene& scene, Color background = Color(0, 0, 0, 1)) {
    Camera& c = scene.createObject("Camera").addComponent<Camera>();
    c.clearFlags = CameraClear::SolidColor;
    c.backgroundColor = background;
    return c;
}

}  // namespace engine::testing_render
