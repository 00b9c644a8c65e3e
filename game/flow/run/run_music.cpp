/*
 * Chooses between two tracks on the run's events, which it subscribes to once at creation, and
 * leaves the fading to the scene's audio manager.
 */
#include "game/flow/run/run_music.h"

#include "engine/core/fields.h"
#include "toolkit/device/audio_manager.h"

namespace game {

void RunMusic::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "core", core);
    engine::visit(v, "menuMusic", menuMusic);
    engine::visit(v, "playMusic", playMusic);
    engine::visit(v, "crossFadeDuration", crossFadeDuration, engine::Limits<float>{0, 60});
}

void RunMusic::onCreate() {
    CoreController* controller = core.get();
    if (!controller) return;
    const auto toMenu = [this] { FadeTo(menuMusic.get()); };
    controller->onWarmup.addListener(*this, toMenu);
    controller->onGameWon.addListener(*this, toMenu);
    controller->onGameOver.addListener(*this, toMenu);
    controller->onGameStarted.addListener(*this, [this] { FadeTo(playMusic.get()); });
}

void RunMusic::FadeTo(engine::AudioSource* music) {
    toolkit::AudioManager* audio = toolkit::AudioManager::Instance(scene());
    // A win followed by a warm-up asks for the menu music twice; comparing with the current source
    // keeps the second request from starting another fade.
    if (!audio || !music || audio->currentMusicSource.get() == music) return;
    audio->CrossFadeMusic(music, crossFadeDuration);
}

}  // namespace game
