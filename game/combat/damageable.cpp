/*
 * Applies damage to a stored hit point count and raises the feedback for it. Both TakeDamages
 * overloads end in the one with a direction, which lowers the count, tells onHit and only then
 * checks whether anything is left. ForceDestroy is the common end for lethal hits and for direct
 * calls, and leaves the hit points as they are.
 */
#include "game/combat/damageable.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/config/play_limits.h"

namespace game {

void Damageable::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "initHp", initHp, kHitPointLimits);
    engine::visit(v, "hitFx", hitFx);
    engine::visit(v, "playFx", playFx);
    engine::visit(v, "destroyFx", destroyFx);
    engine::visit(v, "ForceDestroyDamagerInstantly", ForceDestroyDamagerInstantly);
    engine::visit(v, "debugInvincible", debugInvincible);
}

float Damageable::HpRatio() const {
    if (initHp <= 0) return 0.0f;
    return static_cast<float>(currentHp_) / static_cast<float>(initHp);
}

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform& from) {
    return TakeDamages(damages, from, transform().position() - from.position());
}

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform& from,
                                     engine::Vec3 /*direction*/) {
    // A destroyed object stops here, so later hits cannot destroy it again before a Revive.
    if (debugInvincible || currentHp_ <= 0) return 0;
    if (playFx) game::playFx(scene(), hitFx, from, from.parent());
    const std::int32_t before = currentHp_;
    // Widened so that a huge or negative damage cannot overflow.
    const std::int64_t left = std::int64_t{before} - std::int64_t{damages};
    // With 3 hit points, a damage of 5 leaves -2, clamped to 0; a damage of -5 raises them to 8.
    const std::int32_t after =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::int64_t{INT32_MAX}));
    currentHp_ = after;
    onHit.invoke(from, damages);
    // A listener may have changed the hit points.
    if (currentHp_ <= 0) {
        ForceDestroy();
        vibrate(scene(), VibrationType::MEDIUM);
    } else {
        vibrate(scene(), VibrationType::SMALL);
    }
    // Counts this hit alone, whatever a listener changed since: 3 hit points hit by 5 return 3.
    return before - after;
}

void Damageable::ForceDestroy() {
    destroyFxInstance_ = game::playFx(scene(), destroyFx, transform(), transform().parent());
    onDestroy.invoke();
}

engine::GameObject* Damageable::DestroyFxInstance() const {
    return destroyFxInstance_.get();
}

}  // namespace game
