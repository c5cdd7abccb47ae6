#pragma once
// The program's data files beside the program file, in the order of
// TProgramDataFile (.EVO is never opened), then the port driver's settings
// file, for the program data target and its seeds.

#include <array>
#include <string_view>

namespace valdoran::fuzz {

inline constexpr std::array<std::string_view, 14> kProgramDataSuffixes = {
    ".PAR", ".ADI", ".DRV", ".VST", ".VSS", ".VZS", ".PRX",
    ".APL", ".PR0", ".FN0", ".AN0", ".hst", ".tip", ".ports"};

// The program file (Linux path, in its own folder of the scratch folder);
// the data files are "Valdoran" + suffix beside it.
inline constexpr std::string_view kProgramFolderName = "program";
inline constexpr std::string_view kProgramFileName = "valdoran";

}  // namespace valdoran::fuzz
