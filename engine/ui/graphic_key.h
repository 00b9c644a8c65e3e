#pragma once
// What a graphic's mesh was built from, as words compared whole: a graphic rebuilds its quads
// only when its key changes.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/math/types.h"

namespace engine {

struct GraphicKey {
    static constexpr int kCapacity = 40;
    std::array<uint32_t, kCapacity> words{};
    int size = 0;

    void add(uint32_t w) {
        if (size < kCapacity) words[size++] = w;
    }
    void add(uint64_t w) {
        add(uint32_t(w));
        add(uint32_t(w >> 32));
    }
    void add(int w) { add(uint32_t(w)); }
    void add(bool w) { add(uint32_t(w)); }
    void add(float w) { add(std::bit_cast<uint32_t>(w)); }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Vec4 v) {
        add(Vec2(v.x, v.y));
        add(Vec2(v.z, v.w));
    }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    bool operator==(const GraphicKey& o) const {
        if (size != o.size) return false;
        for (int i = 0; i < size; ++i)
            if (words[i] != o.words[i]) return false;
        return true;
    }
};

}  // namespace engine
