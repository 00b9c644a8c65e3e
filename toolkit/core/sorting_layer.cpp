/*
 * Copies a layer and an order from the component's fields to the MeshRenderer beside it. This
 * happens once, in onCreate, so later changes to the fields do not reach the renderer.
 */
#include "toolkit/core/sorting_layer.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_layers.h"

namespace toolkit {

void SortingLayer::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "SortingLayerName", SortingLayerName);
    engine::visit(v, "SortingOrder", SortingOrder);
}

void SortingLayer::onCreate() {
    Apply();
}

void SortingLayer::Apply() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::log::error("SortingLayer needs a MeshRenderer on the same object", this);
        return;
    }
    int layer = engine::sortingLayerIndex(SortingLayerName);
    // A negative index means the name is unknown; layer 0 is used instead and the order still
    // applies.
    if (layer < 0) {
        engine::log::warning("Unknown sorting layer " + SortingLayerName + ", using Default", this);
        layer = 0;
    }
    renderer->sortingLayer = layer;
    renderer->sortingOrder = SortingOrder;
}

}  // namespace toolkit
