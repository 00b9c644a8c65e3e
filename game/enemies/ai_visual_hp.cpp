/*
 * Turns an enemy's hit points into a ratio from 0 to 1 and derives the visual's scale and body
 * material from it. Creation, start and each reported hit run UpdateVisual, which also remembers
 * the last ratio seen with hit points left. Hit and death effects are coloured through the shared
 * Tint, the death burst with that remembered ratio.
 */
#include "game/enemies/ai_visual_hp.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "game/combat/damageable.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_materials_provider.h"
#include "game/enemies/material_match_ai.h"
#include "toolkit/ui/fx.h"

namespace game {

void AIVisualHP::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "ai", ai);
    engine::visit(v, "damageable", damageable);
    engine::visit(v, "renderer", renderer);
    engine::visit(v, "isOverridingMaterial", isOverridingMaterial);
}

float AIVisualHP::VisualRatio(std::int32_t currentHp, float visualMaxHp) {
    // With visualMaxHp 10, 1 hit point gives 0, 6 give 0.5 and 11 or more give 1; at 0 hit points
    // the -0.1 is clamped to 0. visualMaxHp has to be above 0.
    return std::clamp(static_cast<float>(currentHp - 1) / visualMaxHp, 0.0f, 1.0f);
}

void AIVisualHP::onCreate() {
    UpdateVisual();
    if (Damageable* hp = damageable.get()) {
        hp->onHit.add(*this, [this](engine::Transform& from, std::int32_t d) { OnHit(from, d); });
        hp->onDestroy.add(*this, [this] { OnDamageableDestroy(); });
    }
}

void AIVisualHP::onStart() {
    UpdateVisual();
}

void AIVisualHP::OnHit(engine::Transform& hitter, std::int32_t) {
    const Damageable* hp = damageable.get();
    const AI* owner = ai.get();
    const AIDef* def = owner ? owner->GetAIDef() : nullptr;
    // With no hit points left the hit effect is left out; the death burst is tinted in
    // OnDamageableDestroy instead.
    if (hp && def && hp->CurrentHp() > 0) PlayHitFx(hitter, *hp, *def);
    UpdateVisual();
}

void AIVisualHP::OnDamageableDestroy() {
    const Damageable* hp = damageable.get();
    const AI* owner = ai.get();
    const AIDef* def = owner ? owner->GetAIDef() : nullptr;
    engine::GameObject* burst = hp ? hp->DestroyFxInstance() : nullptr;
    toolkit::FX* fx = burst ? burst->getComponent<toolkit::FX>() : nullptr;
    // The ratio at 0 hit points would clamp to 0 whatever the enemy showed before, so the
    // remembered one is used.
    if (fx && def) Tint(*fx, livingRatio_, *def);
}

void AIVisualHP::PlayHitFx(engine::Transform& hitter, const Damageable& hp, const AIDef& def) {
    toolkit::FX* fx = toolkit::FX::TryPlayInstance(hp.hitFx, &hitter, transform().parent());
    if (!fx) return;
    fx->transform().setLocalScale(transform().localScale());
    // Not lowered by one nor clamped, unlike the visual's own ratio.
    Tint(*fx, static_cast<float>(hp.CurrentHp()) / def.aiVisualMaxHp, def);
}

void AIVisualHP::Tint(toolkit::FX& fx, float ratio, const AIDef& def) const {
    const AIMaterialsProvider* provider = AIMaterialsProvider::Instance(scene());
    for (const engine::Ref<engine::ParticleSystem>& ref : fx.particlesArray) {
        engine::ParticleSystem* particles = ref.get();
        if (!particles) continue;
        particles->setStartColor(AIMaterialsProvider::GetAiColor(ratio, def));
        MaterialMatchAI* match = particles->gameObject().getComponentInChildren<MaterialMatchAI>();
        // The start colour above comes from a static function and needs no provider; the prepared
        // material does, so without one just the colour changes.
        if (match && match->renderer && provider)
            match->renderer->setSharedMaterial(provider->GetMaterial(def, ratio));
    }
}

void AIVisualHP::UpdateVisual() {
    const AI* owner = ai.get();
    const Damageable* hp = damageable.get();
    const AIDef* def = owner ? owner->GetAIDef() : nullptr;
    if (!hp || !def) return;
    const float ratio = VisualRatio(hp->CurrentHp(), def->aiVisualMaxHp);
    // Skipped at 0 hit points, so an update that runs before the death burst is tinted does not
    // wipe the ratio it needs.
    if (hp->CurrentHp() > 0) livingRatio_ = ratio;
    // A straight line between the two scales: from 1 to 2, a ratio of 0.5 gives 1.5.
    const float s = def->aiVisualMinScale + (def->aiVisualMaxScale - def->aiVisualMinScale) * ratio;
    // Set before the renderer is looked up, so the size follows the hit points even without a
    // renderer or under an override material.
    transform().setLocalScale(engine::Vec3(s));
    engine::Renderable* look = renderer.get();
    if (!look) return;
    if (hp->CurrentHp() == 0 && def->deadMaterial)
        look->setSharedMaterial(
            std::const_pointer_cast<engine::Material>(def->deadMaterial.shared()));
    if (isOverridingMaterial) return;
    if (const AIMaterialsProvider* provider = AIMaterialsProvider::Instance(scene()))
        look->setSharedMaterial(provider->GetMaterial(*def, ratio));
}

engine::Color AIVisualHP::GetColor() const {
    const engine::Renderable* look = renderer.get();
    // AITrail asks for this every frame, so a missing renderer or material gives a colour with all
    // channels 0.
    if (!look || !look->sharedMaterial()) return engine::Color(0.0f);
    return look->sharedMaterial()->color();
}

void AIVisualHP::SetOverrideMaterial(std::shared_ptr<engine::Material> material) {
    if (!material) {
        // Cleared before the update, which leaves the coloured material out while the flag is set.
        isOverridingMaterial = false;
        UpdateVisual();
        return;
    }
    isOverridingMaterial = true;
    if (engine::Renderable* look = renderer.get()) look->setSharedMaterial(std::move(material));
}

}  // namespace game
