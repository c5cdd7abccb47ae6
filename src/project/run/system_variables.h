#pragma once
// The system variable table: the 400 SYSVAR records that the program builds
// at start and for every new project, 195 of them used.
//
//   1..26    fixed meanings: date and time, run timing, the end and abort
//            switches, requests between the project and the user interface
//            (19..24), the running process, an internal constant
//   27..42   the colour constants of colour index 0..15
//   43..192  the process variables 1..150 of the variable-access process
//   193..195 pi, e ("eul") and "interact"
//
// Names are German; the program language renames them: 1 English, 3 the
// German name through the identifier dictionary. Texts are Windows-1252.
//
// The run clock publishes 1..9 and 16..18 every cycle through
// UpdateClockSysVars and UpdateCycleSysVars; nothing writes entry 10, whose
// value is read from the current run state.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time/dates.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/variables/variable_access.h"

namespace valdoran {

using TSysVarTable = FixedTable<SYSVAR, kMaxSysVars>;

// Entries of fixed meaning (kSysVarDateTime, kSysVarMaxCalc,
// kSysVarCycleDist, kSysVarRangeErrors and kSysVarNotByRef are in
// variable_access.h).
inline constexpr int kSysVarDate = 1;
inline constexpr int kSysVarTime = 2;
inline constexpr int kSysVarMillSecTime = 4;
inline constexpr int kSysVarCycleCounter = 5;
inline constexpr int kSysVarCalcDuration = 6;
inline constexpr int kSysVarProjectCycleDist = 7;
inline constexpr int kSysVarMaxCycleDistance = 9;
inline constexpr int kSysVarTerminate = 11;  // > 0 ends the run; 2 without asking
inline constexpr int kSysVarExit = 12;       // > 0 aborts the run; 2 without asking
inline constexpr int kSysVarCollisionDanger = 14;
inline constexpr int kSysVarCollisionDistance = 15;
inline constexpr int kSysVarCycleDuration = 16;
inline constexpr int kSysVarMaxCycleSpacing = 17;
inline constexpr int kSysVarFullCycleDuration = 18;
inline constexpr int kSysVarKeypressed = 19;
inline constexpr int kSysVarControlFieldChange = 20;
inline constexpr int kSysVarVisuChange = 21;
inline constexpr int kSysVarMonVarChange = 22;
inline constexpr int kSysVarGrafVarChange = 23;
inline constexpr int kSysVarInitDialogElements = 24;
inline constexpr int kSysVarProcessNr = 25;
inline constexpr int kSysVarCanvasPtr = 26;
inline constexpr int kFirstColourSysVar = 27;  // colour index 0
inline constexpr int kLastColourSysVar = 42;   // colour index 15
inline constexpr int kSysVarPi = 193;
inline constexpr int kSysVarEul = 194;
inline constexpr int kSysVarInteract = 195;
inline constexpr int kSysVarsUsed = 195;

// The access byte of a system variable.
inline constexpr std::uint8_t kSysVarUserWritable = 0;
inline constexpr std::uint8_t kSysVarSystemOnly = 1;
inline constexpr std::uint8_t kSysVarConstant = 2;

// Clears all 400 records and builds entries 1..195 (count 195), then applies
// the program language: language 3 translates the descriptions first;
// languages 1 and 3 rename the entries.
void InitSysVarTable(TSysVarTable& table);

// The German name of entry n (1..195), else empty.
std::string GetSysVarGermanName(int n);
// The English name of entries 1..42, else empty.
std::string GetSysVarEnglishName(int n);
// Language 1: the English name; language 3: the German name through the
// identifier dictionary; any other language: empty.
std::string GetSysVarLanguageName(int language, int n);
// Every used entry whose name in the language is not empty takes it.
void ApplySysVarLanguage(int language, TSysVarTable& table);
// Every used entry's description through the translation hook.
void TranslateSysVarDescriptions(TSysVarTable& table);

// The name of a routine and system variable category as the lists show it
// (SysRoutineCategoryCaption); above 30 "Addin " + the library's name.
std::string GetSysProcCategoryName(int category, std::string_view addInName = {});

// --- what the run clock publishes every cycle

// One reading of the clock: today, the seconds of the day and the linear
// time, all of the same moment.
struct TClockReading {
    TPackedDate date = 0;
    TDaySeconds secondsOfDay = 0;
    TLinZeit linZeit = 0;
};
// Reads the system clock (SetNowHook) once.
TClockReading ReadClockNow();

// 1 Date, 2 Time, 3 DateTime from the reading; 5 CycleCounter.
void UpdateClockSysVars(ProjectModel& m, const TClockReading& clock, std::int32_t Taktzaehler);
// ReadClockNow, then UpdateClockSysVars.
void UpdateDateTimeSysVars(ProjectModel& m, std::int32_t Taktzaehler);

// The run's timing figures in milliseconds.
struct TCycleFigures {
    TReal6 millSecTime;        // 4: since the run's first measured cycle
    TReal6 rechendauer;        // 6
    TReal6 TaktAbstand;        // 7
    TReal6 maxRechendauer;     // 8
    TReal6 MaxTaktAbstand;     // 9
    TReal6 cycleDuration;      // 16
    TReal6 maxCycleSpacing;    // 17
    TReal6 fullCycleDuration;  // 18
};
// Writes 4, 6, 7, 8, 9, 16, 17 and 18.
void UpdateCycleSysVars(ProjectModel& m, const TCycleFigures& figures);

}  // namespace valdoran
