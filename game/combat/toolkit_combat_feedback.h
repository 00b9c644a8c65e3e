#pragma once
// The game's CombatFeedback: effects as pooled copies of their FX templates, vibrations through
// VibrationManager. Registers itself as the scene's service while it exists.
#include "engine/core/component.h"
#include "game/combat/combat_feedback.h"

namespace game {

class ToolkitCombatFeedback : public engine::Component, public CombatFeedback {
public:
    engine::GameObject* PlayInstance(const FxTemplate& fx, const engine::Transform& placeLike,
                                     engine::Transform* parent) override;
    void Vibrate(VibrationType type) override;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace game
