/*
 * Mixes up to kMaxVoices playing clips into one stereo block, each scaled by its own volume, its
 * group's gain and the listener's. play() claims a free voice and returns an id made of slot and
 * generation, which the other calls use to find it again. mix() then moves each active voice on
 * until its clip ends or it is stopped. One mutex guards voices, groups and listener state, so
 * clips are made and released outside it to keep mix() from waiting.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_format.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

void AudioGroupDef::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "parent", parent);
    visit(v, "volumeParameter", volumeParameter);
    visit(v, "volume", volume);
}

void AudioMixerDef::visitFields(FieldVisitor& v) {
    visit(v, "groups", groups);
}

AudioMixerDef defaultMixerLayout() {
    AudioMixerDef layout;
    layout.groups = {{"Master", "", "MasterVolume", 0},
                     {"Music", "Master", "MusicVolume", 0},
                     {"SFX", "Master", "SFXVolume", 0}};
    return layout;
}

AudioMixer::AudioMixer() {
    std::string error;
    configure(defaultMixerLayout(), error);
}

bool AudioMixer::configure(const AudioMixerDef& layout, std::string& error) {
    const auto& defs = layout.groups;
    if (defs.empty()) {
        error = "a mixer needs at least one group";
        return false;
    }
    if (defs.size() > kMaxGroups) {
        error = "a mixer has at most " + std::to_string(kMaxGroups) + " groups";
        return false;
    }
    // Built aside and moved in at the end, so a rejected layout leaves the current groups
    // untouched.
    std::array<Group, kMaxGroups> groups;
    for (size_t i = 0; i < defs.size(); ++i) {
        const AudioGroupDef& d = defs[i];
        if (d.name.empty()) {
            error = "group " + std::to_string(i) + " has no name";
            return false;
        }
        int parent = -1;
        // Looks at earlier groups only, which catches duplicates and makes every parent index
        // smaller than its child's. That rules out cycles, and computeGroupGains() relies on it.
        for (size_t j = 0; j < i; ++j) {
            if (groups[j].name == d.name) {
                error = "two groups are named " + d.name;
                return false;
            }
            if (!d.volumeParameter.empty() && groups[j].parameter == d.volumeParameter) {
                error = "two groups expose " + d.volumeParameter;
                return false;
            }
            if (groups[j].name == d.parent) parent = static_cast<int>(j);
        }
        if (i == 0 && !d.parent.empty()) {
            error = "the first group " + d.name + " is the root and has no parent";
            return false;
        }
        if (i > 0 && parent < 0) {
            error = "group " + d.name + ": its parent \"" + d.parent +
                    "\" is not a group listed before it";
            return false;
        }
        groups[i] = Group{d.name, d.volumeParameter, parent, d.volume};
    }
    std::lock_guard lock(mutex_);
    groups_ = std::move(groups);
    // Voices keep their group by index, not by name. An index past the end of the new layout moves
    // to the root, so mix() never reads a gain that was not computed.
    for (Voice& v : voices_)
        if (v.params.group >= static_cast<int>(defs.size())) v.params.group = 0;
    groupCount_ = static_cast<int>(defs.size());
    ++layoutVersion_;
    return true;
}

uint32_t AudioMixer::layoutVersion() const {
    std::lock_guard lock(mutex_);
    return layoutVersion_;
}

int AudioMixer::groupCount() const {
    std::lock_guard lock(mutex_);
    return groupCount_;
}

std::string AudioMixer::groupName(int group) const {
    std::lock_guard lock(mutex_);
    if (group < 0 || group >= groupCount_) return {};
    return groups_[group].name;
}

int AudioMixer::findGroup(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < groupCount_; ++i)
        if (groups_[i].name == name) return i;
    return -1;
}

// Call with mutex_ held; entries past groupCount_ are left as they were.
void AudioMixer::computeGroupGains(std::array<float, kMaxGroups>& gains) const {
    // Parents come before their children, so one pass suffices.
    for (int i = 0; i < groupCount_; ++i) {
        // Decibels add up along the chain as gains multiply: a group at -20 dB (0.1) under a
        // parent at -20 dB ends at 0.01.
        const float own = decibelsToGain(groups_[i].decibels);
        gains[i] = groups_[i].parent < 0 ? own : own * gains[groups_[i].parent];
    }
}

float AudioMixer::groupGain(int group) const {
    std::lock_guard lock(mutex_);
    if (group < 0 || group >= groupCount_) return 0.0f;
    std::array<float, kMaxGroups> gains{};
    computeGroupGains(gains);
    return gains[group];
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < groupCount_; ++i) {
            // An empty name marks a group that exposes no volume, so an empty request must not
            // match it.
            if (!parameter.empty() && groups_[i].parameter == parameter) {
                groups_[i].decibels = decibels;
                return true;
            }
        }
    }
    // Logged after the inner scope has released the lock, so the mixing thread does not wait for
    // the log.
    log::warning("Audio mixer: no exposed parameter named \"" + std::string(parameter) + "\"");
    return false;
}

bool AudioMixer::getFloat(std::string_view parameter, float& decibels) const {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < groupCount_; ++i) {
        if (!parameter.empty() && groups_[i].parameter == parameter) {
            decibels = groups_[i].decibels;
            return true;
        }
    }
    return false;
}

void AudioMixer::setListener(bool muted, bool paused, float volume) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    paused_ = paused;
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Call with mutex_ held. The generation tells a voice from a later one in the same slot: an id
// with slot 3, generation 7 finds nothing once generation 8 has taken slot 3. A finished voice is
// still found until then, so callers check `active` as well.
const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    if (!id || id.slot >= kMaxVoices) return nullptr;
    const Voice& v = voices_[id.slot];
    return v.generation == id.generation ? &v : nullptr;
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).find(id));
}

namespace {
VoiceParams sanitised(VoiceParams p, int groupCount) {
    // Clamping would let NaN through, so values that are not finite are replaced first: volume
    // falls to silence, pitch to normal speed. One NaN would otherwise spread through the whole
    // block or the voice's position.
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f;
    if (p.group < 0 || p.group >= groupCount) p.group = 0;
    return p;
}
}  // namespace

void AudioMixer::setClipReadiness(ClipReadiness readiness) {
    std::lock_guard lock(mutex_);
    readiness_ = readiness;
}

void AudioMixer::prepare(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
    // Makes the samples on the calling thread, so the clip is ready when play() takes a voice for
    // it.
    if (readiness_ == ClipReadiness::AtPlay) clip->make();
    // The voice may start before the samples arrive; mixVoice() holds it at the beginning until
    // then.
    if (readiness_ == ClipReadiness::InBackground) maker_.request(std::move(clip));
}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                         uint64_t owner) {
    if (!clip || clip->frames() == 0) return {};
    // Done before taking the lock, as synthesising a clip under it would stall mix().
    prepare(clip);
    // Declared before the guard because locals are destroyed in reverse order: the lock goes
    // first, then the old clip.
    std::shared_ptr<const AudioClip> released;  // dropped after unlocking
    std::lock_guard lock(mutex_);
    for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
        Voice& v = voices_[slot];
        if (v.active) continue;
        // A finished voice keeps its clip until its slot is reused or releaseFinished() runs, so
        // there may be one to take out here.
        released = std::move(v.clip);
        v.clip = std::move(clip);
        v.params = sanitised(params, groupCount_);
        v.owner = owner;
        v.generation = nextGeneration_++;
        if (nextGeneration_ == 0) nextGeneration_ = 1;
        v.position = 0;
        // Not used for the first block: while `fresh` is set the voice starts at its target gain,
        // so the attack of a sound is not faded in.
        v.gain = 0;
        v.active = true;
        v.fresh = true;
        return VoiceId{slot, v.generation};
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        log::warning("Audio mixer: all " + std::to_string(kMaxVoices) +
                     " voices are busy; sounds are dropped");
    }
    return {};
}

void AudioMixer::update(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    // Only the parameters change; the position stays, and a new volume is reached gradually over
    // the next block.
    if (Voice* v = find(id); v && v->active) v->params = sanitised(params, groupCount_);
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Just clears the flag, leaving the clip for releaseFinished() or the next play() in this slot
    // to drop.
    if (Voice* v = find(id)) v->active = false;
}

void AudioMixer::stopOwner(uint64_t owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner) v.active = false;
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.active = false;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && v->active;
}

bool AudioMixer::isOwnerPlaying(uint64_t owner) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.active && v.owner == owner) return true;
    return false;
}

double AudioMixer::playbackTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Position counts clip frames, so this is time within the clip: frame 24000 is 0.5 s, reached
    // in half that time at pitch 2.
    return v && v->active ? v->position / kAudioSampleRate : 0.0;
}

int AudioMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Adds one voice to `out` and moves it on. With kRead false the samples are never touched, but
// position, looping and end are worked out the same way, so a silent run keeps the same timing.
// Call with mutex_ held and a non-empty block.
template <bool kRead>
void AudioMixer::mixVoice(Voice& voice, float target, std::span<float> out) {
    const AudioClip& clip = *voice.clip;
    if (kRead && !clip.ready()) return;  // waits for its samples, from the start
    // Does not block: the clip is known to be ready, so samples() returns at once.
    const float* samples = kRead ? clip.samples().data() : nullptr;
    const size_t frames = clip.frames();
    const bool stereo = clip.channels() == 2;
    const size_t outFrames = out.size() / kAudioChannels;
    const float start = voice.fresh ? target : voice.gain;
    // Spreads a gain change over the block to avoid a click. From 0 to 1 over 4 frames the gains
    // are 0.25, 0.5, 0.75 and 1, so the last frame lands on the target.
    const float ramp = (target - start) / static_cast<float>(outFrames);
    const double step = voice.params.pitch;
    double position = voice.position;
    for (size_t i = 0; i < outFrames; ++i) {
        if constexpr (kRead) {
            // The position may fall between frames: at 2.25 the result is frame 2 plus a quarter
            // of the way to frame 3.
            const auto i0 = static_cast<size_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(i0));
            size_t i1 = i0 + 1;
            // The last frame has no successor: a loop blends into its first frame, which keeps the
            // seam smooth, and other clips blend the frame with itself.
            if (i1 >= frames) i1 = voice.params.loop ? 0 : i0;
            const float gain = start + ramp * static_cast<float>(i + 1);
            float left, right;
            if (stereo) {
                left = samples[2 * i0] + (samples[2 * i1] - samples[2 * i0]) * frac;
                right = samples[2 * i0 + 1] + (samples[2 * i1 + 1] - samples[2 * i0 + 1]) * frac;
            } else {
                left = right = samples[i0] + (samples[i1] - samples[i0]) * frac;
            }
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        }
        position += step;
        if (position >= static_cast<double>(frames)) {
            if (!voice.params.loop) {
                voice.active = false;
                break;
            }
            // Keeps the fraction past the end, so loops do not drift: in a 100-frame clip 100.5
            // becomes 0.5. It also brings a step longer than the clip back in range, which the
            // indexing above needs.
            position = std::fmod(position, static_cast<double>(frames));
        }
    }
    voice.position = position;
    // The next block ramps from here.
    voice.gain = target;
    voice.fresh = false;
}

void AudioMixer::mix(std::span<float> out) {
    // Voices add to the buffer, so it must start at zero; this is also the whole output while
    // paused, when no voice moves.
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t frames = out.size() / kAudioChannels;
    if (frames == 0) return;
    {
        std::lock_guard lock(mutex_);
        if (!paused_) {
            std::array<float, kMaxGroups> gains{};
            computeGroupGains(gains);
            // Muting sets the gain to zero rather than skipping voices, so sounds still advance
            // and end on time.
            const float master = muted_ ? 0.0f : listenerVolume_;
            const bool read = readiness_ != ClipReadiness::NotNeeded;
            for (Voice& v : voices_) {
                if (!v.active) continue;
                const float target = v.params.volume * gains[v.params.group] * master;
                if (read) {
                    mixVoice<true>(v, target, out);
                } else {
                    mixVoice<false>(v, target, out);
                }
            }
        }
    }
    // The sum of several voices can pass full scale: 0.8 and 0.7 give 1.5, which is cut to 1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    framesMixed_.fetch_add(frames, std::memory_order_relaxed);
}

void AudioMixer::releaseFinished() {
    // Declared before the guard, so the clips are let go after the lock is released and freeing
    // their samples does not hold up mix().
    std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    // Active voices are skipped, since mixVoice() reads their clip without a null check.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].active && voices_[i].clip) released[i] = std::move(voices_[i].clip);
}

}  // namespace engine
