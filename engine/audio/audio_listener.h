#pragma once
// The scene's ears: while no listener is enabled the whole output is silent (sounds go on and
// end as usual); `paused` holds every sound where it is.
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
public:
    bool paused = false;
    float volume = 1;  // linear, 0..1

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
