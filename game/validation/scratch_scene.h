#pragma once
// A scene to load and build content in, with the systems of the game's own scene (physics,
// animation, sound on the silent device), so that what content logs while it is created is
// about the content and not about a missing system.
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Assets;
}

namespace game {

struct ScratchScene {
    explicit ScratchScene(engine::Assets& assets);

    // The systems outlive the scene's components.
    engine::PhysicsWorld physics;
    engine::AnimationSystem animation;
    engine::AudioSystem audio;
    engine::Scene scene;
};

}  // namespace game
