#pragma once
// The player's character, at the root of its template. While a finger is down it walks in the
// joystick's direction behind its moving shield; when the finger lifts it stops, raises the
// full shield and lunges. It loses when it dies (hit points or a death zone) and wins when it
// enters a win zone, and tells the run through onDie and onWin.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/physics/contact.h"
#include "game/config/core_behaviour.h"
#include "game/flow/run/run_player.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Damageable;
class Dasher;
class DeathHandler;
class JoystickController;
class Shield;
class Walker;
class WinZone;

class Player : public CoreBehaviour, public RunPlayer, public engine::ContactListener {
public:
    enum class State : std::int32_t { Normal = 0, Win = 1, Lose = 2 };

    engine::Ref<Walker> walker;
    engine::Ref<JoystickController> joystick;
    // The point enemies aim at.
    engine::Ref<engine::GameObject> aimTarget;
    // The character's animator: bools "IsPlaying", "IsDead", "IsFullyBlocking", trigger "Win".
    engine::Ref<engine::Animator> anim;
    // Kept with the others; no operation uses it.
    engine::Ref<engine::Animator> meleeAnim;
    engine::Ref<DeathHandler> deathHandler;
    engine::Ref<Damageable> damageable;
    // The shield carried while moving, and the full one for standing still (must be set); each
    // is switched by activating its object.
    engine::Ref<Shield> normalShield;
    engine::Ref<Shield> notMovingShield;
    // The release lunge; may be empty.
    engine::Ref<Dasher> dasher;
    engine::Ref<engine::Rigidbody> body;
    State state = State::Normal;

    // RunPlayer
    void StartGame() override;
    void Revive() override;
    void SetDebugInvincible(bool invincible) override;

    // IInputsListener
    void InputDown(engine::Vec3 screenPos) override;
    void InputMove(engine::Vec3 screenPosition) override;
    void InputUp() override;
    void InputCancel() override;

    void OnHit(engine::Transform& from, std::int32_t damages);
    void Die();
    // The full shield is up.
    bool IsFullyShielded() const;
    engine::Vec3 GetVelocity() const;

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override { state = State::Normal; }
    void onTriggerEnter(engine::Collider& other) override;

private:
    void MeleeAttack();
    void DashDone();
    void setBool(std::string_view name, bool value);
    void winAt(WinZone& zone);
};

std::span<const std::string_view> enumNames(Player::State);

}  // namespace game
