/*
 * Ties each setting of an enemy type to its stored name; the activation distance and the full-size
 * hit points carry limits, 1 to 1,000,000 for the latter, the scales none.
 */
#include "game/enemies/ai_def.h"

#include "engine/core/math_fields.h"
#include "game/config/play_limits.h"

namespace game {

void AIDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "aiActivationDistance", aiActivationDistance, kDistanceLimits);
    engine::visit(v, "aiVisualMaxHp", aiVisualMaxHp, engine::Limits<float>{1, 1e6f});
    engine::visit(v, "aiVisualMaxScale", aiVisualMaxScale);
    engine::visit(v, "aiVisualMinScale", aiVisualMinScale);
    engine::visit(v, "aiColorGradient", aiColorGradient);
    engine::visit(v, "aiMat", aiMat);
    engine::visit(v, "deadMaterial", deadMaterial);
}

}  // namespace game
