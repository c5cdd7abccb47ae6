#pragma once
// A fax through the fax program of the program settings: the program is
// started, with its window shown, with the parameter text number + " " +
// text (at most 255 characters). Without a fax program nothing is started.

#include <cstddef>
#include <string>
#include <string_view>

namespace valdoran {

inline constexpr std::size_t kFaxNumberLength = 40;
inline constexpr std::size_t kFaxTextLength = 200;

// The fax program's file name (Windows form), program-wide; empty: there is
// no fax program.
std::string& FaxProgramName();

// ok: the fax program was started.
void SendFaxText(std::string_view number, std::string_view text, bool& ok);

}  // namespace valdoran
