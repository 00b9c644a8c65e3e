/*
 * Flies a simulated trail along given steps and checks which of its points remain as samples.
 * flyTrail builds the scene, moves the runner once a frame and returns the samples from tail to
 * head; the tests then compare positions, ages or counts. A point may go when the straight line
 * between its neighbours already gives its position, width and colour, so bends in path, speed or
 * gradient must stay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/trail_samples.h"

namespace engine {
namespace {

// A trail flown through `steps` (one move a frame from the origin), long-lived enough to keep
// every point; returns the samples it is drawn through.
std::vector<TrailSample> flyTrail(const std::vector<Vec3>& steps, const Gradient& gradient = {}) {
    Scene scene;
    GameObject& runner = scene.createObject("Runner");
    auto& trail = runner.addComponent<TrailRenderer>();
    trail.time = 100;
    // The shortest step flown here is 0.1, well above this distance, so each move can add a point.
    trail.minVertexDistance = 0.01f;
    trail.startWidth = 0.2f;
    trail.colorGradient = gradient;
    // One frame before the first move lets the trail start at the origin, where the expected
    // tables begin.
    scene.frame(0.02f);
    for (const Vec3& step : steps) {
        runner.transform().translate(step);
        scene.frame(0.02f);
    }
    TrailSamples samples;
    const size_t n = trailSamples(trail, samples);
    EXPECT_EQ(samples[0].position, trail.point(0).position);  // the tail stays
    EXPECT_EQ(samples[n - 1].position, trail.head());         // and so does the head
    return {samples.begin(), samples.begin() + n};
}

std::vector<Vec3> repeated(Vec3 step, int times) {
    return std::vector<Vec3>(size_t(times), step);
}

std::vector<Vec3> joined(std::vector<Vec3> a, const std::vector<Vec3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TrailSamples, KeepOnlyThePointsThatShapeTheRibbon) {
    struct Case {
        const char* name;
        std::vector<Vec3> steps;
        std::vector<Vec3> kept;  // the samples' positions, tail to head
    };
    // In the last case five steps of 0.2 reach z = 1 and five of 0.6 reach 4: the path is
    // straight, but the age per unit of distance changes at 1, so that point stays.
    const Case cases[] = {
        {"straight at a steady speed", repeated(Vec3(0, 0, 0.5f), 10), {Vec3(0), Vec3(0, 0, 5)}},
        {"turned by a shield",
         joined(repeated(Vec3(0, 0, 0.5f), 4), repeated(Vec3(0.5f, 0, 0), 4)),
         {Vec3(0), Vec3(0, 0, 2), Vec3(2, 0, 2)}},
        {"speeding up along a line (the width follows the age)",
         joined(repeated(Vec3(0, 0, 0.2f), 5), repeated(Vec3(0, 0, 0.6f), 5)),
         {Vec3(0), Vec3(0, 0, 1), Vec3(0, 0, 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TrailSample> samples = flyTrail(c.steps);
        ASSERT_EQ(samples.size(), c.kept.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i].position.x, c.kept[i].x, 1e-4f);
            EXPECT_NEAR(samples[i].position.z, c.kept[i].z, 1e-4f);
        }
    }
}

TEST(TrailSamples, KeepThePointsWhereTheGradientBends) {
    Gradient gradient;
    const GradientColorKey colors[] = {
        {Color(1, 1, 1, 1), 0.0f}, {Color(1, 0, 0, 1), 0.0025f}, {Color(1, 1, 1, 1), 0.005f}};
    gradient.setColorKeys(colors);
    // 20 frames of 0.02 s over a lifetime of 100 s: the ages span t = 0 to 0.004, across the
    // red key.
    const std::vector<TrailSample> samples = flyTrail(repeated(Vec3(0, 0, 0.5f), 20), gradient);
    // A steady straight flight needs two samples without a gradient, so more must come from the
    // colour keys; red at 0.0025 is an age of 0.25 s.
    EXPECT_GT(samples.size(), 2u);
    for (size_t i = 1; i < samples.size(); ++i) EXPECT_LT(samples[i].age, samples[i - 1].age);
}

TEST(TrailSamples, SplitALongStraightTrailIntoSpansOfBoundedLength) {
    const std::vector<TrailSample> samples =
        flyTrail(repeated(Vec3(0, 0, 0.1f), int(TrailRenderer::kMaxPoints) + 20));
    EXPECT_GT(samples.size(), 2u);
    // Two ends plus at most one extra sample for every 24 points held.
    EXPECT_LE(samples.size(), 2 + TrailRenderer::kMaxPoints / 24);
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].position.x, 0.0f, 1e-5f);
        EXPECT_GT(samples[i].position.z, samples[i - 1].position.z);
    }
}

}  // namespace
}  // namespace engine
