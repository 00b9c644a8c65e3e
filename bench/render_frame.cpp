// Rendering: one frame of a scene like a game section (150 tiles merged into one mesh, 40
// characters, 300 bullets with trails, 500 particles). Counts draw calls, the CPU time spent
// preparing them, the vertices drawn, and allocations of a steady frame. Draws offscreen when EGL
// surfaceless works, at a phone's two common sizes; the Headless variant measures the
// preparation alone.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/alloc_counter.h"

namespace {

using namespace engine;

// Flies in a circle so its trail keeps growing and fading.
struct Orbiter : Component {
    Vec3 centre{0.0f};
    float radius = 5;
    float phase = 0;
    void update() override {
        phase += 3.0f * time().deltaTime;
        transform().setPosition(centre +
                                Vec3(std::cos(phase) * radius, 1.0f, std::sin(phase) * radius));
    }
};

std::shared_ptr<Material> lit(Color c) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->setColor(c);
    return m;
}

void buildSection(Scene& scene, Renderer& renderer) {
    Camera& camera = scene.createObject("Camera").addComponent<Camera>();
    camera.transform().setPosition(Vec3(10, 25, -12));
    camera.transform().setRotation(fromEulerDegrees(Vec3(55, 0, 0)));
    renderer.settings().skybox = std::make_shared<Material>(ShaderKind::Sky);

    // Ground: 150 tiles merged into one mesh, as the ground builder does.
    const Mesh tile = makeBox(Vec3(2, 0.5f, 2));
    std::vector<MeshPiece> pieces;
    for (int i = 0; i < 150; ++i)
        pieces.push_back(
            {&tile, glm::translate(Mat4(1.0f), Vec3((i % 10) * 2, 0, (i / 10) * 2)), 0});
    GameObject& ground = scene.createObject("Ground");
    ground.addComponent<MeshFilter>().setSharedMesh(std::make_shared<Mesh>(combineMeshes(pieces)));
    ground.addComponent<MeshRenderer>().setSharedMaterial(lit(Color(0.8f, 0.7f, 0.5f, 1)));

    // Characters: a body in one of four hit-point colours and a shield.
    const std::shared_ptr<Material> bodies[] = {lit(Color(1, 0, 0, 1)), lit(Color(1, 0.5f, 0, 1)),
                                                lit(Color(1, 1, 0, 1)), lit(Color(0, 1, 0, 1))};
    auto shield = std::make_shared<Material>(ShaderKind::Transparent);
    shield->setColor(Color(0.5f, 0.8f, 1, 0.5f));
    for (int i = 0; i < 40; ++i) {
        GameObject& body = scene.createObject("Character");
        body.transform().setPosition(Vec3((i % 8) * 2.5f, 1, (i / 8) * 5.0f));
        body.addComponent<MeshFilter>().primitive = PrimitiveType::Capsule;
        body.addComponent<MeshRenderer>().setSharedMaterial(bodies[i % 4]);
        GameObject& s = scene.createObject("Shield", &body);
        s.transform().setLocalPosition(Vec3(0, 0, 0.8f));
        s.addComponent<MeshFilter>().primitive = PrimitiveType::Box;
        s.addComponent<MeshRenderer>().setSharedMaterial(shield);
    }

    // Bullets with trails.
    auto bulletMaterial = lit(Color(1, 0.2f, 0.2f, 1));
    auto trailMaterial = std::make_shared<Material>(ShaderKind::Additive);
    for (int i = 0; i < 300; ++i) {
        GameObject& b = scene.createObject("Bullet");
        b.transform().setLocalScale(Vec3(0.3f));
        b.addComponent<MeshFilter>().primitive = PrimitiveType::Icosphere;
        b.addComponent<MeshRenderer>().setSharedMaterial(bulletMaterial);
        auto& trail = b.addComponent<TrailRenderer>();
        trail.setSharedMaterial(trailMaterial);
        trail.time = 0.3f;
        trail.startWidth = 0.3f;
        trail.minVertexDistance = 0.2f;
        auto& o = b.addComponent<Orbiter>();
        o.centre = Vec3((i % 20) * 1.0f, 0, (i / 20) * 2.0f);
        o.radius = 1.0f + (i % 5);
        o.phase = float(i);
    }

    // 500 particles in 5 looping systems.
    auto sparks = std::make_shared<Material>(ShaderKind::Additive);
    for (int i = 0; i < 5; ++i) {
        GameObject& p = scene.createObject("Sparks");
        p.transform().setPosition(Vec3(i * 4.0f, 1, 10));
        auto& ps = p.addComponent<ParticleSystem>();
        ps.setSharedMaterial(sparks);
        ps.looping = true;
        ps.maxParticles = 100;
        ps.startLifetime = 1.0f;
        ps.rateOverTime = 200;
        ps.shapeAngle = 180;
        ps.gravityModifier = 0.5f;
    }
}

void runFrames(benchmark::State& state, Display* display) {
    Scene scene;
    scene.time().fixedDeltaTime = 1000;  // no physics here
    Renderer renderer(display);
    scene.addSystem(renderer);
    buildSection(scene, renderer);
    for (int i = 0; i < 120; ++i) scene.frame(1.0f / 60.0f);  // trails and particles fill up
    double prepare = 0, draw = 0;
    int maxDrawCalls = 0;
    runCountingAllocations(state, "allocs_per_frame", [&] {
        scene.frame(1.0f / 60.0f);
        if (display) display->present();
        prepare += renderer.stats().prepareMilliseconds;
        draw += renderer.stats().drawMilliseconds;
        maxDrawCalls = std::max(maxDrawCalls, renderer.stats().drawCalls);
    });
    state.counters["draw_calls"] = maxDrawCalls;
    state.counters["prepare_ms"] = prepare / double(state.iterations());
    state.counters["draw_ms"] = draw / double(state.iterations());
    state.counters["vertices"] = double(renderer.stats().vertices);
}

// Arguments: the frame's width and height. Wall time: the rasteriser's threads draw what the
// CPU time of this one does not show.
void BM_RenderSectionOffscreen(benchmark::State& state) {
    std::string error;
    auto display =
        openDisplay({VideoMode::Offscreen, int(state.range(0)), int(state.range(1))}, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    runFrames(state, display.get());
}
BENCHMARK(BM_RenderSectionOffscreen)
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderSectionHeadless(benchmark::State& state) {
    runFrames(state, nullptr);
}
BENCHMARK(BM_RenderSectionHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
