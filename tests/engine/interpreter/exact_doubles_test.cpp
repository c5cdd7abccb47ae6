// The remainder through a divisor's reciprocal gives what the division
// gives, for every 16-bit divisor.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/interpreter/exact_doubles.h"

namespace valdoran {
namespace {

TEST(RemainderBy, GivesTheDivisionsRemainderForEverySixteenBitDivisor) {
    long long mismatches = 0;
    const auto check = [&](unsigned a, unsigned d) {
        const auto r = RemainderBy(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(d),
                                   ReciprocalOf(static_cast<std::uint16_t>(d)));
        if (r != a % d && ++mismatches <= 5) ADD_FAILURE() << a << " modulo " << d << " gave " << r;
    };
    // Every divisor, with the numbers around its multiples and the ends.
    for (unsigned d = 1; d <= 0xFFFF; ++d) {
        const unsigned top = 0xFFFF - 0xFFFF % d;  // the largest multiple
        for (const unsigned a : {0u, 1u, d - 1, d, d + 1, 2 * d - 1, 2 * d, top - 1, top, 0x7FFFu, 0x8000u,
                                 0xFFFEu, 0xFFFFu})
            if (a <= 0xFFFF) check(a, d);
    }
    // Every number, for divisors of every size.
    for (const unsigned d : {1u, 2u, 3u, 7u, 10u, 100u, 255u, 256u, 997u, 1000u, 10007u, 32767u, 32768u,
                             65521u, 65535u})
        for (unsigned a = 0; a <= 0xFFFF; ++a) check(a, d);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace valdoran
