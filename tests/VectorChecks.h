#pragma once

#include <gtest/gtest.h>

#include "engine/core/Vector3.h"

namespace testing_support {

// Enough for a few float operations on values near 1.
inline constexpr float kEps = 1e-4f;

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float eps = kEps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace testing_support
