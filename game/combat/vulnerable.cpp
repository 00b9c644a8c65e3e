/*
 * Applies damage when a Damager touches this receiver, then deals with the damager's own object.
 * Both physics callbacks go through hurtBy, which refuses sources that are inactive or of the same
 * team, drops repeats within one physics step and hands the damage on. They differ in what
 * follows: a solid contact switches the source off before releasing it, while a trigger entry only
 * schedules the release.
 */
#include "game/combat/vulnerable.h"

#include <array>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "toolkit/core/pools_manager.h"

namespace game {

std::span<const std::string_view> enumNames(Vulnerable::Team) {
    // The names stand in the order of the enum's values, 0 to 2, and must follow any change there.
    static constexpr std::array<std::string_view, 3> names = {"Player", "Enemy", "None"};
    return names;
}

void Vulnerable::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "team", team);
    engine::visit(v, "damageable", damageable);
}

bool Vulnerable::alreadyHurtThisStep(const Damager& source) {
    // The fixed time identifies the step, so the list is emptied by the first source of a new step
    // and needs no reset elsewhere.
    if (sourcesStep_ != time().fixedTime) {
        sourcesStep_ = time().fixedTime;
        sourceCount_ = 0;
    }
    const engine::Handle handle = source.handle();
    for (std::size_t i = 0; i < sourceCount_; ++i)
        if (sourcesThisStep_[i] == handle) return true;
    // More sources than that in one step are each let through.
    if (sourceCount_ < kSourcesPerStep) sourcesThisStep_[sourceCount_++] = handle;
    return false;
}

Damager* Vulnerable::hurtBy(engine::GameObject& other) {
    Damager* damager = other.getComponentInParent<Damager>();
    if (!damager || !damager->isActive || damager->team == team) return nullptr;
    // Tested last because the test also records the source: one refused above takes up no slot.
    if (alreadyHurtThisStep(*damager)) return nullptr;
    // The result does not matter: the source is dealt with even when the hit was ignored.
    if (Damageable* target = damageable.get())
        target->TakeDamages(damager->damages, damager->transform());
    return damager;
}

void Vulnerable::onContactBegin(const engine::Contact& contact) {
    Damager* damager = hurtBy(*contact.otherObject);
    if (!damager || !damager->disableOnDamage) return;
    // Switched off at once, so that hurtBy refuses it in later contacts even while a delayed
    // release is pending.
    damager->isActive = false;
    const Damageable* target = damageable.get();
    if (damager->destroyAfter == 0 || (target && target->ForceDestroyDamagerInstantly)) {
        toolkit::PoolsManager::ReleaseObject(damager->gameObject());
    } else {
        toolkit::PoolsManager::DelayReleaseObject(damager->gameObject(), damager->destroyAfter);
    }
}

void Vulnerable::onTriggerEnter(engine::Collider& other) {
    Damager* damager = hurtBy(other.gameObject());
    // The trigger path leaves the source active, so it may hurt several receivers.
    if (damager && damager->disableOnDamage && damager->destroyAfter >= 0)
        toolkit::PoolsManager::DelayReleaseObject(damager->gameObject(), damager->destroyAfter);
}

}  // namespace game
