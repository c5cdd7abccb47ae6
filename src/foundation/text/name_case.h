#pragma once
// Comparing names without regard to letter case (the Windows-1252 case pairs
// of ToUpperChar, char_class.h).

#include <string_view>

namespace valdoran {

// True when two Windows-1252 texts are equal without regard to case.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

}  // namespace valdoran
