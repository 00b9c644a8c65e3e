// Fast bodies never pass through what they meet, whatever their speed and direction, alone or
// many at once among many obstacles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::Vec3;

enum class Target { Wall, Shield, ShieldComingAt };

struct Flight {
    float speed;
    Vec3 direction;
    Target target;
};

class FlightTest : public PhysicsTest, public ::testing::WithParamInterface<Flight> {};

// A wall thinner than the bullet at x = 5, standing, or a kinematic body (as a shield is),
// standing or walking into the bullet. The bullet starts at x = 0.4: at most speeds its
// steps land on both sides of the wall.
TEST_P(FlightTest, NeverEndsAStepBeyondTheWall) {
    const Flight f = GetParam();
    constexpr float kWallX = 5.0f;
    engine::GameObject& wall = box("wall", {kWallX, 0, 0}, {0.1f, 20, 40});
    Rigidbody* shield = nullptr;
    if (f.target != Target::Wall) {
        shield = &wall.addComponent<Rigidbody>();
        shield->isKinematic = true;
    }
    Recorder& onWall = wall.addComponent<Recorder>();
    engine::GameObject& b = bullet("bullet", {0.4f, 0, 0}, glm::normalize(f.direction) * f.speed);
    for (int i = 0; i < 150; ++i) {  // long enough for the slowest to get there
        if (f.target == Target::ShieldComingAt && wall.transform().position().x > 2.0f)
            shield->movePosition(wall.transform().position() - Vec3(6.0f * kStep, 0, 0));
        scene.frame(kStep);
        ASSERT_LT(b.transform().position().x, wall.transform().position().x) << "frame " << i;
    }
    EXPECT_FALSE(onWall.contacts.empty());
}

std::vector<Flight> flights() {
    const float speeds[] = {9, 25, 60, 150, 400};
    const Vec3 directions[] = {
        {1, 0, 0}, {1, 0, 0.5f}, {1, 0, -1.2f}, {1, 0.6f, 0.3f}, {1, 0, 2.5f}};
    std::vector<Flight> out;
    for (Target t : {Target::Wall, Target::Shield, Target::ShieldComingAt})
        for (float s : speeds)
            for (Vec3 d : directions) out.push_back({s, d, t});
    return out;
}
INSTANTIATE_TEST_SUITE_P(SpeedsAnglesAndTargets, FlightTest, ::testing::ValuesIn(flights()));

// Two enclosures side by side in one world, and bullets fired all at once from the middle of
// each in every direction at three speeds: a ring of short thin panels, each one tilted, and a
// square room of four long walls, all too tall to fly over. No bullet ever leaves its
// enclosure.
TEST_F(PhysicsTest, ManyBulletsAtOnceAmongManyObstaclesAllStayInside) {
    constexpr int kBulletLayer = 9;
    engine::layers().names[kBulletLayer] = "Bullet";
    engine::layers().setCollides(kBulletLayer, kBulletLayer, false);
    constexpr float kRing = 4.0f;
    constexpr int kPanels = 24;
    for (int i = 0; i < kPanels; ++i) {
        const float a = float(i) * 6.2831853f / kPanels;
        engine::GameObject& panel =
            box("panel", {kRing * std::cos(a), 0, kRing * std::sin(a)}, {0.1f, 40, 1.3f});
        panel.transform().setRotation(glm::angleAxis(-a, Vec3(0, 1, 0)));
    }
    const Vec3 room(30, 0, 0);
    constexpr float kHalf = 6.0f;
    box("north", room + Vec3(0, 0, kHalf), {2 * kHalf + 0.2f, 40, 0.1f});
    box("south", room + Vec3(0, 0, -kHalf), {2 * kHalf + 0.2f, 40, 0.1f});
    box("east", room + Vec3(kHalf, 0, 0), {0.1f, 40, 2 * kHalf + 0.2f});
    box("west", room + Vec3(-kHalf, 0, 0), {0.1f, 40, 2 * kHalf + 0.2f});

    struct Shot {
        engine::GameObject* bullet;
        Vec3 from;
    };
    std::vector<Shot> shots;
    for (const Vec3 middle : {Vec3(0.0f), room}) {
        for (float speed : {30.0f, 90.0f, 250.0f}) {
            for (int i = 0; i < 72; ++i) {
                const float a = (float(i) + 0.3f) * 6.2831853f / 72;
                const Vec3 d(std::cos(a), 0.02f * float(i % 5 - 2), std::sin(a));
                engine::GameObject& b =
                    bullet("bullet", middle + d * 0.5f, glm::normalize(d) * speed);
                b.setLayer(kBulletLayer);
                shots.push_back({&b, middle});
            }
        }
    }
    for (int frame = 0; frame < 90; ++frame) {
        scene.frame(kStep);
        for (const Shot& s : shots) {
            const Vec3 p = s.bullet->transform().position() - s.from;
            if (s.from == room) {
                ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), kHalf) << "frame " << frame;
            } else {
                // The panels' ends lie a little further out than their middles.
                ASSERT_LT(glm::length(Vec3(p.x, 0, p.z)), kRing + 0.2f) << "frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace physics_test
