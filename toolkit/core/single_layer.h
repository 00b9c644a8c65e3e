#pragma once
// One physics layer as a data field: its index and its one-bit mask. In data files the index
// is given by layer name or by number: {"m_LayerIndex": "BulletAlly"} or {"m_LayerIndex": 9}.
#include <cstdint>

namespace engine {
class FieldVisitor;
}

namespace toolkit {

struct SingleLayer {
    int m_LayerIndex = 0;

    int LayerIndex() const { return m_LayerIndex; }
    // 1 shifted left by the index mod 32; layer 31 gives the top bit.
    std::uint32_t Mask() const {
        return std::uint32_t{1} << (static_cast<unsigned>(m_LayerIndex) & 31u);
    }
    // Keeps `layerIndex` only when it is from 1 to 31; anything else leaves the index as it was.
    void Set(int layerIndex);

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace toolkit
