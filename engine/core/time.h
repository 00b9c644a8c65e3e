#pragma once
// Clocks of one scene. Game time is scaled by timeScale; unscaled time is not.

namespace engine {

struct Time {
    float time = 0;  // game time since the scene started, scaled
    float unscaledTime = 0;
    float deltaTime = 0;  // this frame's game time
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;          // one physics step
    float fixedTime = 0;                   // game time at the current or last physics step
    float timeScale = 1;                   // 0 freezes game time and physics steps
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's time
    int maxPhysicsStepsPerFrame = 8;
    int frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform allows
    bool inFixedStep = false;
};

}  // namespace engine
