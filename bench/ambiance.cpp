// Applying a theme at warm-up, and the warm-up as a whole with it: the shipped ambiance list on the
// game's content, its fog, sky and special materials written and OnAmbianceChange raised to the
// arena's decoration anchors (the water's spawners, some swapping their template, and the particle
// colourers).
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "bench/game_bench_world.h"
#include "game/ambiance/ambiance_controller.h"

namespace {

void BM_ApplyTheme(benchmark::State& state) {
    game_bench::ArenaWorld world(false, true);
    world.core->Warmup(0);
    world.scene.frame(1.0f / 60.0f);
    auto* ambiance = game::AmbianceController::Instance(world.scene);
    int level = 0;
    runCountingAllocations(state, "allocs",
                           [&] { ambiance->SetAmbianceIndex(++level, false, true); });
    state.counters["listeners"] = double(ambiance->OnAmbianceChange.listenerCount());
}
BENCHMARK(BM_ApplyTheme)->Unit(benchmark::kMicrosecond);

// A whole warm-up after the first with the theme of each new level (bench_warmup's BM_Warmup
// with the ambiance): the clean-up gives the decoration back, the new section takes it again.
void BM_WarmupWithAmbiance(benchmark::State& state) {
    game_bench::ArenaWorld world(false, true);
    world.core->Warmup(0);
    world.scene.frame(1.0f / 60.0f);
    std::int64_t level = 0;
    for (auto _ : state) {
        world.core->Warmup(++level);
        state.PauseTiming();
        world.scene.frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarmupWithAmbiance)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
