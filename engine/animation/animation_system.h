#pragma once
// Plays the animators of a scene in its animation step (see scene.h), each with the frame's
// game time or, for those in UnscaledTime mode, its real time.
//
//     engine::AnimationSystem animation;
//     animation.attach(scene);   // animators enabled from now on play
//
// Animators join when enabled and leave when disabled; one enabled during the step plays from
// the next frame. Should the system go before the scene, its animators simply stop.
#include <cstddef>
#include <vector>

#include "engine/core/scene_system.h"

namespace engine {

class Animator;

class AnimationSystem final : public SceneSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Adds the system to the scene as a system and a service; animators find it there.
    void attach(Scene& scene);
    void detach(Scene& scene);

    void animate(Scene& scene) override;

    size_t animatorCount() const { return count_; }

private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);
    void compact();

    std::vector<Animator*> animators_;  // holes where animators left during a step
    size_t count_ = 0;
    bool holes_ = false;
};

// Registers Animator for data files.
void registerAnimationTypes();

}  // namespace engine
