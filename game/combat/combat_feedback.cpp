/*
 * Passes requests for effects and vibrations on to the scene's CombatFeedback service, sparing
 * callers the check for whether one is registered.
 */
#include "game/combat/combat_feedback.h"

#include "engine/core/scene.h"

namespace game {

engine::GameObject* playFx(engine::Scene& scene, const FxTemplate& fx,
                           const engine::Transform& placeLike, engine::Transform* parent) {
    // An empty effect gives null even when the service exists, so callers must check the result
    // before dressing it.
    if (!fx) return nullptr;
    CombatFeedback* feedback = scene.service<CombatFeedback>();
    return feedback ? feedback->PlayInstance(fx, placeLike, parent) : nullptr;
}

void vibrate(engine::Scene& scene, VibrationType type) {
    if (CombatFeedback* feedback = scene.service<CombatFeedback>()) feedback->Vibrate(type);
}

}  // namespace game
