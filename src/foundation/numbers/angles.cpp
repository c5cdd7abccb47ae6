#include "foundation/numbers/angles.h"

#include <cmath>
#include <numbers>

namespace valdoran {

namespace {

constexpr Extended kDegreesPerRadian = 57.295779513082320877L;
// Beyond this many turns a value is first brought near the range in one
// step, so that huge angles do not take billions of steps.
constexpr Extended kDirectReduction = 1024.0L;

// Brings a into (low, high] (lowInclusive false) or [low, high] by steps of
// the period; every step is stored back as a 6-byte real.
TReal6 Wrap(Extended a, Extended period, Extended low, Extended high, bool lowInclusive) {
    // The remainder is put one period beyond the range's end it came from,
    // so that the steps below end where stepping from a itself would.
    if (std::fabs(a) > kDirectReduction * period) {
        a = std::fmod(a, period) + (a > 0 ? period : -period);
    }
    TReal6 r = TReal6::From(a);
    while (r > high) r = TReal6::From(r - period);
    while (lowInclusive ? r < low : r <= low) r = TReal6::From(r + period);
    return r;
}

}  // namespace

// Function-local constants: globals of other files that are initialised
// before this file's see them too.
TReal6 Pi6() {
    static const TReal6 pi = TReal6::From(std::numbers::pi_v<Extended>);
    return pi;
}
TReal6 TwoPi6() {
    static const TReal6 twoPi = TReal6::From(2 * std::numbers::pi_v<Extended>);
    return twoPi;
}

TReal6 NormalizeAngle(Extended angle) {
    return Wrap(angle, TwoPi6(), -Pi6(), Pi6(), false);
}

void NormalizeAngleVar(TReal6& angle) {
    angle = NormalizeAngle(angle);
}

TReal6 AdaptAngle(Extended angle) {
    return Wrap(angle, TwoPi6(), -Pi6(), Pi6(), true);
}

TReal6 NormalizeDeg180(Extended degrees) {
    return Wrap(degrees, 360, -180, 180, true);
}

TReal6 NormalizeDeg360(Extended degrees) {
    return Wrap(degrees, 360, -360, 360, true);
}

TReal6 DegToRad(Extended degrees) {
    if (degrees == 180) return Pi6();
    if (degrees == 360) return TwoPi6();
    return TReal6::From(degrees / kDegreesPerRadian);
}

TReal6 RadToDeg(Extended radians) {
    if (radians == Pi6().ToExtended()) return TReal6::From(180);
    if (radians == TwoPi6().ToExtended()) return TReal6::From(360);
    return TReal6::From(radians * kDegreesPerRadian);
}

TReal6 RadToDeg180(Extended radians) {
    return NormalizeDeg180(RadToDeg(radians));
}

void SinCos(Extended angle, TReal6& sine, TReal6& cosine) {
    if (angle == 0) {
        sine = TReal6::From(0);
        cosine = TReal6::From(1);
        return;
    }
    sine = TReal6::From(std::sin(angle));
    cosine = TReal6::From(std::cos(angle));
}

TReal6 ArcSinLimited(Extended x) {
    if (x > -1 && x < 1) {
        const Extended root = std::sqrt(1 - x * x);
        if (root > 1e-6L) return TReal6::From(std::atan(x / root));
    }
    return TReal6::From(x >= 0 ? Pi6() / 2 : -Pi6() / 2);
}

TReal6 LimitedRatio(Extended numerator, Extended denominator) {
    if (std::fabs(denominator) > 1e-20L) return TReal6::From(numerator / denominator);
    return TReal6::From(numerator * denominator >= 0 ? 1e20L : -1e20L);
}

TReal6 TanLimited(Extended angle) {
    TReal6 s, c;
    SinCos(angle, s, c);
    return LimitedRatio(s, c);
}

TReal6 CotLimited(Extended angle) {
    TReal6 s, c;
    SinCos(angle, s, c);
    return LimitedRatio(c, s);
}

TReal6 AngleOfVector(Extended y, Extended x) {
    if (y == 0) return x < 0 ? Pi6() : TReal6::From(0);
    if (std::fabs(x) <= 1e-10L) return TReal6::From(y > 0 ? Pi6() / 2 : -Pi6() / 2);
    Extended a = std::atan(y / x);
    if (x < 0) a += Pi6();
    if (a > Pi6()) a -= TwoPi6();
    return TReal6::From(a);
}

}  // namespace valdoran
