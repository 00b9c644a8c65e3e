// Engine core: dispatching a frame, instantiating a template, and allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "tests/support/alloc_counter.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    float speed = 1;
    engine::Ref<engine::GameObject> target;
    // These names are the keys that writeTemplate puts in its JSON. The angle isn't visited, so it
    // is run-time state that starts at 0.
    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "speed", speed);
        engine::visit(v, "target", target);
    }
    void update() override { angle += speed * time().deltaTime; }
};

// The inverted rate gives the measured time divided by iterations times 10,000, so a frame of 70
// us would show as 7n.
void BM_FrameDispatch10k(benchmark::State& state) {
    engine::Scene scene;
    scene.time().fixedDeltaTime = 1000;  // frame updates only
    for (int i = 0; i < 10000; ++i) scene.createObject("o").addComponent<Spinner>();
    // One frame runs before the counting, which keeps first-frame work out of allocs_per_frame.
    scene.frame(1.0f / 60.0f);
    runCountingAllocations(state, "allocs_per_frame", [&] { scene.frame(1.0f / 60.0f); });
    // Seconds per component, shown with an SI prefix (e.g. 7n = 7 ns).
    state.counters["per_component"] = benchmark::Counter(
        10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

// A template of 50 objects, each with a component pointing at its neighbour.
std::filesystem::path writeTemplate() {
    const auto dir = std::filesystem::temp_directory_path() / "deflect-bench-core";
    std::filesystem::create_directories(dir);
    std::string children;
    for (int i = 1; i < 50; ++i) {
        if (!children.empty()) children += ",";
        // The targets form a ring over the 49 children: part 2 points at p1, and part 1 at p49, an
        // id that only appears later in the file.
        children +=
            R"({"name": "Part)" + std::to_string(i) + R"(", "id": "p)" + std::to_string(i) +
            R"(", "position": [1, 0, 0], "components": [{"type": "Spinner", "speed": 2, "target": "@p)" +
            std::to_string(i == 1 ? 49 : i - 1) + R"("}]})";
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the caller loads it.
    std::ofstream(dir / "fifty.json")
        << R"({"name": "Fifty", "components": [{"type": "Spinner"}], "children": [)" << children
        << "]}";
    return dir;
}

void BM_Instantiate50(benchmark::State& state) {
    // The template names its component by this string, so the type is registered before the
    // loading and instantiating.
    engine::componentTypes().add<Spinner>("Spinner");
    engine::Assets assets(writeTemplate());
    auto t = assets.load<engine::Template>("fifty.json");
    engine::Scene scene(&assets);
    for (auto _ : state) {
        engine::GameObject& copy = engine::instantiate(*t, scene);
        state.PauseTiming();
        // Each copy is destroyed off the clock, so the scene stays the same size for every
        // instantiation.
        scene.destroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
