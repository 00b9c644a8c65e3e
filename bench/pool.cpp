// Object pools: a take plus a release of a warm pool, and the allocations they make (none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "tests/support/alloc_counter.h"
#include "toolkit/core/pooled_object.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/register_core_types.h"

namespace {

// Registered below as "BenchListener", so the JSON template can ask for it by that name.
struct Listener : engine::Component, toolkit::PooledObjectListener {
    int resets = 0;
    void OnRelease() override {}
    void OnReset() override { ++resets; }
};

// The constructor's order matters: type names are registered before the JSON that uses them is
// loaded, and the manager gets its container before the first static pool call, which is given no
// manager.
struct Fixture {
    engine::Scene scene;
    engine::Template bullet;
    toolkit::PoolsManager* manager = nullptr;
    engine::GameObject* world = nullptr;

    Fixture() {
        toolkit::registerToolkitCoreTypes();
        engine::componentTypes().add<Listener>("BenchListener");
        std::string error;
        auto json = engine::parseJson(R"({"name": "Bullet", "components": [
            {"type": "PooledObject"}, {"type": "BenchListener"}],
            "children": [{"name": "Trail"}, {"name": "Mesh"}]})",
                                      error);
        engine::loadTemplateInto(bullet, scene.assets(), "", *json, error);
        engine::GameObject& pools = scene.createObject("Pools");
        manager = &pools.addComponent<toolkit::PoolsManager>();
        manager->poolsContainer = &scene.createObject("Container", &pools);
        world = &scene.createObject("World");
        // Warm: a few copies exist and have made one round trip each.
        engine::GameObject* copies[8];
        for (auto& c : copies)
            c = toolkit::PoolsManager::InstantiatePrefab(bullet, &world->transform());
        // Released in a second loop, after eight takes in a row. Releasing inside the first loop
        // could hand the same copy back each time and leave the pool with fewer.
        for (auto* c : copies) toolkit::PoolsManager::ReleaseObject(*c);
    }
};

template <bool kActive>
void BM_PoolTakeRelease(benchmark::State& state) {
    Fixture f;
    size_t allocations = 0;
    float x = 0;
    for (auto _ : state) {
        // Opened before the take and read right after the release, so the untimed frame below adds
        // nothing to the count.
        testing_support::AllocationScope scope;
        // Runs 1, 2, ... 101, then 0, and repeats every 102 iterations. The first 0, and with it
        // the first extra frame of the active variant, comes on iteration 102.
        x = x > 100 ? 0 : x + 1;  // a new placement each time
        engine::GameObject* copy = toolkit::PoolsManager::InstantiatePrefab(
            f.bullet, &f.world->transform(), engine::Vec3(x, 2, 3), engine::Quat(0, 0, 0, 0),
            kActive);
        toolkit::PoolsManager::ReleaseObject(*copy);
        allocations += scope.count();
        if constexpr (kActive) {
            // Woken copies wait for their first frame: run one now and then, untimed.
            if (x == 0) {
                state.PauseTiming();
                f.scene.frame(1.0f / 60.0f);
                state.ResumeTiming();
            }
        }
    }
    // Divided as doubles so that a rare allocation still shows: 1 in 1000 iterations gives 0.001,
    // not 0.
    state.counters["allocs_per_take_release"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PoolTakeRelease<false>)->Name("BM_PoolTakeRelease/inactive");
BENCHMARK(BM_PoolTakeRelease<true>)->Name("BM_PoolTakeRelease/active");

}  // namespace

BENCHMARK_MAIN();
