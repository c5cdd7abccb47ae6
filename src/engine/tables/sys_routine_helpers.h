#pragma once
// Small helpers that many system routines share: the speech output switch,
// the optional services that are on, the profile memories and the list of
// the animation routines.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/tables/sys_routine_tables.h"
#include "project/program/program_param.h"
#include "project/settings/project_param.h"

namespace valdoran {

// True when speech output is switched on in the program settings (their
// on/off byte, set when a speech engine was chosen and cleared when the
// speech interface cannot be started) and in the project's settings (the
// switch "Verbale Steuerung aktiv").
bool IsSpeechOutputActive(std::uint8_t programSpeechOutputOn, const TProjektParamRec& settings);

// Whether an optional service is on, as GetSysParam reports it by its kind:
//   1 speech output: 0 off (IsSpeechOutputActive), 1 through SAPI, 2 through
//     the LOGOX engine (the program's engine choice)
//   2 speech input: 0; the program has no voice control that its settings
//     could switch on
//   3 collision detection: 1 when the project switches it on
//   4 OpenGL: 1 when both the project and the program settings use it
// Any other kind gives 0.
int SysParamOf(const TProgParamRec& program, const TProjektParamRec& projekt, int art);

inline constexpr int kProfileMemoryCount = 15;

// The profile memories 1..15: the number of the profile loaded into each, 0
// for an empty memory. Program-wide; the profile routines fill them.
struct ProfileMemories {
    std::array<std::uint8_t, kProfileMemoryCount> profileOf{};

    // True when 1 <= memory <= 15 and the memory holds a profile. profile is
    // 1 for a memory outside that range, else the memory's profile number.
    bool GetProfileOfMemory(int memory, int& profile) const;
};

// Writes the routines of category "Kinetra" (26) to a text file, replacing
// it: every procedure (1..count), then every function, one line each: the
// index right-aligned in 2 characters, the name, the function flag, the
// category and the parameter count, separated by blanks. The file is
// written beside its target and renamed over it when complete; false, and
// an existing file unchanged, when it cannot be written.
bool WriteSysNameFile(const SysRoutineTables& tables, std::string_view fileName);

}  // namespace valdoran
