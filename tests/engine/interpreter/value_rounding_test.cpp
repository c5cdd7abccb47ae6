// The rounding the interpreter keeps its values with gives exactly the value
// the 6-byte form holds, overflow and underflow included.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/interpreter/value_rounding.h"

namespace valdoran {
namespace {

// Same bits, or both reporting overflow.
::testing::AssertionResult SameAsStored(Extended x) {
    Extended fast = -7;
    const bool fastOk = RoundToReal6(x, fast);
    const auto stored = TReal6::TryFrom(x);
    if (fastOk != stored.has_value())
        return ::testing::AssertionFailure() << x << ": overflow " << !fastOk << " against "
                                             << !stored.has_value();
    if (!fastOk) return ::testing::AssertionSuccess();
    const Extended expected = stored->ToExtended();
    if (std::memcmp(&fast, &expected, 10) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << x << " gives " << fast << " against " << expected;
}

TEST(ValueRounding, EdgesRoundAsTheStoredForm) {
    const Extended half = std::ldexp(1.0L, -40);  // half a unit in the last stored place of 1
    const Extended cases[] = {
        0.0L, -0.0L, 1.0L, -1.0L, 0.1L, -0.1L, 1.0L / 3, 123456.789L,
        1.0L + half,                       // a tie: rounds up in magnitude
        -(1.0L + half),                    // the same below zero
        1.0L + half - std::ldexp(1.0L, -63),  // just below the tie
        2.0L - half,                       // rounds up to the next power of two
        Real6Max(), -Real6Max(), Real6Max() * (1 + half), Real6MinPositive(),
        Real6MinPositive() / 2,            // underflow: zero
        std::ldexp(1.0L, -200),            // far below
        std::ldexp(1.0L, 200),             // overflow
        std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(),
        std::numeric_limits<Extended>::denorm_min(),
    };
    for (const Extended x : cases) EXPECT_TRUE(SameAsStored(x));
}

TEST(ValueRounding, RandomValuesRoundAsTheStoredForm) {
    std::mt19937_64 rng(7);
    for (int k = 0; k < 200000; ++k) {
        const auto bits = static_cast<std::int64_t>(rng());
        const int scale = static_cast<int>(rng() % 300) - 150;
        const Extended x = std::ldexp(static_cast<Extended>(bits), scale - 63);
        ASSERT_TRUE(SameAsStored(x));
    }
}

}  // namespace
}  // namespace valdoran
