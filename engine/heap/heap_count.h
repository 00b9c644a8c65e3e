#pragma once
// Counts heap allocations made through operator new, for programs that opt in by linking
// engine_heap: its object replaces the global operator new and delete (over malloc and free).
// The count costs one relaxed atomic add per allocation, so nothing in a frame that allocates
// nothing. Tests prove steady frames allocate nothing with it; the debug panel shows it per frame.
#include <cstddef>

namespace engine {

// Allocations since the program started, from every thread.
size_t heapAllocationCount();
// Those the calling thread made: a frame's own, without what background writers allocate.
size_t threadHeapAllocationCount();

}  // namespace engine
