#pragma once
// Test scaffolding for bullets, gunners and shields: the combat world with bullet layers, the
// two bullet looks, a pooled bullet template, a player standing behind its solid full shield
// and gunners driven by a test enemy.
#include <memory>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/combat/gunner.h"
#include "tests/game/combat_world.h"
#include "tests/game/game_world.h"

namespace game {
class Bullet;
}

namespace game_test {

// The gunner's enemy: it may shoot while `canShoot`, and drives the gunner for `askFrames`
// frames.
struct TestGunnerAI : engine::Component, game::GunnerAI {
    bool CanShoot() const override { return canShoot; }
    game::Player* Target() const override { return target; }
    void update() override;

    bool canShoot = true;
    int askFrames = 0;
    game::Player* target = nullptr;
    engine::Ref<game::Gunner> gun;
};

// Feedback that counts without keeping anything, for allocation-free frames.
struct CountingFeedback : game::CombatFeedback {
    engine::GameObject* PlayInstance(const game::FxTemplate&, const engine::Transform&,
                                     engine::Transform*) override {
        ++effects;
        return nullptr;
    }
    void Vibrate(game::VibrationType) override { ++vibrations; }
    int effects = 0;
    int vibrations = 0;
};

class BulletsWorld : public CombatWorld {
public:
    static constexpr int kWallLayer = 6;
    static constexpr int kPlayerLayer = 7;
    static constexpr int kAllyLayer = 9;
    static constexpr int kEnemyLayer = 10;

    BulletsWorld();

    // A gunner at `position`, facing +z towards the player; its enemy is `ai`.
    game::Gunner& gunner(engine::Vec3 position);
    // A bullet from the pool, active, at `position` under the root.
    game::Bullet& takeBullet(engine::Vec3 position);
    size_t bulletsInUse();
    game::Bullet& lastBullet();
    // Every bullet back to the pool.
    void resetShots();
    const engine::Material* gunnerLook() const;

    static std::shared_ptr<engine::Material> material();

    TempContent content;
    std::shared_ptr<const engine::Template> bulletTemplate;
    std::shared_ptr<engine::Material> enemyMat = material(), allyMat = material(),
                                      firingMat = material(), normalMat = material(),
                                      deadMat = material();
    // At (0, 0, 10), facing -z, behind its solid full shield.
    game::Player* player = nullptr;
    TestGunnerAI* ai = nullptr;
    game::Gunner* gun = nullptr;
};

}  // namespace game_test
