/*
 * Exposes the damage source's settings to a field visitor by name; the component holds data and
 * runs no logic itself.
 */
#include "game/combat/damager.h"

#include "engine/core/fields.h"

namespace game {

void Damager::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "team", team);
    engine::visit(v, "damages", damages);
    engine::visit(v, "disableOnDamage", disableOnDamage);
    engine::visit(v, "destroyAfter", destroyAfter);
    engine::visit(v, "isActive", isActive);
}

}  // namespace game
