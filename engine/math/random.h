#pragma once
// Random number generators: a seedable subtractive generator whose sequences match the common
// managed-runtime generator bit for bit (used where results must be reproducible from a seed,
// e.g. level generation), and a small fast uniform generator shared by gameplay.
#include <array>
#include <cstdint>

#include "engine/math/types.h"

namespace engine {

// Knuth's subtractive generator with the seeding of the .NET System.Random class.
class SeededRandom {
public:
    static constexpr int kStateSize = 56;

    // Complete internal state; restoring it continues the exact same sequence.
    struct State {
        std::array<std::int32_t, kStateSize> seedArray{};
        std::int32_t inext = 0;
        std::int32_t inextp = 0;
        bool operator==(const State&) const = default;
    };

    explicit SeededRandom(std::int32_t seed);

    // In [0, 2^31 - 1).
    std::int32_t next();
    // In [min, max); min when min == max (a value is still drawn). Throws std::out_of_range
    // when min > max.
    std::int32_t next(std::int32_t min, std::int32_t max);
    // In [0, 1).
    double nextDouble();

    const State& state() const { return state_; }
    // False (and nothing changes) when the state's indices are out of range.
    bool restore(const State& state);

private:
    std::int32_t sample();
    double sampleForLargeRange();

    State state_;
};

// Marsaglia's xorshift128.
class UniformRandom {
public:
    explicit UniformRandom(std::uint32_t seed = 0);
    void seed(std::uint32_t seed);

    std::uint32_t nextBits();
    // In [0, 1], both ends included.
    float value();
    // In [min, max], both ends included (also when min > max).
    float range(float min, float max);
    // In [min, max); min when max <= min.
    int range(int min, int max);

    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    Vec2 onUnitCircle();

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// The process-wide uniform generator. It starts from seed 0 so runs are reproducible; the app
// seeds it once at start-up, and tests seed it as they need.
UniformRandom& sharedRandom();

}  // namespace engine
