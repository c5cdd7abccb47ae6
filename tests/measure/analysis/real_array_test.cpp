// The in-place operations on arrays of 6-byte reals on small known series.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "measure/analysis/real_array.h"

namespace valdoran {
namespace {

// Each operation changes a short series whose result can be worked out by hand. Series converts to
// 6-byte reals and Values converts back for exact comparison, while ExpectNear serves results that
// are subject to rounding. For the mean, the running sum, the scaling and the ramp the bounds are
// inclusive indices from 0, so a last index of 2 covers three entries.
std::vector<TReal6> Series(std::initializer_list<Extended> values) {
    std::vector<TReal6> v;
    for (Extended x : values) v.push_back(TReal6::From(x));
    return v;
}

std::vector<Extended> Values(const std::vector<TReal6>& v) {
    std::vector<Extended> out;
    for (const TReal6& x : v) out.push_back(x.ToExtended());
    return out;
}

void ExpectNear(const std::vector<TReal6>& v, const std::vector<Extended>& expected) {
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(static_cast<double>(v[i].ToExtended()), static_cast<double>(expected[i]), 1e-9)
            << i;
}

TEST(RealArray, MeanAndTheRunningSumOfDeviations) {
    std::vector<TReal6> v = Series({1, 2, 3, 10});
    EXPECT_EQ(RealArrayMean(0, 2, v), 2);
    EXPECT_EQ(RealArrayMean(3, 3, v), 10);
    // The mean of 1, 2, 3 is 2, the deviations are -1, 0, 1 and their running sums -1, -1, 0.
    // Index 3 lies outside and keeps its 10.
    RealArrayIntegrate(2, v);
    EXPECT_EQ(Values(v), (std::vector<Extended>{-1, -1, 0, 10}));
    std::vector<TReal6> one = Series({5});
    RealArrayIntegrate(0, one);
    EXPECT_EQ(Values(one), (std::vector<Extended>{0}));
}

TEST(RealArray, SmoothingOnlyForAFactorBetweenZeroAndOne) {
    struct Case {
        Extended a;
        std::vector<Extended> after;
    } cases[] = {{0.8L, {0, 2, 3.6L, 4.88L}}, {0, {0, 10, 10, 10}}, {1, {0, 10, 10, 10}}};
    for (const Case& c : cases) {
        std::vector<TReal6> v = Series({0, 10, 10, 10});
        RealArraySmooth(3, v, c.a);
        ExpectNear(v, c.after);
    }
    std::vector<TReal6> empty;
    RealArraySmooth(3, empty, 0.5L);
    // A count above 10000 smooths indices 1..10000 only.
    std::vector<TReal6> longer(10002, TReal6::From(8));
    // Starting from 0, the first smoothed value is 0.5 · 0 + 0.5 · 8 = 4.
    longer[0] = TReal6{};
    RealArraySmooth(20000, longer, 0.5L);
    EXPECT_EQ(longer[1].ToExtended(), 4);
    EXPECT_EQ(longer[10001].ToExtended(), 8);
}

TEST(RealArray, OffsetScaleAndRamp) {
    std::vector<TReal6> v = Series({5, 1});
    // The offset is added before scaling: (5 + 10) · 2 = 30.
    RealArrayOffsetScale(0, v, 10, 2);
    EXPECT_EQ(Values(v), (std::vector<Extended>{30, 1}));
    RealArrayRamp(1, v, 0.5L);
    EXPECT_EQ(Values(v), (std::vector<Extended>{0, 0.5L}));
    RealArrayRamp(5, v, 1);  // the array ends first
    EXPECT_EQ(v.size(), 2u);
}

TEST(RealArray, SineTestCurvesGrowInFrequencyPhaseAndAmplitude) {
    std::vector<TReal6> v(10001);
    RealArraySine(0, 10000, 8, v, 1, 2, 1);
    EXPECT_NEAR(static_cast<double>(v[0].ToExtended()), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(v[10000].ToExtended()), 1 + 2 * std::sin(1.0), 1e-9);
    // Curve 1 has twice the amplitude of curve 0, 4 instead of 2, starts at phase π/8, and reaches
    // the angle 1.0 at index 5000 instead of 10000.
    RealArraySine(1, 10000, 8, v, 1, 2, 1);
    EXPECT_NEAR(static_cast<double>(v[0].ToExtended()), 1 + 4 * std::sin(std::numbers::pi / 8),
                1e-9);
    EXPECT_NEAR(static_cast<double>(v[5000].ToExtended()),
                1 + 4 * std::sin(1.0 + std::numbers::pi / 8), 1e-9);
    // A divisor of 0 for the phase must still give a finite value.
    RealArraySine(0, 10000, 0, v, 1, 1, 0);
    EXPECT_EQ(v[0].ToExtended(), 0);
    // Beyond a limit between these two arguments the result is 0 instead of a sine.
    EXPECT_EQ(SineOrZero(1e19L), 0);
    EXPECT_NE(SineOrZero(1e18L), 0);
}

}  // namespace
}  // namespace valdoran
