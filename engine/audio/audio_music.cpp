/*
 * Renders a described loop of chords and lines into one mono clip. Positions are kept in beats and
 * become frames only when a note is placed. The chords are added first and fix the length; the
 * lines go on top, repeated or cut to fit, and the sum is clamped last. A tempo of zero or less
 * gives a length of zero, and so an empty clip.
 */
#include "engine/audio/audio_music.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/core/fields.h"

namespace engine {

void MusicChord::visitFields(FieldVisitor& v) {
    visit(v, "notes", notes);
    visit(v, "beats", beats);
}

void MusicNote::visitFields(FieldVisitor& v) {
    visit(v, "note", note);
    visit(v, "beats", beats);
}

void MusicLine::visitFields(FieldVisitor& v) {
    visit(v, "waveform", waveform);
    visit(v, "volume", volume);
    visit(v, "envelope", envelope);
    visit(v, "notes", notes);
}

void MusicLoopDesc::visitFields(FieldVisitor& v) {
    visit(v, "tempo", tempo);
    visit(v, "chordWaveform", chordWaveform);
    visit(v, "chordVolume", chordVolume);
    visit(v, "chordEnvelope", chordEnvelope);
    visit(v, "chords", chords);
    visit(v, "lines", lines);
}

float midiNoteFrequency(int note) {
    // Twelve steps double the frequency: note 57 lies twelve below 69, so it gives 440 * 2^-1 =
    // 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

namespace {

float beatSeconds(const MusicLoopDesc& desc) {
    // At 96 beats a minute a beat lasts 0.625 s.
    return desc.tempo > 0 ? 60.0f / desc.tempo : 0.0f;
}

// Beats that take time; a zero or negative length would never move the line on.
float beatsOf(float beats) {
    return std::max(0.0f, beats);
}

}  // namespace

float musicLoopLength(const MusicLoopDesc& desc) {
    float beats = 0;
    for (const MusicChord& chord : desc.chords) beats += beatsOf(chord.beats);
    return beats * beatSeconds(desc);
}

std::shared_ptr<const AudioClip> synthMusicLoop(std::string_view name, const MusicLoopDesc& desc) {
    const float beat = beatSeconds(desc);
    // A beat of zero seconds must not be divided by; with zero loop beats the lines below add
    // nothing.
    const float loopBeats = beat > 0 ? musicLoopLength(desc) / beat : 0.0f;
    std::vector<float> samples(framesForSeconds(musicLoopLength(desc)));
    // Frames are counted from whole beats, so that notes line up exactly and never overlap.
    const auto frameAt = [&](float beats) { return framesForSeconds(beats * beat); };
    const auto addNote = [&](std::span<float> out, float startBeat, float beats, int note,
                             Waveform waveform, float volume, const Envelope& envelope) {
        const size_t start = frameAt(startBeat);
        // The end is converted from the summed beat, not from start plus a rounded length, so it
        // is the very frame where the next note starts.
        const size_t end = std::min(frameAt(startBeat + beats), out.size());
        if (end <= start) return;
        // The duration is taken back from the frames, so that the envelope's release ends on the
        // note's last frame.
        ToneDesc tone{waveform, midiNoteFrequency(note),
                      static_cast<float>(end - start) / kAudioSampleRate, volume, envelope};
        addTone(out.subspan(0, end), start, tone);
    };
    float at = 0;
    for (const MusicChord& chord : desc.chords) {
        for (int note : chord.notes)
            addNote(samples, at, beatsOf(chord.beats), note, desc.chordWaveform, desc.chordVolume,
                    desc.chordEnvelope);
        at += beatsOf(chord.beats);
    }
    for (const MusicLine& line : desc.lines) {
        float lineBeats = 0;
        for (const MusicNote& n : line.notes) lineBeats += beatsOf(n.beats);
        // A line without any lasting note would leave `start` where it is and repeat forever.
        if (!(lineBeats > 0)) continue;
        for (float start = 0; start < loopBeats;) {
            for (const MusicNote& n : line.notes) {
                if (start >= loopBeats) break;
                // Cuts the note that crosses the loop's end: in 8 beats a 3-beat note starts at 0,
                // 3 and 6, and the last one gets 2.
                const float beats = std::min(beatsOf(n.beats), loopBeats - start);
                if (n.note >= 0)
                    addNote(samples, start, beats, n.note, line.waveform, line.volume,
                            line.envelope);
                // Rests move the line on too, by their full length.
                start += beatsOf(n.beats);
            }
        }
    }
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(std::string(name), 1, kAudioSampleRate, samples);
}

}  // namespace engine
