#pragma once
// The weapon of a shooting enemy: it waits its cooldown, checks that no bullet-stopping wall
// stands in its line of fire, shows a short warning, then fires a salvo of pooled bullets at
// the player's aim point. Its enemy drives it (ManagedUpdate) and says when it may shoot.
//
// Timing: a salvo started at t fires shot k at t + fireWarning + k * (salveTimeCooldown + 0.1)
// (fireWarning of at least 0.1), the animator's "Shoot" trigger 0.1 s before each shot.
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "game/combat/combat_feedback.h"
#include "toolkit/core/single_layer.h"

namespace engine {
class Animator;
class Renderable;
}  // namespace engine

namespace game {

class Player;

// What a gunner needs of its enemy; the enemy agent implements it.
class GunnerAI {
public:
    virtual ~GunnerAI() = default;
    // The enemy is alive, awake and allowed to fire.
    virtual bool CanShoot() const = 0;
    // The player it fights, or null.
    virtual Player* Target() const = 0;
};

class Gunner : public engine::Component {
public:
    engine::Ref<GunnerAI> ai;
    // Range of the cooldown, drawn once on creation (x = minimum, y = maximum), seconds.
    engine::Vec2 cooldownTimeMinMax{0.0f};
    // From the start of the warning to the first shot.
    float fireWarning = 0.1f;
    // Optional.
    FxTemplate fxWarning;
    engine::Ref<engine::Renderable> renderer;
    // Shown from the warning until a shot leaves.
    engine::AssetRef<engine::Material> firingMat;
    engine::AssetRef<engine::Material> normalMat;
    engine::AssetRef<engine::Material> deadMat;
    engine::AssetRef<engine::Template> bulletPrefab;
    float bulletSpeed = 35;
    // Gets the trigger "Shoot".
    engine::Ref<engine::Animator> anim;
    // Shots are numbered 0, 1, 2... while the number is less than salveCount (2.5 fires three).
    float salveCount = 1;
    // Pause after each shot of a salvo.
    float salveTimeCooldown = 0.1f;
    // Fire even while the player stands behind its full shield.
    bool fireOnProtectedPlayer = true;
    float cooldownTime = 0;
    // Game time at which the last salvo ends as planned; the next may start a cooldown later.
    float lastFireTime = 0;
    // Only walls on this layer block the line of fire.
    toolkit::SingleLayer WallCollideBulletsLayer;

    // Every frame while its enemy has a target.
    void ManagedUpdate();
    // The dead look (called by the enemy when it dies).
    void SetDead();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    void TryFire();
    engine::Routine Fire();
    bool canShoot() const;
    void showMaterial(const engine::AssetRef<engine::Material>& material);
    void shoot(Player& target);
};

}  // namespace game
