// A full frame of play, headless: the arena section with 40 enemies spawned to chase the knight
// (their registry's frame and physics-step work, gunners firing; a few fall to the bullets its
// shields turn back), 300 bullets in flight with trails, the physics step, the animators and
// the renderer's preparation of the frame. BM_PlayFrameBullets keeps 100 or 1,000 bullets in
// flight instead, to show how the frame grows with them.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocations.h"
#include "bench/game_bench_world.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/combat/bullet.h"
#include "game/combat/player.h"
#include "game/enemies/ai.h"
#include "game/level/ground_generator.h"
#include "game/level/ground_tile.h"
#include "toolkit/core/pools_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 40;
constexpr int kBullets = 300;

struct PlayWorld : game_bench::ArenaWorld {
    PlayWorld(bool withAmbiance, int bullets)
        : ArenaWorld(true, withAmbiance), renderer(nullptr), bulletsInFlight(bullets) {
        scene.addSystem(renderer);
        engine::GameObject& cam = scene.createObject("Camera");
        cam.transform().setPosition({9, 14, -4});
        cam.transform().setForward({0, -1, 1});
        cam.addComponent<engine::Camera>();
        core->Warmup(0);
        game::Section& section = *core->CurrentSection();
        game::GroundGenerator& ground = *section.Ground();
        // Enemies on every other tile until there are 40 of them: the section's own, then more
        // of the three kinds.
        const char* kinds[] = {"templates/enemy_gunner.json", "templates/enemy_brute.json",
                               "templates/enemy_patrol.json"};
        auto* manager = game::AIManager::Instance(scene);
        int k = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (const game::GroundTile& tile : ground.tiles) {
                if (manager->count() >= size_t(kEnemies)) break;
                if (tile.type != game::TileType::DEFAULT || (tile.x + tile.y + pass) % 2 ||
                    tile.y < 4)
                    continue;
                const auto prefab = assets.load<engine::Template>(kinds[k % 3]);
                game::AI* ai = toolkit::PoolsManager::InstantiatePrefab<game::AI>(
                    *prefab, &section.transform());
                ai->transform().setPosition(ground.transform().position() +
                                            ground.TilePosToLocal(tile.x, tile.y));
                ai->gameObject().setActive(true);
                ai->Setup(nullptr);
                ++k;
            }
        }
        player = dynamic_cast<game::Player*>(core->CurrentPlayer());
        manager->forEach([&](game::AI& ai) { ai.SetTarget(*player); });
        core->Go();
        player->SetDebugInvincible(true);  // the knight stands its ground through the benchmark
        bullet = assets.load<engine::Template>("templates/bullet.json");
        // Six seconds of play before measuring: every gunner has fired its first salvo (cooldowns
        // of 2.6 to 3.6 s), so the pools and the lists they fill have reached their size.
        for (int i = 0; i < 360; ++i) step();
    }

    // Keeps the bullets in flight: those that went back to their pool are fired again.
    void topUpBullets() {
        toolkit::Pool& pool = toolkit::PoolsManager::Instance(scene)->GetPoolFromPrefab(*bullet);
        int i = int(pool.usedObjets.size());
        for (; i < bulletsInFlight; ++i) {
            game::Bullet* b = toolkit::PoolsManager::InstantiatePrefab<game::Bullet>(
                *bullet, &core->CurrentSection()->transform());
            const float x = 2.0f + float(i % 7) * 2.0f;
            const float z = 8.0f + float((i * 7) % 30);
            b->transform().setPosition({x, 1.2f, z});
            b->SetEnemy();
            b->gameObject().setActive(true);
            const float angle = float(i) * 2.4f;
            b->ThrowAtSpeed(engine::Vec3(std::sin(angle), 0, std::cos(angle)) * 8.0f, nullptr);
        }
    }
    void step() {
        topUpBullets();
        scene.frame(kFrame);
    }

    engine::Renderer renderer;
    game::Player* player = nullptr;
    std::shared_ptr<const engine::Template> bullet;
    int bulletsInFlight = kBullets;
};

// The counters every case of a frame of play reports.
void reportFrame(benchmark::State& state, PlayWorld& world) {
    state.counters["enemies"] = double(game::AIManager::Instance(world.scene)->count());
    state.counters["prepare_ms"] = world.renderer.stats().prepareMilliseconds;
    state.counters["draw_calls"] = world.renderer.stats().drawCalls;
    // The frame's vertex count goes here once the renderer's statistics count them.
}

// Argument 1: with the ambiance's decoration and particles around the arena.
void BM_PlayFrame(benchmark::State& state) {
    PlayWorld world(state.range(0) != 0, kBullets);
    runCountingAllocations(state, "allocs_per_frame", [&] { world.step(); });
    reportFrame(state, world);
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument: the bullets in flight, without the ambiance.
void BM_PlayFrameBullets(benchmark::State& state) {
    PlayWorld world(false, int(state.range(0)));
    runCountingAllocations(state, "allocs_per_frame", [&] { world.step(); });
    reportFrame(state, world);
}
BENCHMARK(BM_PlayFrameBullets)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
