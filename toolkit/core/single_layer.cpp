#include "toolkit/core/single_layer.h"

#include <array>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/layers.h"

namespace toolkit {

void SingleLayer::Set(int layerIndex) {
    if (layerIndex >= 1 && layerIndex <= 31) m_LayerIndex = layerIndex;
}

void SingleLayer::visitFields(engine::FieldVisitor& v) {
    // The layer table's names, so data can name the layer; numbers are accepted as well.
    std::array<std::string_view, 32> names;
    const engine::LayerTable& table = engine::layers();
    for (size_t i = 0; i < names.size(); ++i) names[i] = table.names[i];
    v.enumField("m_LayerIndex", m_LayerIndex, names);
}

}  // namespace toolkit
