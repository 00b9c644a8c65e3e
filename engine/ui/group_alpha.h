#pragma once
// Group alpha: fades an element and everything below it together, and says whether the widgets
// below answer touches (`interactable`) and whether the hit test sees them at all
// (`blocksTouches`). Nested groups multiply their alphas; any group that is not interactable
// or does not block makes everything below it so. Groups above a canvas count for it too,
// unless a group on the way says `ignoreParentGroups` (a panel that stays when what holds it
// is hidden).
#include "engine/core/component.h"

namespace engine {

class GroupAlpha final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
    bool ignoreParentGroups = false;

    void visitFields(FieldVisitor& v) override;
};

}  // namespace engine
