#pragma once
// Counts heap allocations made through operator new on the calling thread, to prove a steady
// frame makes none (the analytics writer's thread allocates as it likes).
#include <cstddef>

namespace testing_support {

size_t allocationCount();

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope();
    size_t count() const;

private:
    size_t start_;
};

}  // namespace testing_support
