/*
 * Setting and field access for a layer index.
 */
#include "toolkit/core/single_layer.h"

#include "engine/core/layers.h"

namespace toolkit {

void SingleLayer::Set(int layerIndex) {
    // Layer 0 is refused here, although it is the default index.
    if (layerIndex >= 1 && layerIndex <= 31) m_LayerIndex = layerIndex;
}

void SingleLayer::visitFields(engine::FieldVisitor& v) {
    engine::visitLayer(v, "m_LayerIndex", m_LayerIndex);
}

}  // namespace toolkit
