/*
 * Passes a group's settings to a field visitor by name, giving alpha the limits 0 and 1.
 */
#include "engine/ui/group_alpha.h"

#include "engine/core/fields.h"

namespace engine {

void GroupAlpha::visitFields(FieldVisitor& v) {
    visit(v, "alpha", alpha, Limits<float>{0.0f, 1.0f});
    visit(v, "interactable", interactable);
    visit(v, "blocksTouches", blocksTouches);
    visit(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
