#include "engine/audio/audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace engine {

void registerAudioTypes() {
    componentTypes().add<AudioSource>("AudioSource");
    componentTypes().add<AudioListener>("AudioListener");
}

}  // namespace engine
