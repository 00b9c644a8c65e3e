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
    // Events are never detached: the listeners hold the music by reference and skip it once gone.
    const engine::Ref<RunMusic> self(this);
    const auto toMenu = [self] {
        if (RunMusic* music = self.get()) music->FadeTo(music->menuMusic.get());
    };
    controller->onWarmup.addListener(toMenu);
    controller->onGameWon.addListener(toMenu);
    controller->onGameOver.addListener(toMenu);
    controller->onGameStarted.addListener([self] {
        if (RunMusic* music = self.get()) music->FadeTo(music->playMusic.get());
    });
}

void RunMusic::FadeTo(engine::AudioSource* music) {
    toolkit::AudioManager* audio = toolkit::AudioManager::Instance(scene());
    if (!audio || !music || audio->currentMusicSource.get() == music) return;
    audio->CrossFadeMusic(music, crossFadeDuration);
}

}  // namespace game
