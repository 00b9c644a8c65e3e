// A warm-up after the first one: clean-up of the previous level, generation, the first
// section taken from the pools, its ground and the knight. Argument: the section, the arena
// (about 150 tiles) or the largest one shipped, the watchtowers (about 190 tiles).
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include "bench/game_bench_world.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_prefab.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kSections[] = {"sections/arena.json", "sections/watchtowers.json"};

size_t tileCount(const game::CoreController& core) {
    return core.CurrentSection()
        ->Ground()
        ->gameObject()
        .getComponentsInChildren<game::GroundPrefab>()
        .size();
}

// The Warmup call alone.
void BM_Warmup(benchmark::State& state) {
    game_bench::ArenaWorld world(false, false, kSections[state.range(0)]);
    world.core->Warmup(0);
    world.scene.frame(kFrame);
    for (auto _ : state) {
        world.core->Warmup(0);
        state.PauseTiming();
        world.scene.frame(kFrame);  // the old section goes, physics takes the new ground
        state.ResumeTiming();
    }
    state.counters["tiles"] = double(tileCount(*world.core));
}
BENCHMARK(BM_Warmup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Warmup and the frame that follows it (the old section destroyed, the new colliders in
// the physics world).
void BM_WarmupAndNextFrame(benchmark::State& state) {
    game_bench::ArenaWorld world(false, false, kSections[state.range(0)]);
    world.core->Warmup(0);
    world.scene.frame(kFrame);
    runCountingAllocations(state, "allocs", [&] {
        world.core->Warmup(0);
        world.scene.frame(kFrame);
    });
    state.counters["tiles"] = double(tileCount(*world.core));
}
BENCHMARK(BM_WarmupAndNextFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
