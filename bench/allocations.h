#pragma once
// Runs a benchmark's step once an iteration and reports the heap allocations it makes, per
// iteration, under `counter`.
#include <benchmark/benchmark.h>

#include "tests/support/alloc_counter.h"

template <class Step>
void runCountingAllocations(benchmark::State& state, const char* counter, Step&& step) {
    size_t allocations = 0;
    for (auto _ : state) {
        testing_support::AllocationScope scope;
        step();
        allocations += scope.count();
    }
    state.counters[counter] = double(allocations) / double(state.iterations());
}
