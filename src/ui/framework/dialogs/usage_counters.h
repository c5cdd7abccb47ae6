#pragma once
// How often the picture of each dialog and menu was exported: a counter
// file of 700 16-bit counters (little-endian, counter n at byte 2n) in the
// documentation folder, "dlgexprt.dat" by dialog id and "menexprt.dat" by
// menu number. A missing file is created with 700 zero counters.

#include <cstdint>
#include <optional>
#include <string_view>

namespace valdoran {

inline constexpr int kUsageCounterCount = 700;
inline constexpr const char* kDialogCounterFile = "dlgexprt.dat";
inline constexpr const char* kMenuCounterFile = "menexprt.dat";

// Adds 1 to counter n (0..699) of the file (relative to the documentation
// folder); a counter at 65535 stays there. Numbers outside the file and a
// file too short to hold the counter are refused with a message and change
// nothing; a file that cannot be made is skipped silently. True when counted.
bool IncrementUsageCounter(std::string_view fileName, int n);
// Counter n of the file; none when it cannot be read.
std::optional<std::uint16_t> ReadUsageCounter(std::string_view fileName, int n);

}  // namespace valdoran
