#pragma once
// The program data files beside the program: "Valdoran" + an extension in
// the program folder, or (the program-wide lists, the history and the tips
// switch) relative to the current folder, which the start makes the program
// folder. Names are Windows-form paths of at most 120 characters.
//
//   .PAR  the program settings (program_param.h)
//   .ADI  installed add-in libraries, TAddInRec 1..n (at most 20)
//   .DRV  the IO driver table, TTreiberRec 1..n (at most 50)
//   .VST, .VSS, .VZS  the system visualisation objects
//   .PRX  the last project: base name, then two number lines
//   .APL  the autoplay parameters, one record of 3726 bytes
//   .PR0, .FN0, .AN0  program-wide procedures, functions and statements
//   .hst  the history of edited projects, one record of 3017 bytes
//   .tip  the start tips switch, 16 bit (1 when the file is missing)
//   .EVO  named, never opened

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/code/routine_records.h"

namespace valdoran {

inline constexpr std::size_t kProgramDataNames = 25;
inline constexpr std::size_t kProgramDataFlags = 50;
inline constexpr std::string_view kProgramDataBase = "Valdoran";

enum TProgramDataFile : std::size_t {
    pdParam = 0,           // .PAR
    pdAddIns = 1,          // .ADI
    pdTreiber = 2,         // .DRV
    pdSysObjekte = 3,      // .VST
    pdSysObjekteAlt1 = 4,  // .VSS
    pdSysObjekteAlt2 = 5,  // .VZS
    pdLastProjekt = 6,     // .PRX
    pdAutoplay = 7,        // .APL
    pdProcs = 8,           // .PR0
    pdFuncs = 9,           // .FN0
    pdAnweisungen = 10,    // .AN0
    pdHistory = 11,        // .hst
    pdTips = 12,           // .tip
    pdEvo = 13,            // .EVO (never opened)
};

// The names and the changed flags (by the same index: a set flag has the
// file written at the program end).
struct TProgramDataFiles {
    std::array<TShortStr<kProjektFileNameLen>, kProgramDataNames> names{};
    std::array<std::uint8_t, kProgramDataFlags> changed{};

    std::string Name(TProgramDataFile f) const { return names.at(f).str(); }
    bool Changed(TProgramDataFile f) const { return changed.at(f) != 0; }
    void MarkChanged(TProgramDataFile f, bool on = true) { changed.at(f) = on ? 1 : 0; }
    // Both tables cleared.
    void Clear();
};

// The program folder (Windows form, ending with "\") of a program file given
// as a Linux path; empty for an empty path.
std::string ProgramFolderOf(std::string_view programLinuxPath);

// Every name from the program folder (Windows form, with or without its
// closing "\"); the changed flags are left as they are.
void SetProgramDataFileNames(TProgramDataFiles& files, std::string_view programFolder);

// ---- the history of edited projects (.hst) -------------------------------------

inline constexpr int kHistoryEntries = 8;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TProjektHistoryRec {
    TShortStr<120> bases[kHistoryEntries];  // 0 + 121(k - 1): base names
    std::uint8_t count;                     // 968
    TShortStr<255> texts[kHistoryEntries];  // 969 + 256(k - 1): the menu texts
};
VALDORAN_PACKED_END
static_assert(sizeof(TProjektHistoryRec) == 3017);
static_assert(offsetof(TProjektHistoryRec, count) == 968);
static_assert(offsetof(TProjektHistoryRec, texts) == 969);

// The record read as bytes (a shorter file fills its start); a count above
// 8 is cut to 8. False when the file cannot be read (record unchanged).
bool ReadProjektHistory(std::string_view name, TProjektHistoryRec& rec);
bool WriteProjektHistory(std::string_view name, const TProjektHistoryRec& rec);
// Base name k (1..count); empty for any other k.
std::string HistoryBase(const TProjektHistoryRec& rec, int k);
// The name with its title becomes the last entry: an entry of the same name
// (letter case ignored) moves there, else a new one is added, dropping the
// oldest of 8.
void AddToProjektHistory(TProjektHistoryRec& rec, std::string_view name, std::string_view title);
// Entry k (1..count) is taken out, the later ones move forward and the
// freed last entry is cleared; false for any other k.
bool RemoveFromProjektHistory(TProjektHistoryRec& rec, int k);

// ---- the autoplay parameters (.APL) ------------------------------------------------

inline constexpr std::size_t kAutoplayParamSize = 3726;
using TAutoplayParamBytes = std::array<std::uint8_t, kAutoplayParamSize>;
// A shorter file fills the start; an empty one leaves the record as it was.
bool ReadAutoplayParam(std::string_view name, TAutoplayParamBytes& rec);
bool WriteAutoplayParam(std::string_view name, const TAutoplayParamBytes& rec);

// ---- the start tips switch (.tip) ---------------------------------------------------

// The 16-bit value of the file; 1 when it is missing or shorter than 2 bytes.
std::int16_t ReadTipSwitch(std::string_view name);

// ---- the last project (.PRX) ---------------------------------------------------------

struct TLastProjekt {
    std::string base = "PROJEKT1";
    int firstNumber = 1;
    int prozessNumber = 1;  // the current process when the project is loaded
};
// Line 1 the base name, lines 2 and 3 the numbers (a line that is no
// number gives 1). False, with the defaults "PROJEKT1", 1, 1, when the file
// cannot be read or names no base.
bool ReadLastProjekt(std::string_view name, TLastProjekt& last);
// Rewrites the file with the base, "1" and "1".
bool WriteLastProjekt(std::string_view name, std::string_view base);

// ---- the program tables (.ADI, .DRV) -------------------------------------------------

// Records 1..n into the table (at most its capacity; what was cut is
// reported), each path made relative to the project folder of the names.
// A missing file leaves the table empty. False when the file cannot be read.
bool ReadAddInTable(std::string_view name, const TProjektFileNameTable& projektNames,
                    FixedTable<TAddInRec, kMaxAddIns>& table);
// As ReadAddInTable; every driver's loaded flag is cleared.
bool ReadTreiberTable(std::string_view name, const TProjektFileNameTable& projektNames,
                      FixedTable<TTreiberRec, kMaxTreiber>& table);

// ---- the program-wide lists (.PR0, .FN0, .AN0) ----------------------------------------

struct TProgramLists {
    std::unique_ptr<TProcFuncTable> procs = std::make_unique<TProcFuncTable>();
    std::unique_ptr<TProcFuncTable> funcs = std::make_unique<TProcFuncTable>();
    std::unique_ptr<TAnweisungTable> anweisungen = std::make_unique<TAnweisungTable>();
};

}  // namespace valdoran
