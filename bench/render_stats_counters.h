#pragma once
// The renderer's figures of a benchmark's last frame as its counters: `draw_calls`,
// `prepare_ms` (the CPU time collecting, sorting and batching) and `vertices` (what the frame's
// draw calls send through the vertex stage).
#include <benchmark/benchmark.h>

#include "engine/render/renderer.h"

inline void reportRenderStats(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["prepare_ms"] = stats.prepareMilliseconds;
    state.counters["vertices"] = double(stats.vertices);
}
