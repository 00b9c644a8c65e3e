// Animation: a frame of 500 animators, each cross-fading between two states whose clips drive
// three curves (a position, an angle and a component's field), and the allocations it makes.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace {

// The curve path "Body/Glow.intensity" reaches this field by name, so the registered type name and
// the name given in visitFields must both match the clip's text.
struct Glow : engine::Component {
    float intensity = 0;
    void visitFields(engine::FieldVisitor& v) override { engine::visit(v, "intensity", intensity); }
};

// Each curve rises from 0 to its peak at 0.3, holds it until 0.7 and is back at 0 at 1, so a
// looping pass ends on the value it starts with. The arguments are the three peaks.
std::string clip(float height, float turn, float glow) {
    const auto keys = [](float peak) {
        const std::string p = std::to_string(peak);
        return R"([{"time": 0, "value": 0, "outTangent": 1}, {"time": 0.3, "value": )" + p +
               R"(}, {"time": 0.7, "value": )" + p +
               R"(, "inTangent": -1}, {"time": 1, "value": 0}])";
    };
    return R"({"length": 1, "curves": [
      {"path": "Body/transform.localPosition.y", "keys": )" +
           keys(height) + R"(},
      {"path": "Body/transform.localEulerAngles.y", "keys": )" +
           keys(turn) + R"(},
      {"path": "Body/Glow.intensity", "keys": )" +
           keys(glow) + "}]}";
}

// Each state fades to the other shortly after it starts, and the fade takes most of a pass.
constexpr const char* kController = R"({
  "states": [{"name": "A", "clip": "a.json", "loop": true}, {"name": "B", "clip": "b.json", "loop": true}],
  "transitions": [{"from": "A", "to": "B", "exitTime": 0.1, "duration": 0.8},
                  {"from": "B", "to": "A", "exitTime": 0.9, "duration": 0.8}]})";

// The folder name is fixed, so a later run overwrites the same files. Each stream is a temporary
// that closes at the end of its statement, which leaves the file complete before it is loaded.
std::filesystem::path writeAssets() {
    const auto dir = std::filesystem::temp_directory_path() / "deflect-bench-animation";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.json") << clip(1, 30, 2);
    std::ofstream(dir / "b.json") << clip(0.5f, -45, 4);
    std::ofstream(dir / "c.json") << kController;
    return dir;
}

void BM_Animators500(benchmark::State& state) {
    engine::componentTypes().add<Glow>("Glow");
    // The assets and the animation system are declared before the scene, so they are destroyed
    // after it.
    engine::Assets assets(writeAssets());
    engine::AnimationSystem animation;
    engine::Scene scene(&assets);
    // At 1/60 a frame, a step of 1000 takes about 60,000 frames to come due.
    scene.time().fixedDeltaTime = 1000;  // frame steps only
    animation.attach(scene);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& root = scene.createObject("Walker");
        engine::GameObject& body = scene.createObject("Body", &root);
        body.addComponent<Glow>();
        auto& a = root.addComponent<engine::Animator>();
        std::string error;
        a.controller.resolve(assets, "c.json", error);
        // Odd animators start in A and even ones in B, each at one of 50 offsets: number 51 starts
        // in A at 0.02.
        a.play(i % 2 ? "A" : "B", float(i % 50) / 50.0f);  // spread over the passes
        animators.push_back(&a);
    }
    // These 120 frames cover two seconds, two passes of the one-second clips, and run before
    // counting begins, so allocations made on first use stay out of allocs_per_frame.
    for (int i = 0; i < 120; ++i) scene.frame(1.0f / 60.0f);  // bound, and fading

    size_t fading = 0;
    runCountingAllocations(state, "allocs_per_frame", [&] { scene.frame(1.0f / 60.0f); });
    // A single sample taken after the last measured frame, not an average: 450 animators in
    // transition out of 500 give 0.9. It shows how much of the load was really blending two
    // states.
    for (const engine::Animator* a : animators) fading += a->isInTransition();
    state.counters["fading"] = double(fading) / double(animators.size());
    std::filesystem::remove_all(assets.root());
}
BENCHMARK(BM_Animators500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
