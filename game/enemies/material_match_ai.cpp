/*
 * Offers the marker's renderer to the engine's field visitor by name.
 */
#include "game/enemies/material_match_ai.h"

#include "engine/core/fields.h"

namespace game {

void MaterialMatchAI::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "renderer", renderer);
}

}  // namespace game
