/*
 * Defines the program-wide language setting, constant-initialised and so readable during static
 * initialisation.
 */
#include "foundation/text/program_language.h"

namespace valdoran {

std::uint8_t ProgramLanguage = 0;

}  // namespace valdoran
