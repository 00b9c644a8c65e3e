/*
 * Draws ranges, indices and coin flips from a generator the caller passes in, and turns that
 * generator's state into bytes and back. List indices go through the integer MinMax, so both share
 * its rule for equal ends. Save and Restore share one fixed layout, and Restore checks the size
 * and header before it decodes a single number.
 */
#include "toolkit/core/random_extensions.h"

#include <cstring>

#include "toolkit/core/random_pool.h"

namespace toolkit {

namespace RandomPoolUtils::detail {
void reportInvalidTotal(std::int64_t total) {
    engine::log::error("RandomPoolUtils.DrawElementFromPool: the weights of the pool sum to " +
                       std::to_string(total) + ", which cannot be drawn from");
}
}  // namespace RandomPoolUtils::detail

namespace RandomExtensions {
namespace {

// "SRND", a version byte, then the 56 seeds and the two indices, little-endian.
constexpr std::uint8_t kMagic[4] = {'S', 'R', 'N', 'D'};
constexpr std::uint8_t kVersion = 1;
constexpr size_t kStateInts = engine::SeededRandom::kStateSize + 2;
// With 56 seeds and two indices this is 4 + 1 + 58 * 4 = 237 bytes; Restore accepts no other size.
constexpr size_t kStateBytes = sizeof(kMagic) + 1 + kStateInts * 4;

void putInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(bits >> shift));
}

std::int32_t getInt(const std::uint8_t* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(in[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

int MinMax(engine::SeededRandom& random, int n1, int n2) {
    if (n1 == n2) return n1;
    // 64-bit, because hi - lo + 1 can reach 2^32 for the full int range. With 5 and 2, lo is 2 and
    // the span is 4, so a next() of 10 gives 2 + 10 % 4 = 4.
    const std::int64_t lo = n1 < n2 ? n1 : n2;
    const std::int64_t hi = n1 < n2 ? n2 : n1;
    return static_cast<int>(lo + random.next() % (hi - lo + 1));
}

int ListIndex(engine::SeededRandom& random, int listCount) {
    // A count of 0 makes the range -1 to 0, so a caller has to check the result against the list,
    // as ListElem does.
    return MinMax(random, 0, listCount - 1);
}

float MinMax(engine::SeededRandom& random, float min, float max) {
    return static_cast<float>(double(min) + (double(max) - double(min)) * random.nextDouble());
}

bool Bool(engine::SeededRandom& random) {
    return random.nextDouble() >= 0.5;
}

RandomState Save(const engine::SeededRandom& random) {
    const engine::SeededRandom::State& state = random.state();
    RandomState saved;
    saved.State.reserve(kStateBytes);
    saved.State.insert(saved.State.end(), std::begin(kMagic), std::end(kMagic));
    saved.State.push_back(kVersion);
    for (std::int32_t seed : state.seedArray) putInt(saved.State, seed);
    putInt(saved.State, state.inext);
    putInt(saved.State, state.inextp);
    return saved;
}

std::optional<engine::SeededRandom> Restore(const RandomState& saved) {
    const std::vector<std::uint8_t>& bytes = saved.State;
    // The size is compared first, so the header checks and the reads below stay inside the buffer.
    if (bytes.size() != kStateBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 ||
        bytes[sizeof(kMagic)] != kVersion) {
        engine::log::error("RandomExtensions.Restore: the data is not a saved random generator");
        return std::nullopt;
    }
    engine::SeededRandom::State state;
    const std::uint8_t* in = bytes.data() + sizeof(kMagic) + 1;
    for (auto& seed : state.seedArray) {
        seed = getInt(in);
        in += 4;
    }
    state.inext = getInt(in);
    state.inextp = getInt(in + 4);
    // Seed 0 is only a starting point; restore() replaces the state or refuses it.
    engine::SeededRandom random(0);
    if (!random.restore(state)) {
        engine::log::error("RandomExtensions.Restore: the saved generator state is out of range");
        return std::nullopt;
    }
    return random;
}

}  // namespace RandomExtensions
}  // namespace toolkit
