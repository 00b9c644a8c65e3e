#pragma once
// Uniform choices on the seeded generator: integer ranges with both ends included, list
// indices and elements, float ranges, coin flips, and saving / restoring a generator's state.
// None of them keeps a generator of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/random.h"

namespace toolkit {

// A generator's complete internal state as bytes, as written by RandomExtensions::Save.
struct RandomState {
    std::vector<std::uint8_t> State;
};

namespace RandomExtensions {

// A value in [lo, hi] with lo / hi the smaller / larger of the two, both ends included.
// n1 == n2 returns n1 without using the generator.
int MinMax(engine::SeededRandom& random, int n1, int n2);
// MinMax(random, 0, listCount - 1): one element uses no value of the generator.
int ListIndex(engine::SeededRandom& random, int listCount);
template <class Collection>
int ListIndex(engine::SeededRandom& random, const Collection& collection) {
    return ListIndex(random, static_cast<int>(std::size(collection)));
}
// A uniformly chosen element. An empty list is a programming error: it logs an error and
// returns a default value (the index is drawn first, as for any list).
template <class List>
auto ListElem(engine::SeededRandom& random, const List& list) -> typename List::value_type {
    const int index = ListIndex(random, list);
    if (index < 0 || static_cast<size_t>(index) >= std::size(list)) {
        engine::log::error(
            "RandomExtensions.ListElem: the list is empty, there is no element to pick");
        return typename List::value_type{};
    }
    return list[static_cast<size_t>(index)];
}
// min + (max - min) * next double, in double precision, rounded to float: [min, max).
float MinMax(engine::SeededRandom& random, float min, float max);
// next double >= 0.5.
bool Bool(engine::SeededRandom& random);

RandomState Save(const engine::SeededRandom& random);
// A generator continuing the exact sequence of the saved one; none (and an error line) when
// the bytes do not describe a generator.
std::optional<engine::SeededRandom> Restore(const RandomState& state);

}  // namespace RandomExtensions
}  // namespace toolkit
