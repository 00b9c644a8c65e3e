/*
 * Decides when touching something kills, and tells listeners about death and revival. Contacts and
 * triggers both go through CheckDeath to DieNow, which reports a death once until Revive clears
 * the flag.
 */
#include "game/combat/death_handler.h"

#include <limits>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/combat/damageable.h"
#include "game/config/core_def.h"

namespace game {

void DeathHandler::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "protectUntil", protectUntil);
}

void DeathHandler::DieNow() {
    if (!enabled() || dead_) return;
    // Protection also holds against direct calls of DieNow, not just against death zones.
    if (protectUntil > 0 && time().time < protectUntil) return;
    dead_ = true;
    onDie.invoke();
}

void DeathHandler::Revive() {
    dead_ = false;
    onRevive.invoke();
    const game::CoreDef* config = CoreDef();
    // Without a configuration the window ends at the current time, which protects from nothing.
    // Set after onRevive, so it replaces a value that a listener wrote.
    protectUntil = time().time + (config ? config->player.respawnProtectionDuration : 0.0f);
}

void DeathHandler::SetGodMode(bool godMode) {
    protectUntil = godMode ? std::numeric_limits<float>::max() : -1.0f;
}

void DeathHandler::CheckDeath(engine::GameObject& other) {
    const DeathZone* zone = other.getComponentInParent<DeathZone>();
    if (!zone || !zone->enabled()) return;
    const Damageable* owner = other.getComponentInParent<Damageable>();
    // A zone without a Damageable kills regardless; one whose Damageable is at 0 hit points
    // spares.
    if (!owner || owner->HpRatio() > 0) DieNow();
}

void DeathHandler::onContactBegin(const engine::Contact& contact) {
    CheckDeath(*contact.otherObject);
}

void DeathHandler::onTriggerEnter(engine::Collider& other) {
    CheckDeath(other.gameObject());
}

}  // namespace game
