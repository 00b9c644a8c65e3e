/*
 * Ties the player's input, shields, lunge, damage and outcome together. Input switches between the
 * two shields and drives the walker; releasing starts the lunge. Deaths from the death handler and
 * from the hit points meet in Die, and win zones lead to winAt. The state guards both: only a
 * Normal player can die or enter a win, and Revive brings a lost one back to Normal. Most parts
 * are optional references, tested before each use.
 */
#include "game/combat/player.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/combat_feedback.h"
#include "game/combat/damageable.h"
#include "game/combat/dasher.h"
#include "game/combat/death_handler.h"
#include "game/combat/shield.h"
#include "game/combat/walker.h"
#include "game/combat/walker_to_position.h"
#include "game/combat/win_zone.h"
#include "game/flow/touch/joystick_controller.h"

namespace game {
namespace {

void setActive(const engine::Ref<Shield>& shield, bool active) {
    if (Shield* s = shield.get()) s->gameObject().setActive(active);
}

void setImpactOnCollision(const engine::Ref<Shield>& shield, bool impact) {
    if (Shield* s = shield.get()) s->SetImpactOnCollision(impact);
}

// Height to which a revive raises the aim point.
constexpr float kAimHeight = 1.5f;

}  // namespace

// The names are listed in the order of the enum's values 0, 1 and 2; a new state needs its name at
// the same position.
std::span<const std::string_view> enumNames(Player::State) {
    static constexpr std::array<std::string_view, 3> names = {"Normal", "Win", "Lose"};
    return names;
}

void Player::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "walker", walker);
    engine::visit(v, "joystick", joystick);
    engine::visit(v, "aimTarget", aimTarget);
    engine::visit(v, "anim", anim);
    engine::visit(v, "meleeAnim", meleeAnim);
    engine::visit(v, "deathHandler", deathHandler);
    engine::visit(v, "damageable", damageable);
    engine::visit(v, "normalShield", normalShield);
    engine::visit(v, "notMovingShield", notMovingShield);
    engine::visit(v, "dasher", dasher);
    engine::visit(v, "body", body);
    engine::visit(v, "state", state, engine::kFieldRuntime);
}

void Player::onCreate() {
    // Both sources of death call the same method; when a hit and a death zone kill together, the
    // state check in Die drops the second call.
    if (DeathHandler* handler = deathHandler.get()) handler->onDie.add(*this, [this] { Die(); });
    if (Damageable* hp = damageable.get()) {
        hp->onDestroy.add(*this, [this] { Die(); });
        hp->onHit.add(
            *this, [this](engine::Transform& from, std::int32_t damages) { OnHit(from, damages); });
    }
}

void Player::StartGame() {
    setBool("IsPlaying", true);
}

void Player::SetDebugInvincible(bool invincible) {
    if (Damageable* hp = damageable.get()) hp->debugInvincible = invincible;
}

void Player::setBool(std::string_view name, bool value) {
    if (engine::Animator* animator = anim.get()) animator->SetBool(name, value);
}

void Player::InputDown(engine::Vec3 screenPos) {
    // Die switches this off and Revive does not switch it back on, so the next press restores it.
    setImpactOnCollision(notMovingShield, true);
    setActive(notMovingShield, false);
    setActive(normalShield, true);
    setBool("IsFullyBlocking", false);
    if (JoystickController* stick = joystick.get()) stick->ResetMove(screenPos);
}

void Player::InputMove(engine::Vec3 screenPosition) {
    JoystickController* stick = joystick.get();
    Walker* w = walker.get();
    if (!stick || !w) return;
    const auto [move, ratio] = stick->GetMove(screenPosition);
    // The joystick's two axes become x and y of the move; z stays 0.
    w->InputMove(engine::Vec3(move.x, move.y, 0.0f), ratio);
}

void Player::InputUp() {
    // The full shield must be up before the lunge starts, because the dasher sweeps only with a
    // rammer that is active.
    setActive(notMovingShield, true);
    setActive(normalShield, false);
    MeleeAttack();
    if (Walker* w = walker.get()) w->StopMove();
}

// Stops walking without a lunge and leaves the shields as they were.
void Player::InputCancel() {
    if (Walker* w = walker.get()) w->StopMove();
}

void Player::MeleeAttack() {
    if (Dasher* lunge = dasher.get()) {
        // With a dasher the blocking pose waits for the arrival; without one it is taken at once.
        lunge->Dash([this] { DashDone(); });
    } else {
        setBool("IsFullyBlocking", true);
    }
}

void Player::DashDone() {
    setBool("IsFullyBlocking", true);
}

// Goes by the shield object and not by the animator's bool, so it is already true during the
// lunge. Gunners that spare a protected player rely on it.
bool Player::IsFullyShielded() const {
    const Shield* shield = notMovingShield.get();
    return shield && shield->gameObject().activeInHierarchy();
}

engine::Vec3 Player::GetVelocity() const {
    const Walker* w = walker.get();
    return w ? w->MoveSpeed() : engine::Vec3(0.0f);
}

void Player::onTriggerEnter(engine::Collider& other) {
    // Ignores a dead player and further zones after a win. The zone may sit on a parent of the
    // touched collider.
    if (state != State::Normal) return;
    if (WinZone* zone = other.gameObject().getComponentInParent<WinZone>()) winAt(*zone);
}

void Player::winAt(WinZone& zone) {
    // Comes first because state turns to Win only further down, and until then a lethal hit would
    // still count as a death.
    if (Damageable* hp = damageable.get()) hp->debugInvincible = true;
    if (engine::Rigidbody* rb = body.get()) rb->isKinematic = true;
    vibrate(scene(), VibrationType::BIG);
    zone.DidWin();
    Walker* w = walker.get();
    if (w) w->StopMove();
    engine::GameObject* target = zone.playerTargetPosition.get();
    if (target) transform().setParent(&target->transform(), true);
    if (w) {
        auto& follow = w->gameObject().addComponent<WalkerToPosition>();
        follow.walker = engine::Ref<Walker>(w);
        const game::CoreDef* config = CoreDef();
        // Twice the normal top speed: a maxMoveSpeed of 5 gives 10. Without a configuration it is
        // 0.
        follow.moveSpeed = (config ? config->player.maxMoveSpeed : 0.0f) * 2;
        follow.FollowTarget(target);
    }
    state = State::Win;
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("Win");
    onWin.invoke();
}

void Player::OnHit(engine::Transform& from, std::int32_t /*damages*/) {
    // Does not depend on Damageable's playFx flag, and passes the player's own transform where
    // Damageable passes the hitter's parent.
    if (const Damageable* hp = damageable.get()) playFx(scene(), hp->hitFx, from, &transform());
}

void Player::Die() {
    if (state != State::Normal) return;
    // From now on, disabling damage sources that touch the body vanish at once.
    if (Damageable* hp = damageable.get()) hp->ForceDestroyDamagerInstantly = true;
    setBool("IsDead", true);
    vibrate(scene(), VibrationType::BIG);
    if (Walker* w = walker.get()) w->StopMove();
    // Set before onDie is told, so a listener already finds Lose and may call Revive's counterpart
    // checks on it.
    state = State::Lose;
    setActive(normalShield, false);
    setActive(notMovingShield, false);
    setImpactOnCollision(notMovingShield, false);
    onDie.invoke();
    if (engine::GameObject* aim = aimTarget.get()) {
        const engine::Vec3 p = aim->transform().position();
        // Lowers the aim point to a tenth of its height, from 1.5 to 0.15. Revive sets a fixed
        // height instead of multiplying back, so repeated deaths do not shift it.
        aim->transform().setPosition(engine::Vec3(p.x, p.y * 0.1f, p.z));
    }
    setEnabled(false);
}

void Player::Revive() {
    state = State::Normal;
    setBool("IsFullyBlocking", true);
    setBool("IsDead", false);
    if (Damageable* hp = damageable.get()) hp->Revive();
    // Without this the death handler would keep its Dead flag and death zones would spare the
    // revived player; its revive also opens the configured protection window.
    if (DeathHandler* handler = deathHandler.get()) handler->Revive();
    // Both shields are up until the next input chooses: a press drops the full one, a release the
    // moving one.
    setActive(normalShield, true);
    setActive(notMovingShield, true);
    if (engine::GameObject* aim = aimTarget.get()) {
        const engine::Vec3 p = aim->transform().position();
        aim->transform().setPosition(engine::Vec3(p.x, kAimHeight, p.z));
    }
    setEnabled(true);
}

}  // namespace game
