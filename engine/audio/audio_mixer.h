#pragma once
// The mixer: a tree of groups with volumes in decibels exposed by parameter name, and a fixed
// pool of voices each playing one clip into one group. The device's thread calls mix(); every
// other call comes from the main thread. Both take the same short lock; mixing allocates
// nothing and never releases a clip (the main thread does that in releaseFinished()).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_maker.h"

namespace engine {

class FieldVisitor;

// One group of a mixer layout. The first group is the root (no parent); every other group
// names a parent that comes before it.
struct AudioGroupDef {
    std::string name;
    std::string parent;
    std::string volumeParameter;  // exposed name of its volume; empty when not exposed
    float volume = 0;             // decibels
    void visitFields(FieldVisitor& v);
};

// A mixer layout, loadable as an asset: assets.load<AudioMixerDef>("audio/mixer.json").
struct AudioMixerDef {
    std::vector<AudioGroupDef> groups;
    void visitFields(FieldVisitor& v);
};

// Master (parameter "MasterVolume") with the children Music ("MusicVolume") and SFX
// ("SFXVolume").
AudioMixerDef defaultMixerLayout();

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct VoiceParams {
    float volume = 1;  // linear, 0..1
    float pitch = 1;   // playback rate: 2 plays an octave up in half the time; 0..kMaxPitch
    bool loop = false;
    int group = 0;  // index in the layout
};

// How the mixer gets the samples of clips made on first use (sound recipes); the device that
// opens says which.
enum class ClipReadiness {
    AtPlay,        // made on the main thread when played: mixing on the frame clock, exact
    InBackground,  // made on the mixer's own thread; a voice waits, silent, until they are there
    NotNeeded,     // nobody hears the output: voices move on without a sample being read
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxGroups = 32;
    static constexpr float kMaxPitch = 8.0f;

    AudioMixer();  // the default layout
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Replaces the layout (voices keep playing through the new root when their group is gone).
    // False, with the reason, for an invalid layout, which leaves the current one in place.
    bool configure(const AudioMixerDef& layout, std::string& error);
    // Grows whenever the layout changes, so that cached group indices can be refreshed.
    uint32_t layoutVersion() const;

    int groupCount() const;
    std::string groupName(int group) const;
    // Index of the group, or -1.
    int findGroup(std::string_view name) const;
    // Group volume times every ancestor's: what a voice in it is multiplied by.
    float groupGain(int group) const;

    // Exposed volume parameters, in decibels (0 unity, kSilentDecibels or less silent). The value
    // set is the value read back. False (and a warning for setFloat) for an unknown name.
    bool setFloat(std::string_view parameter, float decibels);
    bool getFloat(std::string_view parameter, float& decibels) const;

    // The listener: muted output is silent while voices go on; paused voices stand still.
    void setListener(bool muted, bool paused, float volume = 1);

    // Starts a voice; an empty id when the clip is empty or every voice is busy. `owner` tags
    // the voice so that a source can stop or ask about all of its voices.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                 uint64_t owner = 0);
    void update(VoiceId voice, const VoiceParams& params);
    void stop(VoiceId voice);
    void stopOwner(uint64_t owner);
    void stopAll();
    bool isPlaying(VoiceId voice) const;
    bool isOwnerPlaying(uint64_t owner) const;
    // Seconds into the clip, or 0 when the voice is not playing.
    double playbackTime(VoiceId voice) const;
    int playingVoices() const;

    // Adds every playing voice into `out` (interleaved stereo, overwritten) and advances them.
    void mix(std::span<float> out);
    // Main thread, no voice playing yet.
    void setClipReadiness(ClipReadiness readiness);
    ClipReadiness clipReadiness() const { return readiness_; }
    // Where clips made in the background keep their samples between runs (empty: nowhere).
    void setClipCacheFolder(const std::filesystem::path& folder) { maker_.setCacheFolder(folder); }
    // Has the clips made ahead of their first play, as playing them would (their samples are
    // then there in time); does nothing for clips already made or whose samples are not needed.
    void prepare(std::shared_ptr<const AudioClip> clip);
    // Waits until every clip asked for in the background is made (tests, tools).
    void finishPreparing() { maker_.finish(); }
    // Drops the clips of voices that ended (main thread).
    void releaseFinished();
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent = -1;
        float decibels = 0;
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // set and released on the main thread only
        VoiceParams params;
        uint64_t owner = 0;
        uint32_t generation = 0;
        double position = 0;  // frames into the clip
        float gain = 0;       // gain reached at the end of the last block, for smooth changes
        bool active = false;
        bool fresh = false;  // not mixed yet: starts at its gain without a ramp
    };

    const Voice* find(VoiceId id) const;
    Voice* find(VoiceId id);
    void computeGroupGains(std::array<float, kMaxGroups>& gains) const;
    // Without kRead only the voice's position moves on, as it would when mixed.
    template <bool kRead>
    void mixVoice(Voice& voice, float target, std::span<float> out);

    ClipMaker maker_;  // first: its thread may still hold clips while the voices go
    ClipReadiness readiness_ = ClipReadiness::AtPlay;
    mutable std::mutex mutex_;
    std::array<Group, kMaxGroups> groups_;
    int groupCount_ = 0;
    uint32_t layoutVersion_ = 1;
    std::array<Voice, kMaxVoices> voices_;
    uint32_t nextGeneration_ = 1;
    bool muted_ = false;
    bool paused_ = false;
    float listenerVolume_ = 1;
    bool warnedFull_ = false;
    std::atomic<uint64_t> framesMixed_{0};
};

}  // namespace engine
