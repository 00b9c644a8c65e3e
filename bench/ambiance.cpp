// Applying a theme at warm-up: the shipped ambiance list on the game's content, its fog, sky
// and special materials written and OnAmbianceChange raised to the arena's decoration anchors
// (the water's spawners, some swapping their template, and the particle colourers).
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

}  // namespace

BENCHMARK_MAIN();
