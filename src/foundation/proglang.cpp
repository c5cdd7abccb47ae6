/*
 * Storage for a single byte shared across the program, initially 0.
 */
#include "foundation/proglang.h"

namespace valdoran {

std::uint8_t ProgramLanguage = 0;

}  // namespace valdoran
