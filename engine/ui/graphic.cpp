/*
 * Rebuilds a graphic's quads only when their inputs differ from last time. prepare gathers the
 * inputs in scratch_, lets the subclass add its own through describe, and calls build on a
 * difference.
 */
#include "engine/ui/graphic.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_resources.h"

namespace engine {

void Graphic::visitFields(FieldVisitor& v) {
    visit(v, "color", color);
    visit(v, "raycastTarget", raycastTarget);
}

ScreenRect* Graphic::screenRect() const {
    return gameObject().getComponent<ScreenRect>();
}

bool Graphic::prepare(UiResources& resources, float alpha) {
    ScreenRect* r = screenRect();
    if (!r) {
        mesh_.clear();
        return false;
    }
    const Color shown = color * tint * Color(1, 1, 1, alpha);
    scratch_.size = 0;
    scratch_.add(transform().version());
    scratch_.add(r->rect().min);
    scratch_.add(r->rect().max);
    scratch_.add(shown);
    // Atlas regions are void once the atlas starts over, so a new generation forces a rebuild.
    scratch_.add(resources.atlas.generation());
    describe(scratch_, resources);
    // markChanged sets the stored size to -1, which no gathered key can equal.
    if (scratch_ == key_) return false;
    key_ = scratch_;
    mesh_.clear();
    mesh_.setPlacement(transform().localToWorld(), packColor(shown));
    // A fully transparent graphic keeps an empty mesh.
    if (shown.a > 0) build(mesh_, resources, r->rect());
    return true;
}

}  // namespace engine
