/*
 * Names each member to the visitor in a fixed order; the layer goes through visitLayer rather than
 * the plain visit.
 */
#include "engine/core/object_fields.h"

#include "engine/core/fields.h"
#include "engine/core/layers.h"

namespace engine {

void ObjectFields::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "id", id);
    visit(v, "active", active);
    visitLayer(v, "layer", layer);
    visit(v, "position", position);
    visit(v, "rotation", rotation);
    visit(v, "scale", scale);
}

}  // namespace engine
