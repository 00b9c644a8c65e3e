#pragma once
// Weighted draws: a list of elements, each with a relative chance.
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/fields.h"
#include "engine/math/random.h"

namespace toolkit {

template <class T>
struct RandomPoolElement {
    using ElementType = T;

    T element{};
    // Relative chance; 0 or less is never drawn.
    int weight = 1;

    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "element", element);
        // 0 leaves the entry out; the sum of the pool is checked where it is drawn.
        engine::visit(v, "weight", weight, engine::Limits<int>{0, 1000000});
    }
};

namespace RandomPoolUtils {

namespace detail {
// Logs that a pool's weights cannot be drawn from (their sum is negative or too large).
void reportInvalidTotal(std::int64_t total);
}  // namespace detail

// The sum of every weight in the pool, zero and negative ones included.
template <class Pool>
std::int64_t getPoolMaxValue(const Pool& pool) {
    std::int64_t total = 0;
    for (const auto& entry : pool) total += entry.weight;
    return total;
}

// Draws r from 0 to the total weight, both included, then returns the first entry of positive
// weight at which the running sum of positive weights reaches r. The first positive entry thus
// has one chance more than its weight (weights 1 and 3: the first 2 times in 5, the second 3
// times in 5). An empty pool, or one of total 0, still uses one value of the generator and
// returns the default element. A negative total (or one beyond the generator's range) is a
// programming error: an error line, the default element, and the generator is not used.
template <class Pool>
auto DrawElementFromPool(engine::SeededRandom& random, const Pool& pool)
    -> std::remove_cvref_t<decltype(std::begin(pool)->element)> {
    using Element = std::remove_cvref_t<decltype(std::begin(pool)->element)>;
    const std::int64_t total = getPoolMaxValue(pool);
    if (total < 0 || total >= std::numeric_limits<std::int32_t>::max()) {
        detail::reportInvalidTotal(total);
        return Element{};
    }
    const std::int64_t r = random.next(0, static_cast<std::int32_t>(total) + 1);
    std::int64_t sum = 0;
    for (const auto& entry : pool) {
        if (entry.weight < 1) continue;
        sum += entry.weight;
        if (sum >= r) return entry.element;
    }
    return Element{};
}

}  // namespace RandomPoolUtils
}  // namespace toolkit
