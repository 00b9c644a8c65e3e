#include "game/enemies/ai_def.h"

#include "engine/core/math_fields.h"

namespace game {

void AIDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "aiActivationDistance", aiActivationDistance);
    engine::visit(v, "aiVisualMaxHp", aiVisualMaxHp);
    engine::visit(v, "aiVisualMaxScale", aiVisualMaxScale);
    engine::visit(v, "aiVisualMinScale", aiVisualMinScale);
    engine::visit(v, "aiColorGradient", aiColorGradient);
    engine::visit(v, "aiMat", aiMat);
    engine::visit(v, "deadMaterial", deadMaterial);
}

}  // namespace game
