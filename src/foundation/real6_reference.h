#pragma once
// The 6-byte real conversions written with the library's scaling functions
// (frexp, ldexp, floor). TReal6 converts through the bits of the 80-bit
// extended format instead, which is many times faster; these slower forms
// are the yardstick it is checked against, and the path taken where long
// double is not the 80-bit format.

#include <optional>

#include "foundation/real6.h"

namespace valdoran {

Extended Real6ToExtendedByScaling(const TReal6& r);
std::optional<TReal6> Real6FromExtendedByScaling(Extended value);

}  // namespace valdoran
