// The bot's shield decision: a bullet that will reach the knight within the horizon is a
// threat, faced from where it comes; one flying away, passing wide or still far off is not.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/autoplay/threat.h"

namespace {

using engine::Vec3;
using game::BulletView;

const Vec3 kKnight{10.0f, 0.0f, 10.0f};
const game::ThreatLimits kLimits{1.0f, 1.0f};

TEST(Threat, ABulletFlyingAtTheKnightIsFacedWhereItComesFrom) {
    // 5.5 units east, flying west at 11 units a second: there in half a second.
    const std::vector<BulletView> bullets = {{kKnight + Vec3(5.5f, 1.5f, 0), {-11, 0, 0}}};
    const std::optional<game::Threat> threat = game::IncomingThreat(kKnight, bullets, kLimits);
    ASSERT_TRUE(threat);
    EXPECT_NEAR(threat->time, 0.5f, 1e-4f);
    EXPECT_NEAR(threat->from.x, 1.0f, 1e-5f);
    EXPECT_NEAR(threat->from.z, 0.0f, 1e-5f);
}

TEST(Threat, BulletsThatWillNotReachTheKnightAreNoThreat) {
    struct Case {
        const char* what;
        BulletView bullet;
    };
    const Case cases[] = {
        {"flying away", {kKnight + Vec3(2, 1.5f, 0), {11, 0, 0}}},
        {"flying away from close by", {kKnight + Vec3(0.5f, 1.5f, 0), {11, 0, 0}}},
        {"passing wide", {kKnight + Vec3(5, 1.5f, 3), {-11, 0, 0}}},
        {"too far to arrive within the horizon", {kKnight + Vec3(0, 1.5f, 20), {0, 0, -11}}},
        {"at rest", {kKnight + Vec3(0.5f, 1.5f, 0), {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<BulletView> bullets = {c.bullet};
        EXPECT_FALSE(game::IncomingThreat(kKnight, bullets, kLimits)) << c.what;
    }
}

TEST(Threat, TheEarliestOfSeveralIsTheOneToFace) {
    const std::vector<BulletView> bullets = {
        {kKnight + Vec3(0, 1.5f, 8), {0, 0, -11}},   // from the north, later
        {kKnight + Vec3(-3, 1.5f, 0), {11, 0, 0}},   // from the west, sooner
        {kKnight + Vec3(0, 1.5f, -2), {0, 0, -11}},  // south, going away
    };
    const std::optional<game::Threat> threat = game::IncomingThreat(kKnight, bullets, kLimits);
    ASSERT_TRUE(threat);
    EXPECT_NEAR(threat->from.x, -1.0f, 1e-5f);
    EXPECT_NEAR(threat->time, 3.0f / 11.0f, 1e-4f);
}

}  // namespace
