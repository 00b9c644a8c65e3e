#pragma once
// Shows an enemy's hit points on its visual: the more it has, the bigger the visual (its
// transform's uniform scale) and the further along its type's gradient the body's colour.
// Set on creation and after every hit; nothing changes it between hits.
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "game/config/core_behaviour.h"

namespace engine {
class Material;
class Renderable;
class Transform;
}  // namespace engine

namespace toolkit {
class FX;
}

namespace game {

class AI;
struct AIDef;
class Damageable;

class AIVisualHP : public CoreBehaviour {
public:
    engine::Ref<AI> ai;
    engine::Ref<Damageable> damageable;
    // The body renderer that gets the coloured material.
    engine::Ref<engine::Renderable> renderer;
    // A material set through SetOverrideMaterial is shown instead of the coloured one.
    bool isOverridingMaterial = false;

    // 0 at 1 hit point, 1 at aiVisualMaxHp + 1 or more.
    static float VisualRatio(std::int32_t currentHp, float visualMaxHp);

    void OnHit(engine::Transform& hitter, std::int32_t damages);
    // The damage model's death burst takes the colour the enemy showed while it still lived.
    void OnDamageableDestroy();
    // The main colour of the renderer's current material.
    engine::Color GetColor() const;
    // An empty material gives the coloured one back.
    void SetOverrideMaterial(std::shared_ptr<engine::Material> material);
    void UpdateVisual();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    // Again once every component of the enemy exists (the hit points may be filled after).
    void onStart() override;

private:
    // The damage model's hit effect at the hitter, sized like the visual, in the enemy's colour.
    void PlayHitFx(engine::Transform& hitter, const Damageable& hp, const AIDef& def);
    // Every particle system of `fx` in the colour of `ratio`, its MaterialMatchAI renderers in
    // the prepared material of it.
    void Tint(toolkit::FX& fx, float ratio, const AIDef& def) const;

    // The visual's ratio at the last update with hit points left.
    float livingRatio_ = 0;
};

}  // namespace game
