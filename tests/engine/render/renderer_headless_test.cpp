/*
 * Runs the Renderer without a display and checks what it would draw through its statistics and
 * draw list. The fixture registers the renderer as a system of the scene, so each scene.frame()
 * rebuilds the list from the live objects, and the tests read stats() and drawList() afterwards.
 * Covered are batching, visibility, sorting, trails and particles, heap use and the refusal to
 * save a picture.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "render_scene.h"
#include "tests/support/alloc_counter.h"

namespace engine {
namespace {

using testing_render::addCamera;
using testing_render::addCube;

class HeadlessRenderer : public ::testing::Test {
protected:
    // The body runs after both members are built, so the scene is handed a finished renderer. The
    // camera stands at the origin and looks along z.
    HeadlessRenderer() {
        scene.addSystem(renderer);
        addCamera(scene);
    }
    Scene scene;
    Renderer renderer;  // no display: prepares and counts only
};

TEST_F(HeadlessRenderer, BatchesRenderersSharingMaterialAndMesh) {
    auto red = std::make_shared<Material>(ShaderKind::Lit, "Red");
    auto blue = std::make_shared<Material>(ShaderKind::Lit, "Blue");
    // Odd cubes are red and even ones blue, 15 of each. The colours alternate so that batching
    // cannot rely on the order of creation.
    for (int i = 0; i < 30; ++i) addCube(scene, Vec3(float(i), 0, 10), i % 2 ? red : blue);
    GameObject& ball = scene.createObject("Ball");
    ball.addComponent<MeshFilter>().primitive = PrimitiveType::Sphere;
    ball.addComponent<MeshRenderer>().setSharedMaterial(red);
    scene.frame(0.02f);
    EXPECT_FALSE(renderer.hasGpu());
    EXPECT_EQ(renderer.stats().drawCalls, 3);  // red boxes, blue boxes, the red sphere
    // Each object keeps an instance of its own, 30 cubes and the ball, although only three calls
    // are made.
    EXPECT_EQ(renderer.drawList().instances().size(), 31u);
    // A box has 24 vertices, and vertices count once per instance drawn.
    EXPECT_EQ(renderer.stats().vertices,
              30 * 24 + primitiveMesh(PrimitiveType::Sphere)->vertexCount());
}

TEST_F(HeadlessRenderer, LeavesOutInactiveDisabledAndMateriallessRenderers) {
    auto red = std::make_shared<Material>();
    addCube(scene, Vec3(0, 0, 10), red).gameObject().setActive(false);
    addCube(scene, Vec3(0, 0, 10), red).setEnabled(false);
    addCube(scene, Vec3(0, 0, 10), nullptr);
    scene.frame(0.02f);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    // With the cubes still hidden, a sky material and a camera that clears to the skybox add
    // exactly one call.
    renderer.settings().skybox = std::make_shared<Material>(ShaderKind::Sky);
    Camera::main(scene)->clearFlags = CameraClear::Skybox;
    scene.frame(0.02f);
    EXPECT_EQ(renderer.stats().drawCalls, 1);  // the sky alone
}

// The frame draws what is live now, however it came and went.
TEST_F(HeadlessRenderer, DrawsWhatIsLiveThroughTogglesMovesAndDestruction) {
    auto red = std::make_shared<Material>();
    GameObject& group = scene.createObject("Group");
    GameObject& shelf = scene.createObject("Shelf");
    shelf.setActive(false);
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 6; ++i) {
        cubes.push_back(&addCube(scene, Vec3(float(i), 0, 10), red));
        cubes.back()->transform().setParent(&group.transform());
    }
    auto drawn = [&] {
        scene.frame(0.02f);
        return renderer.drawList().instances().size();
    };
    EXPECT_EQ(drawn(), 6u);
    // Four ways to vanish: a disabled renderer, a parent that is inactive, a destroy that waits
    // for the end of the frame, and an immediate one that removes only the component. Cubes 2, 4
    // and 5 are left for the next frame. The pointers cubes[2] and cubes[3] must not be used once
    // their targets are gone.
    cubes[0]->setEnabled(false);
    cubes[1]->transform().setParent(&shelf.transform());
    scene.destroy(cubes[2]->gameObject());
    scene.destroyImmediate(*cubes[3]);
    EXPECT_EQ(drawn(), 3u);  // the one destroyed at the frame's end is drawn once more
    EXPECT_EQ(drawn(), 2u);
    group.setActive(false);
    EXPECT_EQ(drawn(), 0u);
    group.setActive(true);
    cubes[0]->setEnabled(true);
    shelf.setActive(true);
    // Cubes 0 and 1 return to join 4 and 5; the two destroyed ones stay away.
    EXPECT_EQ(drawn(), 4u);
}

TEST_F(HeadlessRenderer, DrawsTrailsAndParticlesOfOneMaterialInOneCall) {
    auto glow = std::make_shared<Material>(ShaderKind::Additive, "Glow");
    for (int i = 0; i < 5; ++i) {
        auto& trail = scene.createObject("Trail").addComponent<TrailRenderer>();
        trail.setSharedMaterial(glow);
        auto& ps = scene.createObject("Sparks").addComponent<ParticleSystem>();
        ps.setSharedMaterial(glow);
        ps.bursts = {{0.0f, 10}};
        ps.stop(true);
        ps.play();
    }
    for (int frame = 0; frame < 3; ++frame) {
        // Moves every root object, the camera included, by 1 unit before the frame, so that each
        // trail gains a point per frame.
        for (size_t r = 0; r < scene.rootCount(); ++r)
            scene.root(r).transform().translate(Vec3(0, 0, 1));
        scene.frame(0.02f);
    }
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    // 5 trails of 3 points (2 vertices each) and 50 particles (4 each).
    EXPECT_EQ(renderer.stats().vertices, 5u * 3 * 2 + 50u * 4);
}

// A trail that grows to its full length and a burst that starts after the first frame fit in
// what the draw list kept from it: no frame takes from the heap.
TEST_F(HeadlessRenderer, GrowingTrailsAndNewBurstsMakeNoHeapAllocations) {
    auto glow = std::make_shared<Material>(ShaderKind::Additive, "Glow");
    GameObject& runner = scene.createObject("Runner");
    auto& trail = runner.addComponent<TrailRenderer>();
    trail.setSharedMaterial(glow);
    // Longer than the 150 frames * 0.02 s = 3 s of the test, so no point fades and only kMaxPoints
    // limits the trail.
    trail.time = 10;
    auto& ps = scene.createObject("Sparks").addComponent<ParticleSystem>();
    ps.setSharedMaterial(glow);
    // Holds the burst back, so that the frame before the measurement runs without particles.
    ps.playOnAwake = false;
    ps.startLifetime = 10;
    ps.bursts = {{0.0f, ps.maxParticles}};
    // This frame may allocate; counting starts only after it.
    scene.frame(0.02f);
    testing_support::AllocationScope scope;
    ps.play();
    for (int frame = 0; frame < 150; ++frame) {
        runner.transform().translate(Vec3(0, 0, 1));
        scene.frame(0.02f);
    }
    EXPECT_EQ(scope.count(), 0u);
    // The full ring of points, its head on the last one; every particle alive.
    EXPECT_EQ(trail.pointCount(), TrailRenderer::kMaxPoints);
    EXPECT_EQ(renderer.stats().vertices,
              TrailRenderer::kMaxPoints * 2 + size_t(ps.maxParticles) * 4);
}

TEST_F(HeadlessRenderer, SortsTransparentThingsByLayerOrderThenFarToNear) {
    auto glass = std::make_shared<Material>(ShaderKind::Transparent, "Glass");
    auto& near = addCube(scene, Vec3(0, 0, 5), glass);
    auto& far = addCube(scene, Vec3(0, 0, 50), glass);
    auto& front = addCube(scene, Vec3(0, 0, 80), glass);
    // The front cube is the farthest of the three, yet its higher sortingOrder must draw it last.
    // Among equal orders distance decides: 50 before 5.
    front.sortingOrder = 1;
    auto solid = std::make_shared<Material>(ShaderKind::Lit, "Solid");
    addCube(scene, Vec3(0, 0, 200), solid);
    scene.frame(0.02f);
    const auto& list = renderer.drawList();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].material, solid.get());  // opaque first
    // The three share material and mesh, so they form one batch whose instances keep the sorted
    // order.
    ASSERT_EQ(list.batches()[1].instanceCount, 3u);
    const auto& m = list.instances();
    const uint32_t first = list.batches()[1].firstInstance;
    // The fourth column of an instance matrix is its position in the world.
    EXPECT_EQ(Vec3(m[first][3]), far.transform().position());
    EXPECT_EQ(Vec3(m[first + 1][3]), near.transform().position());
    EXPECT_EQ(Vec3(m[first + 2][3]), front.transform().position());
}

TEST_F(HeadlessRenderer, ScreenshotsFailCleanlyWithoutAGpu) {
    scene.frame(0.02f);
    std::string error;
    EXPECT_FALSE(renderer.writeScreenshot(::testing::TempDir() + "shot.png", error));
    EXPECT_EQ(error, "no frame to save: rendering is headless");
}

}  // namespace
}  // namespace engine
