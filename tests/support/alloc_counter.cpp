/*
 * Measures a stretch of code by subtracting the engine's heap count for this thread at its start.
 */
#include "tests/support/alloc_counter.h"

#include "engine/heap/heap_count.h"

namespace testing_support {

size_t allocationCount() {
    return engine::threadHeapAllocationCount();
}

AllocationScope::AllocationScope() : start_(allocationCount()) {}

size_t AllocationScope::count() const {
    return allocationCount() - start_;
}

}  // namespace testing_support
