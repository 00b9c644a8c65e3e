#pragma once
// An enemy's trail: its lifetime and width follow the visual's size and its head the visual's
// colour, every frame. When the enemy is destroyed the trail stays behind in the section and
// removes itself once faded.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class AIVisualHP;
class Damageable;

class AITrail : public engine::Component {
public:
    engine::Ref<AIVisualHP> visualHP;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<Damageable> damageable;
    // Seconds of trail per unit of the visual's scale.
    float timeTrailScaleMultiplier = 0.3f;
    // Start width at scale 1: the trail's own, read before the first frame.
    float startWidthTrail = 1.2f;

    void OnDamageableDestroy();

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void update() override;
};

}  // namespace game
