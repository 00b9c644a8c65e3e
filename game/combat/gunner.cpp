/*
 * Runs an enemy's weapon from cooldown to salvo. ManagedUpdate filters out the frames in which
 * firing makes no sense, TryFire checks the cooldown and the line of fire, and the routine Fire
 * then plays the warning and sends the shots over the following frames. lastFireTime links them:
 * Fire moves it ahead to hold back the next salvo, and a blocked line of fire moves it so that the
 * retry comes sooner. The ai is asked again during the salvo, because the enemy's condition can
 * change between two shots.
 */
#include "game/combat/gunner.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math_fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderable.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/player.h"
#include "game/config/play_limits.h"
#include "toolkit/core/pools_manager.h"

namespace game {
namespace {

// The "Shoot" trigger leads each shot by this much.
constexpr float kShootLead = 0.1f;
// The game clock is a float sum of frame times, so a planned instant that falls on a frame can
// read a hair later than that frame's time; this keeps the shot on its frame.
constexpr float kClockSlack = 1e-4f;

}  // namespace

void Gunner::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "ai", ai);
    engine::visit(v, "cooldownTimeMinMax", cooldownTimeMinMax, kDurationLimits);
    engine::visit(v, "fireWarning", fireWarning);
    engine::visit(v, "fxWarning", fxWarning);
    engine::visit(v, "renderer", renderer);
    engine::visit(v, "firingMat", firingMat);
    engine::visit(v, "normalMat", normalMat);
    engine::visit(v, "deadMat", deadMat);
    engine::visit(v, "bulletPrefab", bulletPrefab);
    engine::visit(v, "bulletSpeed", bulletSpeed, kSpeedLimits);
    engine::visit(v, "anim", anim);
    engine::visit(v, "salveCount", salveCount, engine::Limits<float>{1, 100});
    engine::visit(v, "salveTimeCooldown", salveTimeCooldown, kDurationLimits);
    engine::visit(v, "fireOnProtectedPlayer", fireOnProtectedPlayer);
    engine::visit(v, "cooldownTime", cooldownTime, engine::kFieldRuntime);
    engine::visit(v, "lastFireTime", lastFireTime, engine::kFieldRuntime);
    engine::visit(v, "WallCollideBulletsLayer", WallCollideBulletsLayer);
}

void Gunner::onCreate() {
    cooldownTime = engine::sharedRandom().range(cooldownTimeMinMax.x, cooldownTimeMinMax.y);
    showMaterial(normalMat);
    // The first salvo must not grow the child list its bullets go into.
    if (engine::Transform* parent = bulletParent())
        toolkit::PoolsManager::MakeRoomUnder(bulletPrefab, *parent);
}

// Bullets go beside the gunner's parent rather than under it, so they do not move along with the
// enemy once fired. Null when the parent is missing or has no parent itself.
engine::Transform* Gunner::bulletParent() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->parent() : nullptr;
}

void Gunner::showMaterial(const engine::AssetRef<engine::Material>& material) {
    // The cast only fits the setter's parameter type. The material is shared with its other users,
    // so it must not be modified through this renderer.
    if (engine::Renderable* r = renderer.get())
        r->setSharedMaterial(std::const_pointer_cast<engine::Material>(material.shared()));
}

void Gunner::SetDead() {
    showMaterial(deadMat);
}

// False without an ai, so code that has just seen true may use ai directly.
bool Gunner::canShoot() const {
    const GunnerAI* brain = ai.get();
    return brain && brain->CanShoot();
}

void Gunner::ManagedUpdate() {
    if (!canShoot()) return;
    const Player* target = ai->Target();
    if (!target) return;
    if (!fireOnProtectedPlayer && target->IsFullyShielded()) return;
    const Damageable* hp = target->damageable.get();
    if (!hp || hp->CurrentHp() <= 0) return;
    TryFire();
}

// Expects ManagedUpdate to have checked ai, which is used here without a test.
void Gunner::TryFire() {
    const float now = time().time;
    if (now < lastFireTime + cooldownTime) return;
    const Player* target = ai->Target();
    engine::PhysicsWorld* physics = scene().service<engine::PhysicsWorld>();
    if (target && physics) {
        const engine::Vec3 from = transform().position();
        // The ray ends at the player's distance, so a wall farther away than the player does not
        // hold back the shot.
        const float reach = glm::length(target->transform().position() - from);
        engine::RaycastHit hit;
        if (physics->raycast(from, transform().forward(), reach, WallCollideBulletsLayer.Mask(),
                             hit)) {
            // Waits half a cooldown before looking again: blocked at 20 with a cooldown of 4, this
            // becomes 18 and the next try comes at 22.
            lastFireTime = now - 0.5f * cooldownTime;
            return;
        }
    }
    startRoutine(Fire());
}

engine::Routine Gunner::Fire() {
    showMaterial(firingMat);
    const float start = time().time;
    // Set ahead of time, before the first wait, so that TryFire does not start a second salvo at
    // once. Started at 10 with a warning of 0.5, three shots and a pause of 0.2, it becomes 10.9;
    // with a cooldown of 2, TryFire then refuses until 12.9.
    lastFireTime = start + fireWarning + (salveCount - 1) * salveTimeCooldown;
    playFx(scene(), fxWarning, transform(), &transform());
    // Every wait aims at an instant planned from the start, so frame rounding never adds up.
    float planned = start + fireWarning - kShootLead;
    // With the same numbers the first trigger is planned for 10.4 and its shot for 10.5; the next
    // trigger follows at 10.7 and its shot at 10.8.
    co_await engine::waitSeconds(planned - time().time - kClockSlack);
    for (int i = 0; float(i) < salveCount && canShoot(); ++i) {
        if (engine::Animator* animator = anim.get()) animator->SetTrigger("Shoot");
        planned += kShootLead;
        co_await engine::waitSeconds(planned - time().time - kClockSlack);
        // The enemy may have died during the lead. Leaving before the next line keeps normalMat
        // from covering the dead look set by SetDead.
        if (!canShoot()) co_return;
        showMaterial(normalMat);
        // The target is fetched anew for each shot, so every bullet aims at where the player is
        // now; without a target the shot is skipped but the timing goes on.
        if (Player* target = ai->Target()) shoot(*target);
        planned += salveTimeCooldown;
        co_await engine::waitSeconds(planned - time().time - kClockSlack);
    }
}

void Gunner::shoot(Player& target) {
    Bullet* bullet = toolkit::PoolsManager::InstantiatePrefab<Bullet>(bulletPrefab, bulletParent());
    if (!bullet) return;
    const engine::Vec3 from = transform().position();
    const engine::GameObject* aim = target.aimTarget.get();
    const engine::Vec3 at = aim ? aim->transform().position() : target.transform().position();
    // The pose comes before the activation, so a pooled bullet does not show up at its former
    // place, and before the throw, which takes its direction from the new forward.
    bullet->transform().setPositionAndRotation(from, engine::lookRotation(at - from));
    bullet->SetEnemy();
    bullet->gameObject().setActive(true);
    bullet->ThrowAtSpeed(bullet->transform().forward() * bulletSpeed, &gameObject());
}

}  // namespace game
