#pragma once
// Angles in radians and degrees. Results are 6-byte reals, rounded as they
// are stored; pi and 2 pi are the 6-byte values of these constants, so a
// half and a full turn convert exactly.

#include "foundation/numbers/real6.h"

namespace valdoran {

// The 6-byte pi and 2 pi.
TReal6 Pi6();
TReal6 TwoPi6();

// Radians into the range above -pi and up to pi, by steps of 2 pi.
TReal6 NormalizeAngle(Extended angle);
void NormalizeAngleVar(TReal6& angle);
// Radians into -pi .. pi with both ends included, by steps of 2 pi: pi and
// -pi stay as they are.
TReal6 AdaptAngle(Extended angle);
// Degrees into -180 .. 180 and -360 .. 360, by steps of 360.
TReal6 NormalizeDeg180(Extended degrees);
TReal6 NormalizeDeg360(Extended degrees);

// 180 gives exactly pi and 360 exactly 2 pi; 57.295779513082320877 degrees a radian.
TReal6 DegToRad(Extended degrees);
// pi gives exactly 180 and 2 pi exactly 360.
TReal6 RadToDeg(Extended radians);
TReal6 RadToDeg180(Extended radians);

// Sine and cosine; the angle 0 gives exactly 0 and 1.
void SinCos(Extended angle, TReal6& sine, TReal6& cosine);

// arctan(x / sqrt(1 - x^2)) while that root exceeds 1e-6; else pi/2 for
// x >= 0 and -pi/2 below.
TReal6 ArcSinLimited(Extended x);

// numerator / denominator while the denominator's magnitude exceeds 1e-20;
// else 1e20 with the sign of numerator x denominator (positive for 0).
TReal6 LimitedRatio(Extended numerator, Extended denominator);
// sine / cosine and cosine / sine, limited as above.
TReal6 TanLimited(Extended angle);
TReal6 CotLimited(Extended angle);

// The direction of the vector (x, y), above -pi and up to pi: y = 0 gives pi
// for x < 0 and 0 otherwise; |x| <= 1e-10 gives pi/2 with the sign of y.
TReal6 AngleOfVector(Extended y, Extended x);

}  // namespace valdoran
