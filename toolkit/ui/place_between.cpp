/*
 * Moves its own object to the midpoint of two others, once for each call of Place, made directly
 * or by name through invoke, so it does not follow them afterwards.
 */
#include "toolkit/ui/place_between.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace toolkit {

void PlaceBetween::Place() {
    const engine::GameObject* a = obj1.get();
    const engine::GameObject* b = obj2.get();
    if (!a || !b) return;
    // Averaged per axis: x of 2 and 6 gives 4.
    transform().setPosition((a->transform().position() + b->transform().position()) * 0.5f);
}

void PlaceBetween::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "obj1", obj1);
    engine::visit(v, "obj2", obj2);
}

bool PlaceBetween::invoke(std::string_view method) {
    if (method == "Place") {
        Place();
        return true;
    }
    return Component::invoke(method);
}

}  // namespace toolkit
