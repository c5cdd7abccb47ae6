#pragma once
// Operations in place on arrays of 6-byte reals (a value series of a graph,
// a column of a measurement file): the mean of a stretch, the running sum
// of the deviations from the mean, exponential smoothing, offset and
// factor, a ramp and a sine test curve. Arithmetic is extended; each result
// is stored back as a 6-byte real, in ascending index order, so that a
// step reads the already changed value before it. Indices past the end of
// the array are left out.

#include <cstdint>
#include <span>

#include "foundation/numbers/real6.h"

namespace valdoran {

inline constexpr std::uint16_t kRealArrayMaxIndex = 10000;

// (v(a) + … + v(b)) / (b − a + 1); the caller passes a <= b.
Extended RealArrayMean(std::uint16_t a, std::uint16_t b, std::span<const TReal6> v);
// v(i) := the sum of v(0..i) − mean(0..n), for i = 0..n.
void RealArrayIntegrate(std::uint16_t n, std::span<TReal6> v);
// s := v(0); v(i) := s := a·s + (1 − a)·v(i) for i = 1..min(n, 10000);
// nothing unless 0 < a < 1.
void RealArraySmooth(std::uint16_t n, std::span<TReal6> v, Extended a);
// v(i) := (v(i) + offset) · factor, for i = 0..n.
void RealArrayOffsetScale(std::uint16_t n, std::span<TReal6> v, Extended offset, Extended factor);
// v(i) := step · i, for i = 0..n.
void RealArrayRamp(std::uint16_t n, std::span<TReal6> v, Extended step);
// Test curve k of c: v(i) := sin(f·i + p·k) · r2 · (k + 1) + r3 for
// i = 0..n, with f = r1 · (k + 1) / n and p = π / c (0 when c is 0).
void RealArraySine(std::uint16_t k, std::uint16_t n, std::uint16_t c, std::span<TReal6> v,
                   Extended r1, Extended r2, Extended r3);

// The sine, taken as 0 for an argument of magnitude 2^63 or more.
Extended SineOrZero(Extended x);

}  // namespace valdoran
