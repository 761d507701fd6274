#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// A sum that stops at the ends of int instead of wrapping: gold, counters and levels stay at their
// largest value rather than turning negative.
constexpr int SaturatingAdd(int a, std::int64_t b)
{
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    b = std::clamp(b, kMin - kMax, kMax - kMin);  // so the sum below cannot overflow either
    return static_cast<int>(std::clamp(static_cast<std::int64_t>(a) + b, kMin, kMax));
}

} // namespace engine
