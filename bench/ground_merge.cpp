// Merging the visible pieces of an arena of about 150 tiles into the ground's one mesh.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_bench_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/combined_mesh.h"
#include "game/level/ground_generator.h"

namespace {

void BM_GroundMerge(benchmark::State& state) {
    game_bench::ArenaWorld world;
    // The warm-up has to come first: the section, its ground and the player's surroundings are
    // reached through pointers that the next line follows unchecked.
    world.core->Warmup(0);
    game::GroundGenerator& ground = *world.core->CurrentSection()->Ground();
    std::vector<game::CombinedMesh*> pieces;
    // The pieces are gathered once, before any merge, and the same pointers serve every iteration.
    ground.gameObject().getComponentsInChildren(pieces);
    const auto material =
        ground.gameObject().getComponentInChildren<engine::MeshRenderer>()->sharedMaterial();
    for (auto _ : state) {
        ground.CombineMeshesNow(material);
        state.PauseTiming();
        // Restoring every piece off the clock lets the next iteration merge the whole set again.
        for (game::CombinedMesh* piece : pieces) piece->Restore();
        state.ResumeTiming();
    }
    // Read after the loop, so the vertex count is that of the last merge.
    const auto& mesh = *ground.getComponent<engine::MeshFilter>()->sharedMesh();
    state.counters["pieces"] = double(pieces.size());
    state.counters["vertices"] = double(mesh.vertexCount());
}
BENCHMARK(BM_GroundMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
