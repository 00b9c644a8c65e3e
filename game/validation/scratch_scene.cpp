/*
 * Equips a scratch scene with physics, animation and audio on a silent device.
 */
#include "game/validation/scratch_scene.h"

namespace game {

ScratchScene::ScratchScene(engine::Assets& assets) : scene(&assets) {
    physics.attach(scene);
    animation.attach(scene);
    audio.openDevice(engine::AudioDeviceKind::Silent);
    audio.attach(scene);
}

}  // namespace game
