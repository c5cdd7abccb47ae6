#pragma once
// The project check: before a run, on the check command and before an
// export, the whole project is examined for what would make a run fail
// (IO variables on missing cards or channels, source texts that no longer
// compile, broken logic blocks and jumps, processes without a cycle time,
// references to variables that are gone, names used twice). Every finding
// is a line of the model's check-result list (at most 400; the flag is
// computed from all findings). The check repairs what needs no question:
// it recompiles every source into its code record, resets wrong step and
// condition kinds, clamps oversized counts, and marks what it changed.

#include <functional>
#include <string>

#include "engine/compiler/compiler_tables.h"
#include "project/model/model.h"

namespace valdoran {

// What the check reads beside the model.
struct TCheckEnv {
    ProjectModel& model;
    TCompilerTables& tables;
    // Looks up the add-in variables the recompiled code refers to; clears
    // ok for one that is not found. Empty: the project has no add-ins.
    std::function<void(bool& ok)> checkAddinVars;
};

// The element classes of result lines.
inline constexpr std::uint8_t kCheckTextVar = 63;
inline constexpr std::uint8_t kCheckVariable = 72;
inline constexpr std::uint8_t kCheckIOVar = 73;
inline constexpr std::uint8_t kCheckUproc = 78;
inline constexpr std::uint8_t kCheckUfunc = 79;
inline constexpr std::uint8_t kCheckAnweisung = 80;
inline constexpr std::uint8_t kCheckBedingung = 81;
inline constexpr std::uint8_t kCheckProfil = 82;
inline constexpr std::uint8_t kCheckMonitorVar = 83;
inline constexpr std::uint8_t kCheckGrafikVar = 84;
inline constexpr std::uint8_t kCheckVisuSet = 90;       // + data set
inline constexpr std::uint8_t kCheckBedienfeldSet = 100;  // + data set

// The whole check; true when the project is free of errors.
bool CheckProjektdaten(TCheckEnv& env);

// The partial checks of the element windows: each clears the list first.
// IO variables: cards and channels (always, whatever the run option),
// double assignment and simulation routines; true without error.
bool CheckIOVariablen(TCheckEnv& env);
// The number of faulty elements, 0 without error.
int CheckAnweisungen(TCheckEnv& env);
int CheckBedingungen(TCheckEnv& env);
int CheckUprocs(TCheckEnv& env);
int CheckUfuncs(TCheckEnv& env);

// Every defined profile needs a column count above 0 and valid variables in
// its columns 2..count; each faulty one shows "Profil # ist fehlerhaft!",
// goes to report (when given) and makes ok false.
void CheckProfile(const ProjectModel& m, bool& ok,
                  const std::function<void(int profile, const std::string& text)>& report = {});

}  // namespace valdoran
