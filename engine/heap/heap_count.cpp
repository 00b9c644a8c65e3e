/*
 * Replaces the global operator new and delete so that allocations can be counted. The new forms
 * end in allocate() or allocateAligned(), which call count() and then take memory from the C heap;
 * the delete forms give it back with free(). Releases do not lower the counters, so a stretch of
 * code is measured by the difference between two readings.
 */
#include "engine/heap/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both counters start from constants, so allocations made by static constructors elsewhere are
// counted too.
std::atomic<size_t> allocations{0};
thread_local size_t threadAllocations = 0;

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
}

void* allocate(size_t size) {
    count();
    // malloc(0) may return null, which would look like a failure, so a request for zero bytes asks
    // for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(size_t size, std::align_val_t align) {
    count();
    const size_t a = static_cast<size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) {
    return allocate(size);
}
void* operator new[](size_t size) {
    return allocate(size);
}
void* operator new(size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
// The nothrow forms too, so that every allocation and release goes through the same heap.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so a failure becomes null
    // here.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t& t) noexcept {
    return operator new(size, a, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// free() also releases what aligned_alloc returned, so the alignment is not needed.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace engine {

size_t heapAllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

size_t threadHeapAllocationCount() {
    return threadAllocations;
}

}  // namespace engine
