#pragma once
// The export settings of a project (the single record of <project>.EXP,
// 1538 bytes) and the tables that name the compilers and the display and
// input drivers of the target program. The settings dialog and the export
// read the same tables.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/files/project_files.h"

namespace valdoran {

// The compiler kind byte: 0..2 a DOS program, 3 a microcontroller program.
enum TExportCompilerKind : std::uint8_t {
    ckDos0 = 0,
    ckDos1 = 1,
    ckDos2 = 2,
    ckMikro = 3,
};
inline constexpr int kLastCompilerKind = 3;

// The display driver of the target program.
enum TExportDisplayKind : std::uint8_t {
    dkKein = 0,
    dkDos = 1,
    dkUser = 2,
    dkGrafikLcd = 3,
    dkLcd1 = 4,
    dkLcd2 = 5,
    dkLcd3 = 6,
};
inline constexpr int kLastDisplayKind = 6;

// The input driver of the target program.
enum TExportInputKind : std::uint8_t {
    ikKein = 0,
    ikDos = 1,
    ikUser = 2,
    ikLcdInp = 3,
};
inline constexpr int kLastInputKind = 3;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TExportParamRec {
    std::uint8_t monitorAusgabe = 0;      // 0 "Daten auf DOS-Monitor ausgeben"
    std::uint8_t tastaturEingabe = 0;     // 1 "Eingaben von DOS-Tastatur ermöglichen"
    std::uint8_t autoStart = 0;           // 2 "Automatischer Projektstart"
    std::uint8_t visuExport = 0;          // 3 "Visualisierung exportieren"
    std::uint8_t monitorExport = 0;       // 4 "Monitor exportieren"
    std::uint8_t compilerKind = 0;        // 5 TExportCompilerKind
    std::uint8_t dialogBytes6[21] = {};   // 6: the dialog's own
    TShortStr<255> projektPfad;           // 27: the project's folder, no trailing "\"
    TShortStr<255> exportPfad;            // 283: the program to produce (".EXE")
    std::uint8_t serielleKommunikation = 0;  // 539 "Serielle Kommunikation ermöglichen"
    std::uint8_t interruptVerwenden = 0;     // 540 "Interrupt verwenden"
    std::uint8_t bedienfeldExport = 0;       // 541 "Bedienfeld exportieren"
    std::uint8_t confirmCleared = 0;         // 542: 0 after every OK of the dialog
    std::uint8_t mehrereSprachen = 0;        // 543 "Mehrere Sprachen unterstützen"
    std::uint8_t inputKind = 0;              // 544 TExportInputKind
    std::uint8_t displayKind = 0;            // 545 TExportDisplayKind
    TShortStr<160> inputUnit;                // 546: the input unit, no extension
    TShortStr<160> displayUnit;              // 707: the display unit, no extension
    std::uint8_t dialogBytes868[670] = {};   // 868: the dialog's own
};
VALDORAN_PACKED_END

static_assert(sizeof(TExportParamRec) == kExportParamRecSize);
static_assert(offsetof(TExportParamRec, compilerKind) == 5);
static_assert(offsetof(TExportParamRec, projektPfad) == 27);
static_assert(offsetof(TExportParamRec, exportPfad) == 283);
static_assert(offsetof(TExportParamRec, serielleKommunikation) == 539);
static_assert(offsetof(TExportParamRec, bedienfeldExport) == 541);
static_assert(offsetof(TExportParamRec, mehrereSprachen) == 543);
static_assert(offsetof(TExportParamRec, inputKind) == 544);
static_assert(offsetof(TExportParamRec, displayKind) == 545);
static_assert(offsetof(TExportParamRec, inputUnit) == 546);
static_assert(offsetof(TExportParamRec, displayUnit) == 707);

TExportParamRec ExportParamFromBytes(std::span<const std::uint8_t, kExportParamRecSize> bytes);
void ExportParamToBytes(const TExportParamRec& rec, std::span<std::uint8_t, kExportParamRecSize> bytes);

// The naming tables; any kind outside a table gives "????".
std::string ExportCompilerName(int kind);
// The compiler's folder below "<program folder>Ostrel\": "BP7PAS\" or "Tarnexpas\".
std::string ExportCompilerFolder(int kind);
// kind 2 gives the user's own file (userFile).
std::string DisplayDriverFile(int kind, std::string_view userFile);
std::string DisplayDriverCaption(int kind, std::string_view userFile);
std::string InputDriverFile(int kind, std::string_view userFile);
std::string InputDriverCaption(int kind, std::string_view userFile);

// The folder of a target's units: programFolder (with its "\") +
// "Ostrel\" + the compiler folder.
std::string TargetUnitFolder(std::string_view programFolder, int compilerKind);

// The check of the executable's folder before the settings are taken.
enum class TExportDirCheck {
    Ok,          // the folder exists
    Forbidden,   // the folder is the forbidden one
    Missing,     // the folder does not exist (the caller asks to create it)
};
// folder: the executable path's folder without "\" (GetFileDirNoSlash);
// forbidden compared in upper case.
TExportDirCheck CheckExportDirOf(std::string_view executable, std::string_view forbidden,
                                 std::string& folder);

}  // namespace valdoran
