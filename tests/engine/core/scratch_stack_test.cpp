/*
 * Recursion takes 41 nested leases from one stack and checks that deeper ones neither move nor
 * overwrite an outer list. A second identical run must then allocate nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scratch_stack.h"
#include "tests/support/alloc_counter.h"

namespace {

// Nested leases each get their own list, and the outer one stays put while deeper ones are made.
void nest(engine::ScratchStack<int>& stack, int depth, std::vector<const int*>& outerData) {
    engine::ScratchStack<int>::Lease lease(stack);
    std::vector<int>& list = lease.list();
    EXPECT_TRUE(list.empty()) << depth;
    list.assign(100, depth);
    outerData.push_back(list.data());
    if (depth < 40) nest(stack, depth + 1, outerData);
    EXPECT_EQ(list.data(), outerData[size_t(depth)]) << depth;
    EXPECT_EQ(std::count(list.begin(), list.end(), depth), 100) << depth;
    outerData.pop_back();
}

TEST(ScratchStack, NestedLeasesKeepTheirOwnListsAndReuseThemWithoutAllocating) {
    engine::ScratchStack<int> stack;
    std::vector<const int*> data;
    // Room for more than the 41 pointers pushed, so this helper vector cannot add to the counted
    // allocations.
    data.reserve(64);
    nest(stack, 0, data);
    testing_support::AllocationScope scope;
    nest(stack, 0, data);
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
