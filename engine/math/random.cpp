/*
 * Provides two unrelated generators: a subtractive one over a 55-entry ring, and an xorshift one
 * over four 32-bit words. SeededRandom draws everything through sample(), which overwrites one
 * table entry per call, so the number and order of calls decide what follows. UniformRandom
 * likewise derives its floats, ranges and points from nextBits(). sharedRandom() hands out one
 * instance, so its callers all advance the same sequence.
 */
#include "engine/math/random.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr std::int32_t kMaxValue = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;
constexpr std::int32_t kSubtractLag = 21;

// The reference generator relies on 32-bit two's-complement wrap-around.
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    auto& table = state_.seedArray;
    // The absolute value of the smallest int32 does not fit in an int32, so it is replaced by the
    // largest. Dropping the sign means seeds 5 and -5 give the same sequence.
    std::int32_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? kMaxValue : std::abs(seed);
    std::int32_t mj = kSeedBase - magnitude;
    table[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 visits each of the slots 1 to 54 once. Slot
        // 55 was set above and slot 0 stays unused.
        int ii = (21 * i) % 55;
        table[ii] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) mk = wrapAdd(mk, kMaxValue);
        mj = table[ii];
    }
    for (int round = 1; round < 5; ++round) {
        for (int i = 1; i < 56; ++i) {
            // Each entry is reduced by the one 31 places ahead in the ring: entry 1 uses 32, entry
            // 25 uses 1. The update is in place, so later entries see values already changed in
            // this round, and the loop order affects the result.
            table[i] = wrapSub(table[i], table[1 + (i + 30) % 55]);
            if (table[i] < 0) table[i] = wrapAdd(table[i], kMaxValue);
        }
    }
    state_.inext = 0;
    // The first sample therefore reads entries 1 and 22. Both indices advance together and wrap
    // from 55 to 1, skipping slot 0.
    state_.inextp = kSubtractLag;
}

std::int32_t SeededRandom::sample() {
    int a = state_.inext + 1 >= kStateSize ? 1 : state_.inext + 1;
    int b = state_.inextp + 1 >= kStateSize ? 1 : state_.inextp + 1;
    std::int32_t result = wrapSub(state_.seedArray[a], state_.seedArray[b]);
    // Together with the next line this keeps the result in [0, kMaxValue). kMaxValue itself would
    // make nextDouble() reach 1.
    if (result == kMaxValue) --result;
    if (result < 0) result = wrapAdd(result, kMaxValue);
    state_.seedArray[a] = result;
    state_.inext = a;
    state_.inextp = b;
    return result;
}

// Combines two samples, the first as magnitude and the second's parity as sign, to get about twice
// as many distinct values as one sample offers. The sum runs from 0 to 2 * kMaxValue - 2, so
// dividing by 2 * kMaxValue - 1 stays below 1.
double SeededRandom::sampleForLargeRange() {
    std::int32_t magnitude = sample();
    bool negative = sample() % 2 == 0;
    double d = negative ? -static_cast<double>(magnitude) : magnitude;
    d += kMaxValue - 1;
    d /= 2.0 * kMaxValue - 1.0;
    return d;
}

std::int32_t SeededRandom::next() {
    return sample();
}

std::int32_t SeededRandom::next(std::int32_t min, std::int32_t max) {
    if (min > max) throw std::out_of_range("SeededRandom::next: min is greater than max");
    // The difference needs 64 bits: the full int32 range spans 4294967295. Spans above kMaxValue
    // use the finer two-sample path, which advances the state twice instead of once.
    std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span <= kMaxValue) {
        return static_cast<std::int32_t>(nextDouble() * static_cast<double>(span)) + min;
    }
    auto offset = static_cast<std::int64_t>(sampleForLargeRange() * static_cast<double>(span));
    return static_cast<std::int32_t>(offset + min);
}

double SeededRandom::nextDouble() {
    return sample() * (1.0 / kMaxValue);
}

bool SeededRandom::restore(const State& state) {
    auto inRange = [](std::int32_t i) { return i >= 0 && i < kStateSize; };
    // sample() uses these indices to read the table, so both are checked before anything is
    // assigned.
    if (!inRange(state.inext) || !inRange(state.inextp)) return false;
    state_ = state;
    return true;
}

UniformRandom::UniformRandom(std::uint32_t seed) {
    this->seed(seed);
}

void UniformRandom::seed(std::uint32_t seed) {
    // Spread the seed over the four words; x_ = seed, y_ is never 0, so the state is never all
    // zeros (a fixed point of xorshift).
    constexpr std::uint32_t kSpread = 1812433253u;
    x_ = seed;
    y_ = x_ * kSpread + 1;
    z_ = y_ * kSpread + 1;
    w_ = z_ * kSpread + 1;
}

std::uint32_t UniformRandom::nextBits() {
    // The oldest word is mixed into the newest while the others move down one place, so a word
    // takes part in four steps before it is discarded.
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float UniformRandom::value() {
    // The low 23 bits convert to float exactly, so all ones divides to exactly 1 and all zeros to
    // 0.
    constexpr std::uint32_t kMantissa = 0x7FFFFF;
    return static_cast<float>(nextBits() & kMantissa) / static_cast<float>(kMantissa);
}

float UniformRandom::range(float min, float max) {
    // Weighted form so that 0 and 1 map exactly onto min and max.
    float v = value();
    return min * (1.0f - v) + max * v;
}

int UniformRandom::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales 32 random bits onto the span with a multiply and a shift. With a span of 10, bits of
    // 0x80000000 give offset 5. The product fits in 64 bits because both factors are below 2^32.
    auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(nextBits()) * span) >> 32);
    return static_cast<int>(min + offset);
}

Vec3 UniformRandom::insideUnitSphere() {
    // Draws points in the enclosing cube until one falls in the sphere, which keeps the density
    // even. Each attempt uses three draws, so the number consumed varies from call to call.
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 UniformRandom::onUnitCircle() {
    float angle = value() * glm::two_pi<float>();
    return {std::cos(angle), std::sin(angle)};
}

Vec2 UniformRandom::insideUnitCircle() {
    // sqrt keeps the density uniform over the area.
    float radius = std::sqrt(value());
    return onUnitCircle() * radius;
}

UniformRandom& sharedRandom() {
    // Process-wide on purpose: the one generator the random helpers share (see random.h).
    static UniformRandom instance;
    return instance;
}

}  // namespace engine
