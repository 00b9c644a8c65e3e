/*
 * Copies the size and colour of an enemy's visual onto a trail renderer every frame, using a base
 * width taken once at start. When the damage model reports the enemy's end, the trail changes
 * parent and is told to destroy itself.
 */
#include "game/enemies/ai_trail.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/combat/damageable.h"
#include "game/enemies/ai_visual_hp.h"

namespace game {

void AITrail::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "visualHP", visualHP);
    engine::visit(v, "trailRenderer", trailRenderer);
    engine::visit(v, "damageable", damageable);
    engine::visit(v, "timeTrailScaleMultiplier", timeTrailScaleMultiplier);
    engine::visit(v, "startWidthTrail", startWidthTrail);
}

void AITrail::onStart() {
    if (Damageable* hp = damageable.get())
        hp->onDestroy.add(*this, [this] { OnDamageableDestroy(); });
    // Read once here because update overwrites the renderer's width each frame; without a renderer
    // the field keeps its own value.
    if (const engine::TrailRenderer* trail = trailRenderer.get())
        startWidthTrail = trail->startWidth;
}

void AITrail::update() {
    const AIVisualHP* visual = visualHP.get();
    engine::TrailRenderer* trail = trailRenderer.get();
    if (!visual || !trail) return;
    const engine::Vec3 scale = visual->transform().localScale();
    // With the default multiplier of 0.3, a visual at scale 1.5 gives 0.45 seconds of trail.
    trail->time = scale.z * timeTrailScaleMultiplier;
    trail->setStartColor(visual->GetColor());
    trail->startWidth = startWidthTrail * scale.x;
}

void AITrail::OnDamageableDestroy() {
    const Damageable* hp = damageable.get();
    if (!hp) return;
    // Left in the section rather than carried by the corpse.
    transform().setParent(hp->transform().parent(), true);
    if (engine::TrailRenderer* trail = trailRenderer.get()) trail->autodestruct = true;
}

}  // namespace game
