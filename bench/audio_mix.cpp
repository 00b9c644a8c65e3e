// Audio: mixing one device block with many voices, and a scene frame with playing sources on
// the null device, with the allocations each makes (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/alloc_counter.h"

namespace {

std::shared_ptr<const engine::AudioClip> loopClip() {
    return engine::synthTone("tone", {.waveform = engine::Waveform::Saw, .duration = 1.0f});
}

// One SDL-sized block with `voices` voices at an uneven pitch (the interpolating path).
void BM_MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::AudioMixer mixer;
    auto clip = loopClip();
    for (int i = 0; i < voices; ++i)
        mixer.play(clip, {.volume = 0.02f, .pitch = 1.06f, .loop = true, .group = i % 3});
    std::vector<float> block(engine::AudioDevice::kSdlBlockFrames * engine::kAudioChannels);
    mixer.mix(block);
    runCountingAllocations(state, "allocs_per_block", [&] {
        mixer.mix(block);
        benchmark::DoNotOptimize(block.data());
    });
    // Real time the block stands for is 10.7 ms; this is the share spent mixing it.
    state.counters["per_voice_frame"] = benchmark::Counter(
        double(voices) * engine::AudioDevice::kSdlBlockFrames,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// A 60 Hz scene frame with `sources` looping sources: field push plus 800 mixed frames.
void BM_SceneFrame(benchmark::State& state) {
    engine::AudioSystem audio;
    engine::Scene scene;
    audio.attach(scene);
    scene.createObject("Ears").addComponent<engine::AudioListener>();
    auto clip = loopClip();
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = scene.createObject("Speaker").addComponent<engine::AudioSource>();
        s.outputGroup = i % 2 ? "Music" : "SFX";
        s.loop = true;
        s.volume = 0.05f;
        s.setClip(clip);
        s.play();
    }
    scene.frame(1.0f / 60.0f);
    runCountingAllocations(state, "allocs_per_frame", [&] { scene.frame(1.0f / 60.0f); });
}
BENCHMARK(BM_SceneFrame)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
