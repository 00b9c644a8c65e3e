/*
 * Counts up atomically from 0, so concurrent callers get distinct indices.
 */
#include "engine/core/component_set.h"

#include <atomic>

namespace engine {

size_t newComponentSetIndex() {
    static std::atomic<size_t> count{0};
    return count++;
}

}  // namespace engine
