#pragma once
// The hit and destroy effects and the phone's vibrations of the damage model and the player,
// asked for through the scene service CombatFeedback: the game's scene registers a
// ToolkitCombatFeedback (pooled FX, VibrationManager); tests register recorders. Without one
// nothing is played or vibrated.
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "toolkit/device/vibration_manager.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// A one-shot effect: the template of a pooled effect object.
using FxTemplate = engine::AssetRef<engine::Template>;

using VibrationType = toolkit::VibrationType;

class CombatFeedback {
public:
    virtual ~CombatFeedback() = default;
    // A new instance of `fx`, placed and oriented like `placeLike`, under `parent`; returns its
    // object (null when nothing was played), so that the caller can dress it.
    virtual engine::GameObject* PlayInstance(const FxTemplate& fx,
                                             const engine::Transform& placeLike,
                                             engine::Transform* parent) = 0;
    virtual void Vibrate(VibrationType type) = 0;
};

// Through the scene's CombatFeedback service, when it has one. An empty effect is skipped.
engine::GameObject* playFx(engine::Scene& scene, const FxTemplate& fx,
                           const engine::Transform& placeLike, engine::Transform* parent);
void vibrate(engine::Scene& scene, VibrationType type);

}  // namespace game
