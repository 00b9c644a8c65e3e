#pragma once
// Plays clips into a mixer group. Fully 2D: where the object stands does not change the sound.
// Field changes (volume, pitch, loop, group) reach the sound at the end of the frame.
// Needs the scene's AudioSystem service; without one nothing plays.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    std::string outputGroup;  // mixer group by name; empty: the mixer's root group
    float volume = 1;         // 0..1
    float pitch = 1;          // 2 is an octave up and twice as fast; 0..AudioMixer::kMaxPitch
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source becomes enabled
    bool mute = false;

    void visitFields(FieldVisitor& v) override;

    // A clip made in code. Stops the current sound when the clip changes.
    void setClip(std::shared_ptr<const AudioClip> newClip);

    // Starts `clip` from the beginning, replacing what it played before (one-shots go on).
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // The clip or a one-shot is sounding (a muted sound counts: it still advances).
    bool isPlaying() const;
    // Plays `oneShot` once over whatever plays, at volume * volumeScale, without changing `clip`.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Seconds into the clip, 0 when it is not playing.
    float playbackTime() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    VoiceParams voiceParams();
    void pushToMixer();
    AudioSystem* system() const;

    AudioSystem* system_ = nullptr;  // while enabled
    int systemSlot_ = -1;
    VoiceId voice_;
    std::string resolvedGroup_;
    uint32_t resolvedLayout_ = 0;
    int groupIndex_ = 0;
    bool warnedGroup_ = false;
    bool warnedNoSystem_ = false;
};

}  // namespace engine
