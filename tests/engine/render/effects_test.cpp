/*
 * Runs trails and particle systems through real Scene frames of a fixed length and checks their
 * counts, colours and lifetimes without any renderer. The tests set a component's public fields in
 * a new scene, then let scene.frame() move time on, so the number of frames times kFrame gives the
 * age that an expectation rests on. Where frames run, the settings come before the first one.
 * Tests that need a burst at time zero call stop(true) and then play() once the burst is set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Seconds per frame. The loops below count frames to reach a given age, so another value would
// shift the lifetime checks.
constexpr float kFrame = 0.02f;

TEST(TrailRenderer, DropsPointsAsItMovesForgetsOldOnesAndClears) {
    Scene scene;
    auto& trail = scene.createObject("Bullet").addComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    // Steps of 1 unit exceed minVertexDistance, so each frame leaves a point. After the fourth
    // frame the first point is 3 * 0.02 = 0.06 s old, still within the trail's 0.1 s.
    for (int i = 0; i < 4; ++i) {
        trail.transform().setPosition(Vec3(0, 0, float(i)));
        scene.frame(kFrame);
    }
    EXPECT_EQ(trail.pointCount(), 4u);
    trail.transform().setPosition(Vec3(0, 0, 3.2f));  // closer than minVertexDistance
    scene.frame(kFrame);
    // Moving 0.2 units adds no point, yet the head still follows the object.
    EXPECT_EQ(trail.pointCount(), 4u);
    EXPECT_EQ(trail.head(), Vec3(0, 0, 3.2f));
    for (int i = 0; i < 10; ++i) scene.frame(kFrame);  // standing still: every point fades
    EXPECT_EQ(trail.pointCount(), 0u);

    trail.transform().setPosition(Vec3(50, 0, 0));
    scene.frame(kFrame);
    trail.clear();
    trail.transform().setPosition(Vec3(0, 0, 0));
    scene.frame(kFrame);
    ASSERT_EQ(trail.pointCount(), 1u);  // no streak from (50, 0, 0)
    EXPECT_EQ(trail.point(0).position, Vec3(0.0f));
}

TEST(TrailRenderer, StartColorReplacesTheHeadOfTheGradient) {
    Scene scene;
    auto& trail = scene.createObject("Trail").addComponent<TrailRenderer>();
    const GradientColorKey colors[] = {{Color(1, 1, 1, 1), 0}, {Color(0, 0, 1, 1), 1}};
    const GradientAlphaKey alphas[] = {{1, 0}, {0, 1}};
    trail.colorGradient.setKeys(colors, alphas);
    // Only the start changes: at 1.0 the gradient still gives blue from its colour keys and alpha
    // 0 from its alpha keys.
    trail.setStartColor(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(trail.startColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(trail.colorGradient.evaluate(1.0f), Color(0, 0, 1, 0));
}

TEST(TrailRenderer, AutodestructRemovesItsObjectOnceFaded) {
    Scene scene;
    GameObject& object = scene.createObject("Trail");
    auto& trail = object.addComponent<TrailRenderer>();
    trail.time = 0.05f;
    trail.autodestruct = true;
    scene.frame(kFrame);
    EXPECT_EQ(scene.objectCount(), 1u);
    // Six frames make 0.12 s, past the 0.05 s fade. The whole object goes, so the references
    // object and trail must not be used after this loop.
    for (int i = 0; i < 5; ++i) scene.frame(kFrame);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(ParticleSystem, BurstsWithinMaxParticlesFallAndDie) {
    Scene scene;
    auto& ps = scene.createObject("Sparks").addComponent<ParticleSystem>();
    ps.maxParticles = 25;
    ps.startLifetime = 0.5f;
    ps.duration = 1.0f;
    ps.gravityModifier = 1.0f;
    ps.startSpeed = 0;
    ps.bursts = {{0.0f, 40}};
    // Restarts the system so that the burst at time 0 still lies ahead when the next frame runs.
    ps.stop(true);
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    scene.frame(kFrame);
    EXPECT_EQ(ps.particleCount(), 25u);
    scene.frame(kFrame);
    EXPECT_LT(ps.particles()[0].velocity.y, 0.0f);
    // 60 more frames are 1.2 s, longer than both the 0.5 s lifetime and the 1 s duration, so the
    // system ends by itself.
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesTheLiving) {
    Scene scene;
    auto& ps = scene.createObject("Smoke").addComponent<ParticleSystem>();
    ps.looping = true;
    ps.rateOverTime = 100;
    ps.startLifetime = 10;
    // 10 frames * 0.02 s * 100 per second gives 20 particles, with 1 allowed for rounding. The 10
    // s lifetime keeps them all alive for the checks after stop().
    for (int i = 0; i < 10; ++i) scene.frame(kFrame);
    const size_t alive = ps.particleCount();
    EXPECT_NEAR(double(alive), 20.0, 1.0);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    scene.frame(kFrame);
    EXPECT_EQ(ps.particleCount(), alive);
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

// The velocities of a fresh scene's first unseeded burst.
std::vector<Vec3> firstBurst() {
    Scene scene;
    auto& ps = scene.createObject("Sparks").addComponent<ParticleSystem>();
    ps.startSpeed = 5;
    ps.bursts = {{0.0f, 8}};
    ps.stop(true);
    ps.play();
    scene.frame(kFrame);
    std::vector<Vec3> velocities;
    for (const Particle& p : ps.particles()) velocities.push_back(p.velocity);
    return velocities;
}

TEST(ParticleSystem, UnseededSystemsPlayTheSameWhateverOtherScenesMade) {
    const std::vector<Vec3> alone = firstBurst();
    ASSERT_EQ(alone.size(), 8u);
    Scene busy;  // alive at the same time, with systems of its own
    for (int i = 0; i < 3; ++i) busy.createObject("Smoke").addComponent<ParticleSystem>();
    // Compared exactly: systems created in another living scene must not shift the random sequence
    // of a new one.
    EXPECT_EQ(firstBurst(), alone);
}

}  // namespace
}  // namespace engine
