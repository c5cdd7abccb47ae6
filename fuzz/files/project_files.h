#pragma once
// The files of a project as the program reads them, for the project load
// target and its seeds: every suffix the load opens, current and older
// formats, and the files read beside the load (the settings' .asr part,
// the master's and the slave's status files) and the container of the
// project's outside files (.RSX), unpacked as the project loads.

#include <array>
#include <string_view>

namespace valdoran::fuzz {

inline constexpr std::array<std::string_view, 45> kProjectSuffixes = {
    ".PRJ", ".PRO", ".VER", ".IO",  ".FIL", ".SPR", ".ANM", ".AN2", ".ANW", ".RAV", ".AVR",
    ".IV2", ".IVR", ".MSG", ".PR2", ".PRC", ".FN2", ".FNK", ".BE2", ".BED", ".MHG", ".VS1",
    ".VS2", ".VO1", ".VO2", ".V11", ".V12", ".V21", ".V22", ".OGL", ".OGT", ".EXP", ".PRZ",
    ".STA", ".VSY", ".PVR", ".MCM", ".SCM", ".ACM", ".VOC", ".asr", ".mcf", ".scf", ".HLP",
    ".RSX"};

// The project's name in the scratch folder.
inline constexpr std::string_view kProjectName = "demo";

}  // namespace valdoran::fuzz
