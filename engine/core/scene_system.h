#pragma once
// The base of the engine services that take part in the scene's frame; scene.h lists the steps
// at which the scene calls them.

namespace engine {

class Scene;

// Engine services that take part in the frame (input, physics, rendering, audio).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void beginFrame(Scene&) {}
    virtual void physicsStep(Scene&, float) {}
    virtual void animate(Scene&) {}
    virtual void render(Scene&) {}
    virtual void endFrame(Scene&) {}
};

}  // namespace engine
