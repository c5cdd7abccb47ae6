#pragma once
// Letter case of file names.
//
// File names are compared without regard to letter case by the Windows-1252
// rules: a-z, the accented letters 224..254 (except the division sign 247)
// and the three letters of 0x9A, 0x9C, 0x9E and 0xFF have upper-case forms;
// the sharp s has none.

#include <string>
#include <string_view>

namespace valdoran {

// The upper-case form of one Windows-1252 character.
char NameUpCase(char c);

// The upper-case form of a Windows-1252 text.
std::string NameUpCase(std::string_view s);

// True when two Windows-1252 names are equal without regard to case.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

}  // namespace valdoran
