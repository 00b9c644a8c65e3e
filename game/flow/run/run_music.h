#pragma once
// Music that follows the run: the menu's while no game is played (after a warm-up, a win or a
// game over), the game's while playing, cross-faded through the scene's AudioManager.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/run/core_controller.h"

namespace game {

class RunMusic : public engine::Component {
public:
    engine::Ref<CoreController> core;
    engine::Ref<engine::AudioSource> menuMusic;
    engine::Ref<engine::AudioSource> playMusic;
    float crossFadeDuration = 1;  // seconds of game time

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    // Cross-fades to `music` unless it is what plays already.
    void FadeTo(engine::AudioSource* music);
};

}  // namespace game
