// One physics step of an arena with 40 walking capsules and 300 small swept bullets, through
// our layer and through bare Bullet with the same shapes and settings.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include "bench/allocations.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWalkers = 40;
constexpr int kBullets = 300;
constexpr int kBulletLayer = 8;
constexpr float kHalfArena = 20;

struct Wall {
    float x, z, sx, sz;
};
const Wall kWalls[] = {{0, kHalfArena, 2 * kHalfArena, 0.5f},
                       {0, -kHalfArena, 2 * kHalfArena, 0.5f},
                       {kHalfArena, 0, 0.5f, 2 * kHalfArena},
                       {-kHalfArena, 0, 0.5f, 2 * kHalfArena}};

// Five rows of eight, 4 apart: walker 39 starts at x = 14, z = 8. At y = 1 a capsule 2 high just
// touches the ground, whose top is at 0.
engine::Vec3 walkerStart(int i) {
    return {float(i % 8) * 4 - 14, 1, float(i / 8) * 4 - 8};
}
// The speed stays 3 while the heading turns 0.01 rad a step. It depends only on the walker and the
// step number, so both arenas drive their walkers alike.
engine::Vec3 walkerVelocity(int i, int step) {
    const float a = float(i) * 0.7f + float(step) * 0.01f;
    return {3 * std::cos(a), 0, 3 * std::sin(a)};
}
// Fifteen rows of twenty: bullet 299 starts at x = 17.2, z = 15.2, still inside the walls.
engine::Vec3 bulletStart(int i) {
    return {float(i % 20) * 1.8f - 17, 0.8f, float(i / 20) * 2.3f - 17};
}
// At speed 40 a bullet covers about 0.67 in one step, more than the 0.5 thickness of a wall, so an
// unswept one could pass through.
engine::Vec3 bulletVelocity(int i) {
    const float a = float(i) * 2.39996f;
    return {40 * std::cos(a), 0, 40 * std::sin(a)};
}

// The layer table is global and both arenas call this, so it starts from a fresh table and gives
// the same result however often it runs.
void setUpLayers() {
    engine::layers() = engine::LayerTable();
    engine::layers().names[kBulletLayer] = "Bullet";
    engine::layers().setCollides(kBulletLayer, kBulletLayer, false);
}

struct OurArena {
    // Members are destroyed in reverse order, so the scene and its colliders go while the physics
    // world still exists.
    engine::PhysicsWorld world;
    engine::Scene scene;
    std::vector<engine::Rigidbody*> walkers;
    int step = 0;

    OurArena() {
        setUpLayers();
        world.attach(scene);
        engine::GameObject& ground = scene.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {2 * kHalfArena, 1, 2 * kHalfArena};
        for (const Wall& w : kWalls) {
            engine::GameObject& o = scene.createObject("wall");
            o.transform().setPosition({w.x, 1.5f, w.z});
            auto& box = o.addComponent<engine::BoxCollider>();
            box.size = {w.sx, 3, w.sz};
            box.bounciness = 1;
        }
        for (int i = 0; i < kWalkers; ++i) {
            engine::GameObject& o = scene.createObject("walker");
            o.transform().setPosition(walkerStart(i));
            auto& capsule = o.addComponent<engine::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 2;
            capsule.bounciness = 1;
            auto& body = o.addComponent<engine::Rigidbody>();
            // Keeps the capsules from tipping over; the bare arena does the same with an angular
            // factor of 0.
            body.maxAngularVelocity = 0;
            walkers.push_back(&body);
        }
        for (int i = 0; i < kBullets; ++i) {
            engine::GameObject& o = scene.createObject("bullet");
            o.setLayer(kBulletLayer);
            o.transform().setPosition(bulletStart(i));
            auto& sphere = o.addComponent<engine::SphereCollider>();
            sphere.radius = 0.1f;
            sphere.bounciness = 1;
            auto& body = o.addComponent<engine::Rigidbody>();
            body.useGravity = false;
            body.continuousCollision = true;
            body.angularDrag = 0;
            body.setVelocity(bulletVelocity(i));
        }
    }
    void stepOnce() {
        for (int i = 0; i < kWalkers; ++i) walkers[size_t(i)]->setVelocity(walkerVelocity(i, step));
        // The physics step is called directly instead of through scene.frame, so the rest of a
        // frame stays out of the figure.
        world.physicsStep(scene, kStep);
        ++step;
    }
};

// The same world written directly against Bullet.
struct BareArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Bullet's world keeps pointers to the four members above, so they must be declared before it
    // and outlive it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> walkers;
    int step = 0;

    btRigidBody& add(btCollisionShape* shape, float mass, btVector3 at, int layer) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats mass 0 as a static body, which needs no inertia; the ground and walls come
        // this way.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.6f;
        info.m_restitution = 1;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies.back();
        // The group is the layer's bit, 256 for layer 8, and the mask comes from the layer table,
        // so setUpLayers must have run.
        world.addRigidBody(&b, 1 << layer, int(engine::layers().collisionMasks[size_t(layer)]));
        return b;
    }

    BareArena() {
        setUpLayers();
        world.setGravity(btVector3(0, -9.81f, 0));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(kHalfArena, 0.5f, kHalfArena)));
        add(shapes.back().get(), 0, btVector3(0, -0.5f, 0), 0);
        for (const Wall& w : kWalls) {
            // btBoxShape takes half extents, hence the halved sizes; 1.5 is half the wall height
            // of 3.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(w.sx / 2, 1.5f, w.sz / 2)));
            add(shapes.back().get(), 0, btVector3(w.x, 1.5f, w.z), 0);
        }
        // Bullet's capsule height excludes the caps: 1.2 plus two radii of 0.4 makes the same
        // height of 2 as in OurArena.
        shapes.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.2f));
        btCollisionShape* capsule = shapes.back().get();
        for (int i = 0; i < kWalkers; ++i) {
            const engine::Vec3 p = walkerStart(i);
            btRigidBody& b = add(capsule, 1, btVector3(p.x, p.y, p.z), 0);
            b.setAngularFactor(0);
            b.setDamping(0, 0.05f);
            walkers.push_back(&b);
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.1f));
        btCollisionShape* sphere = shapes.back().get();
        for (int i = 0; i < kBullets; ++i) {
            const engine::Vec3 p = bulletStart(i), v = bulletVelocity(i);
            btRigidBody& b = add(sphere, 1, btVector3(p.x, p.y, p.z), kBulletLayer);
            // Adding a body gives it the world's gravity, so this has to follow add. The flag then
            // stops the world from setting it again.
            b.setGravity(btVector3(0, 0, 0));
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // Sweeping starts once a step's motion exceeds 0.1, which a bullet at full speed
            // passes easily. The swept sphere is slightly smaller than the shape.
            b.setCcdMotionThreshold(0.1f);
            b.setCcdSweptSphereRadius(0.09f);
            b.setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
    }
    // The bodies are declared after the world and so are freed before it; they are taken out first
    // so that it holds no dangling pointers.
    ~BareArena() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void stepOnce() {
        for (int i = 0; i < kWalkers; ++i) {
            const engine::Vec3 v = walkerVelocity(i, step);
            walkers[size_t(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            // Setting a velocity doesn't wake a sleeping body in Bullet, so the walkers are
            // activated explicitly.
            walkers[size_t(i)]->activate(true);
        }
        // With 0 substeps Bullet advances by exactly the time given, one step per call, without
        // accumulating or interpolating.
        world.stepSimulation(kStep, 0, kStep);
        ++step;
    }
};

template <class Arena>
double secondsPerStep(Arena& arena, int steps) {
    // These steps run untimed on every call, so each call moves the arena on by 60 steps more than
    // it measures.
    for (int i = 0; i < 60; ++i) arena.stepOnce();  // settle
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) arena.stepOnce();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

template <class Arena>
void BM_Step(benchmark::State& state) {
    Arena arena;
    for (int i = 0; i < 60; ++i) arena.stepOnce();
    runCountingAllocations(state, "allocs_per_step", [&] { arena.stepOnce(); });
}
BENCHMARK(BM_Step<OurArena>)->Name("BM_OurStep")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step<BareArena>)->Name("BM_BareBulletStep")->Unit(benchmark::kMicrosecond);

// Both in one run, interleaved in blocks so machine noise hits them alike.
void BM_Ratio(benchmark::State& state) {
    OurArena ours;
    BareArena bare;
    double ourTime = 0, bareTime = 0;
    for (auto _ : state) {
        ourTime += secondsPerStep(ours, 200);
        bareTime += secondsPerStep(bare, 200);
    }
    state.counters["ours_us"] = ourTime / double(state.iterations()) * 1e6;
    state.counters["bare_us"] = bareTime / double(state.iterations()) * 1e6;
    // A ratio of summed times, so slower iterations weigh more than in a mean of ratios.
    state.counters["ratio"] = ourTime / bareTime;
    std::printf("physics step: ours %.1f us, bare Bullet %.1f us, ratio %.3f (goal <= 1.3)\n",
                ourTime / double(state.iterations()) * 1e6,
                bareTime / double(state.iterations()) * 1e6, ourTime / bareTime);
}
// The benchmark's own time covers both arenas and their untimed steps, 520 per iteration; the
// counters hold the per-step figures.
BENCHMARK(BM_Ratio)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
