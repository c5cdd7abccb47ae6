#pragma once
// The program language, a program setting: 0 German, 1 English, 2 and
// above a language of the dictionary service.

#include <cstdint>

namespace valdoran {

extern std::uint8_t ProgramLanguage;

}  // namespace valdoran
