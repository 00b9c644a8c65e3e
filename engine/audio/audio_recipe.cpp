/*
 * Turns a sound described in data into a clip, at once or when its samples are first needed. A
 * deferred clip is given its frame count up front, worked out from durations alone, and runs the
 * same synthesis later, through the cache when there is a folder. The count therefore has to
 * follow the synthesis in every choice: music before parts, a sum for a chain, the longest part
 * for a layer.
 */
#include "engine/audio/audio_recipe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/synth_cache.h"
#include "engine/core/fields.h"
#include "engine/core/json_writer.h"

namespace engine {

std::span<const std::string_view> enumNames(SoundPartKind) {
    static constexpr std::array<std::string_view, 4> names = {"Tone", "Sweep", "Noise", "Silence"};
    return names;
}

std::span<const std::string_view> enumNames(SoundCombine) {
    static constexpr std::array<std::string_view, 2> names = {"Layer", "Chain"};
    return names;
}

void SoundPart::visitFields(FieldVisitor& v) {
    visit(v, "kind", kind);
    visit(v, "waveform", waveform);
    visit(v, "frequency", frequency);
    visit(v, "startFrequency", startFrequency);
    visit(v, "endFrequency", endFrequency);
    visit(v, "exponential", exponential);
    visit(v, "duration", duration, Limits<float>{0, 60});
    visit(v, "volume", volume, Limits<float>{0, 1});
    visit(v, "lowPass", lowPass);
    visit(v, "seed", seed);
    visit(v, "envelope", envelope);
}

void SoundRecipe::visitFields(FieldVisitor& v) {
    visit(v, "combine", combine);
    visit(v, "parts", parts);
    visit(v, "music", music);
}

std::shared_ptr<const AudioClip> synthSoundPart(std::string_view name, const SoundPart& p) {
    switch (p.kind) {
        case SoundPartKind::Tone:
            return synthTone(name, {p.waveform, p.frequency, p.duration, p.volume, p.envelope});
        case SoundPartKind::Sweep:
            return synthSweep(name, {p.waveform, p.startFrequency, p.endFrequency, p.duration,
                                     p.volume, p.exponential, p.envelope});
        case SoundPartKind::Noise:
            // A negative seed wraps to a large unsigned one (-1 becomes 4294967295), and 0 gives
            // the same noise as 1.
            return synthNoiseBurst(
                name, {p.duration, p.volume, p.lowPass, static_cast<uint32_t>(p.seed), p.envelope});
        case SoundPartKind::Silence:
            return synthSilence(name, p.duration);
    }
    // Reached only when `kind` holds none of the enumerators; the clip is then empty.
    return synthSilence(name, 0);
}

std::shared_ptr<const AudioClip> synthRecipe(std::string_view name, const SoundRecipe& recipe) {
    // One chord is enough for the music to win; `parts` and `combine` are then ignored.
    if (!recipe.music.chords.empty()) return synthMusicLoop(name, recipe.music);
    std::vector<std::shared_ptr<const AudioClip>> parts;
    parts.reserve(recipe.parts.size());
    for (const SoundPart& part : recipe.parts) parts.push_back(synthSoundPart(name, part));
    return recipe.combine == SoundCombine::Chain ? chainClips(name, parts)
                                                 : layerClips(name, parts);
}

size_t recipeFrames(const SoundRecipe& recipe) {
    if (!recipe.music.chords.empty()) return framesForSeconds(musicLoopLength(recipe.music));
    size_t frames = 0;
    for (const SoundPart& part : recipe.parts) {
        // Each part is rounded to frames before adding, as chaining joins parts already rounded;
        // rounding the total seconds instead could differ by a frame.
        const size_t own = framesForSeconds(part.duration);
        frames = recipe.combine == SoundCombine::Chain ? frames + own : std::max(frames, own);
    }
    return frames;
}

std::shared_ptr<const AudioClip> deferRecipe(std::string_view name, const SoundRecipe& recipe) {
    // Name and recipe are copied in because this runs after the caller's own may be gone. It is
    // mutable because visitFields is not const.
    auto make = [name = std::string(name),
                 recipe = SoundRecipe(recipe)](const std::filesystem::path& cacheFolder) mutable {
        // Returns the samples by value, since the clip they come from is a temporary.
        const auto synthesise = [&] { return synthRecipe(name, recipe)->samples(); };
        if (cacheFolder.empty()) return synthesise();
        // Only the recipe's fields go into the definition, not the clip's name, so two sounds
        // described alike give the same text.
        const std::string definition =
            writeRecord([&](FieldVisitor& v) { recipe.visitFields(v); }).dump();
        return cachedSynthesis(cacheFolder, definition, recipeFrames(recipe), synthesise);
    };
    return std::make_shared<AudioClip>(std::string(name), 1, recipeFrames(recipe), std::move(make));
}

}  // namespace engine
