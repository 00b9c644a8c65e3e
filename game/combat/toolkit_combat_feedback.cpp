#include "game/combat/toolkit_combat_feedback.h"

#include "engine/core/scene.h"
#include "toolkit/ui/fx.h"

namespace game {

engine::GameObject* ToolkitCombatFeedback::PlayInstance(const FxTemplate& fx,
                                                        const engine::Transform& placeLike,
                                                        engine::Transform* parent) {
    // FX only reads where the spawner stands, unless it has to parent the copy under it.
    toolkit::FX* copy =
        toolkit::FX::TryPlayInstance(fx, const_cast<engine::Transform*>(&placeLike), parent);
    return copy ? &copy->gameObject() : nullptr;
}

void ToolkitCombatFeedback::Vibrate(VibrationType type) {
    toolkit::VibrationManager::Vibrate(type);
}

void ToolkitCombatFeedback::onCreate() {
    scene().setService<CombatFeedback>(this);
}

void ToolkitCombatFeedback::onDestroy() {
    if (scene().service<CombatFeedback>() == this) scene().setService<CombatFeedback>(nullptr);
}

}  // namespace game
