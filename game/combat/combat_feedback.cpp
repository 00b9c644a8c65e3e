#include "game/combat/combat_feedback.h"

#include "engine/core/scene.h"

namespace game {

void playFx(engine::Scene& scene, const FxTemplate& fx, const engine::Transform& placeLike,
            engine::Transform* parent) {
    if (!fx) return;
    if (CombatFeedback* feedback = scene.service<CombatFeedback>())
        feedback->PlayInstance(fx, placeLike, parent);
}

void vibrate(engine::Scene& scene, VibrationType type) {
    if (CombatFeedback* feedback = scene.service<CombatFeedback>()) feedback->Vibrate(type);
}

}  // namespace game
