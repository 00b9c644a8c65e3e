/*
 * Holds the enabled animators and advances them once per animation step. Each animator remembers
 * its slot, so leaving only empties that slot, and the list is closed up after the step. Clip
 * events can therefore disable animators mid-step without shifting the others.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    animators_.reserve(1024);
}

// Unlinks the animators, whose own destructors would otherwise call into a system that is gone.
AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_) {
        if (!a) continue;
        a->system_ = nullptr;
        a->systemSlot_ = -1;
    }
}

void AnimationSystem::attach(Scene& scene) {
    scene.addSystem(*this);
    scene.setService<AnimationSystem>(this);
}

void AnimationSystem::detach(Scene& scene) {
    scene.removeSystem(*this);
    if (scene.service<AnimationSystem>() == this) scene.setService<AnimationSystem>(nullptr);
}

void AnimationSystem::add(Animator& animator) {
    animator.system_ = this;
    animator.systemSlot_ = int(animators_.size());
    animators_.push_back(&animator);
    ++count_;
}

// The slot must still point at this animator before it is emptied, so count_ drops once per entry.
void AnimationSystem::remove(Animator& animator) {
    const int slot = animator.systemSlot_;
    animator.system_ = nullptr;
    animator.systemSlot_ = -1;
    if (slot < 0 || size_t(slot) >= animators_.size() || animators_[slot] != &animator) return;
    animators_[slot] = nullptr;
    holes_ = true;
    --count_;
}

void AnimationSystem::compact() {
    if (!holes_) return;
    size_t j = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = int(j);
        animators_[j++] = a;
    }
    animators_.resize(j);
    holes_ = false;
}

void AnimationSystem::animate(Scene& scene) {
    const Time& time = scene.time();
    // The count is taken beforehand, so animators added during the step wait for the next;
    // indexing stays valid if the vector reallocates.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                     : time.deltaTime);
    }
    compact();
}

void registerAnimationTypes() {
    componentTypes().add<Animator>("Animator");
}

}  // namespace engine
