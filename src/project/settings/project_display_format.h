#pragma once
// The number display of the project settings applied program-wide.

#include <cstdint>

#include "project/settings/project_param.h"

namespace valdoran {

// Copies the fixed-point flag (1996), the digits (1274) and the decimals
// (1275) into the program-wide number format; a minimal exponent (1110) of
// -2 or more is first set to -3, and it becomes the program-wide one, which
// is returned.
std::int16_t ApplyProjektDisplayFormat(TProjektParamRec& rec);

}  // namespace valdoran
