/*
 * Passes over a span of 6-byte reals; those that change it store each result back in its own cell.
 * The length is given as a last index, inclusive, which LastIndex clips to the span. Running sums
 * and the smoothed value are carried in Extended between steps, so the rounding of a stored cell
 * does not feed into the next one.
 */
#include "measure/analysis/real_array.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace valdoran {

namespace {

// The last index 0..n that the array has; -1 for an empty array.
long LastIndex(std::size_t n, std::size_t size) {
    // n = 4 on three cells gives 2. An empty span gives −1, which needs the signed type so that
    // the loops starting at 0 do not run.
    return static_cast<long>(std::min(n + 1, size)) - 1;
}

}  // namespace

Extended SineOrZero(Extended x) {
    // Catches infinity as well, for which std::sin would give NaN.
    return std::fabs(x) >= 9223372036854775808.0L ? 0 : std::sin(x);
}

Extended RealArrayMean(std::uint16_t a, std::uint16_t b, std::span<const TReal6> v) {
    Extended sum = 0;
    for (long i = a; i <= LastIndex(b, v.size()); ++i)
        sum += v[static_cast<std::size_t>(i)].ToExtended();
    return sum / (static_cast<Extended>(b) - a + 1);
}

void RealArrayIntegrate(std::uint16_t n, std::span<TReal6> v) {
    // Taken before the loop, which overwrites the cells it is formed from: 1, 2, 3 has the mean 2
    // and becomes −1, −1, 0.
    const Extended mean = RealArrayMean(0, n, v);
    Extended s = 0;
    for (long i = 0; i <= LastIndex(n, v.size()); ++i) {
        TReal6& cell = v[static_cast<std::size_t>(i)];
        s += cell.ToExtended() - mean;
        cell = TReal6::From(s);
    }
}

void RealArraySmooth(std::uint16_t n, std::span<TReal6> v, Extended a) {
    // Written as a negation so that a NaN factor is refused too.
    if (!(a > 0 && a < 1) || v.empty()) return;
    Extended s = v[0].ToExtended();
    const long last = LastIndex(std::min<std::uint16_t>(n, kRealArrayMaxIndex), v.size());
    for (long i = 1; i <= last; ++i) {
        TReal6& cell = v[static_cast<std::size_t>(i)];
        s = a * s + (1 - a) * cell.ToExtended();
        cell = TReal6::From(s);
    }
}

void RealArrayOffsetScale(std::uint16_t n, std::span<TReal6> v, Extended offset, Extended factor) {
    for (long i = 0; i <= LastIndex(n, v.size()); ++i) {
        TReal6& cell = v[static_cast<std::size_t>(i)];
        cell = TReal6::From((cell.ToExtended() + offset) * factor);
    }
}

void RealArrayRamp(std::uint16_t n, std::span<TReal6> v, Extended step) {
    for (long i = 0; i <= LastIndex(n, v.size()); ++i)
        v[static_cast<std::size_t>(i)] = TReal6::From(step * i);
}

void RealArraySine(std::uint16_t k, std::uint16_t n, std::uint16_t c, std::span<TReal6> v,
                   Extended r1, Extended r2, Extended r3) {
    const Extended f = n == 0 ? 0 : r1 * (k + 1) / n;  // one value: only the phase
    const Extended p = c == 0 ? 0 : std::numbers::pi_v<Extended> / c;
    for (long i = 0; i <= LastIndex(n, v.size()); ++i)
        v[static_cast<std::size_t>(i)] =
            TReal6::From(SineOrZero(f * i + p * k) * r2 * (k + 1) + r3);
}

}  // namespace valdoran
