/*
 * Turns a 64-bit seed into four state words and derives number shapes from one 32-bit generator.
 * NextU32 is the single place that advances the state; Value and both Range overloads scale its
 * output, and Gaussian combines two Value results. Equal seeds therefore repeat only if callers
 * make the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::Seed(std::uint64_t seed)
{
    const std::uint64_t a = SplitMix64(seed);
    const std::uint64_t b = SplitMix64(seed);
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextU32()
{
    const std::uint32_t result = Rotl(m_state[1] * 5, 7) * 9;
    // Saved now because m_state[1] is overwritten before this value is mixed in.
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 11);
    return result;
}

float Random::Value()
{
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits, since maxExclusive - min can exceed int. The high half of draw * span is
    // the offset: for Range(10, 16) a draw of 0x80000000 gives 6 / 2 = 3, so 13.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * (static_cast<float>(NextU32()) / 4294967295.0f);
}

// Box-Muller: the first draw is kept away from 0, so the logarithm stays finite.
float Random::Gaussian()
{
    const double u1 = 1.0 - static_cast<double>(Value());
    const double u2 = static_cast<double>(Value());
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2));
}

} // namespace engine
