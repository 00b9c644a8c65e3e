/*
 * Hands out distinct indexes counting up from 0, across threads too.
 */
#include "engine/core/live_set.h"

#include <atomic>

namespace engine {

size_t newLiveSetIndex() {
    static std::atomic<size_t> count{0};
    return count++;
}

}  // namespace engine
