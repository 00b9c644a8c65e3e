#pragma once
// Connection point: the hit and destroy effects and the phone's vibrations of the damage model
// and the player. They are asked for through the scene service CombatFeedback; until the
// effects and haptics exist no scene registers one, and nothing is played or vibrated.
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

// A one-shot effect: the template of a pooled effect object.
using FxTemplate = engine::AssetRef<engine::Template>;

enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

class CombatFeedback {
public:
    virtual ~CombatFeedback() = default;
    // A new instance of `fx`, placed and oriented like `placeLike`, under `parent`.
    virtual void PlayInstance(const FxTemplate& fx, const engine::Transform& placeLike,
                              engine::Transform* parent) = 0;
    virtual void Vibrate(VibrationType type) = 0;
};

// Through the scene's CombatFeedback service, when it has one. An empty effect is skipped.
void playFx(engine::Scene& scene, const FxTemplate& fx, const engine::Transform& placeLike,
            engine::Transform* parent);
void vibrate(engine::Scene& scene, VibrationType type);

}  // namespace game
