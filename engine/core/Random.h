#pragma once

#include <cstdint>

namespace engine {

// A seeded random source with the same sequence on every machine (xoshiro128** seeded through
// splitmix64); the standard library's distributions differ between implementations.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // A value in [0, 1).
    float Value();
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);
    // A normally distributed value with mean 0 and deviation 1 (two uniform draws).
    float Gaussian();

private:
    std::uint32_t m_state[4] = {};
};

} // namespace engine
