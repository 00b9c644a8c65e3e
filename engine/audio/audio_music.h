#pragma once
// Music made in code: a loop of held chords with melodic lines (a bass line, a tune) over them.
// The loop lasts as many beats as its chords; each line repeats, or is cut, to fill it, and
// every note ends inside the loop, so the clip loops without a seam.
//
//   {"tempo": 96,
//    "chords": [{"notes": [57, 60, 64], "beats": 4}, {"notes": [53, 57, 60], "beats": 4}],
//    "lines": [{"waveform": "Square", "volume": 0.1,
//               "notes": [{"note": 45, "beats": 1}, {"note": -1, "beats": 1}]}]}
//
// Notes are MIDI numbers: 69 is A at 440 Hz, 60 middle C, one step a semitone; a line's note
// below 0 is a rest.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_synth.h"

namespace engine {

class FieldVisitor;

struct MusicChord {
    std::vector<int> notes;
    float beats = 4;
    void visitFields(FieldVisitor& v);
};

struct MusicNote {
    int note = 60;
    float beats = 1;
    void visitFields(FieldVisitor& v);
};

struct MusicLine {
    Waveform waveform = Waveform::Square;
    float volume = 0.1f;
    Envelope envelope{0.005f, 0.08f, 0.5f, 0.05f};
    std::vector<MusicNote> notes;
    void visitFields(FieldVisitor& v);
};

struct MusicLoopDesc {
    float tempo = 100;  // beats a minute
    Waveform chordWaveform = Waveform::Triangle;
    float chordVolume = 0.06f;  // of each note of a chord
    Envelope chordEnvelope{0.03f, 0.4f, 0.6f, 0.25f};
    std::vector<MusicChord> chords;
    std::vector<MusicLine> lines;
    void visitFields(FieldVisitor& v);
};

float midiNoteFrequency(int note);
// Seconds of the whole loop: the chords' beats at the tempo (0 without chords or tempo).
float musicLoopLength(const MusicLoopDesc& desc);
// The longest loop a sound file may describe: ten minutes take 115 MB as samples.
inline constexpr float kMaxMusicLoopSeconds = 600;
// A mono clip of exactly musicLoopLength seconds (an empty clip when that is 0).
std::shared_ptr<const AudioClip> synthMusicLoop(std::string_view name, const MusicLoopDesc& desc);

}  // namespace engine
