#pragma once
// Files of earlier program versions: their record layouts, the conversion
// of each record into the current one, and the loading of each element
// kind that falls back to its older file when the current one cannot be
// opened.
//
//   kind               current file        older file                record
//   statements         .AN2 (2270)         .ANW                      763
//   conditions         .BE2 (1388)         .BED                      1147
//   variables          .RAV (295)          .AVR                      104
//   IO variables       .IV2 (707)          .IVR                      358
//   procedures, funcs  .PR2, .FN2 (2642)   .PRC, .FNK                1135
//   system variables   .VSY (361)          .VSY of 320, or .PVR      320 / 361
//   processes          .PRZ (stream)       .STA                      56067
//   data sets          .VS1, .VS2 (760)    .VO1, .VO2 (whole sets);  130720
//                                          .V11 + .V12, .V21 + .V22  379 + 381
//   system objects     .VST (760)          .VSS + .VZS               379 + 381
//
// Every older reader checks sizes as the current ones do (whole records,
// never more than the table holds). Messages go through the message
// service: information through ReportProjectInfo, errors through
// ReportProjectMessage.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "project/model/change_flags.h"
#include "project/code/code_record.h"
#include "project/model/model.h"
#include "project/model/process_table.h"
#include "project/files/project_files.h"
#include "project/code/routine_records.h"

namespace valdoran {

inline constexpr std::size_t kOldCodeSize = 472;
inline constexpr std::size_t kOldCodeTokens = 90;
inline constexpr std::size_t kOldCodeConstants = 18;
inline constexpr std::size_t kOldAnweisungSize = 763;
inline constexpr std::size_t kOldBedingungSize = 1147;
inline constexpr std::size_t kOldProcFuncSize = 1135;
inline constexpr std::size_t kOldAvarSize = 104;
inline constexpr std::size_t kOldVisuPart1Size = 379;
inline constexpr std::size_t kOldVisuPart2Size = 381;

// ---- record converters -------------------------------------------------------

// The older 472-byte code into a cleared TCodeRec: both counts, token i's
// low byte and its operand word, the constants. An old token above 255 is
// reported as an error: its position (3 wide) + " part=" + the token (6
// wide). Counts beyond the older record's room are cut to it.
void ConvertOldCode(std::span<const std::uint8_t, kOldCodeSize> old, TCodeRec& code);

void ConvertAnweisungRec(std::span<const std::uint8_t, kOldAnweisungSize> old, anweisung& rec);
void ConvertBedingungRec(std::span<const std::uint8_t, kOldBedingungSize> old, bedingung& rec);
void ConvertProcTypRec(std::span<const std::uint8_t, kOldProcFuncSize> old, procfunctyp& rec);
// The 104 bytes become the start of a cleared variable.
void ConvertOldAvar(std::span<const std::uint8_t, kOldAvarSize> old, AVAR& rec);
// The 358 bytes become the start of a new IO variable (whose remaining
// bytes are 0: its scaling entries lie within the older part).
void ConvertOldIOVar(std::span<const std::uint8_t, kIOVarOldSize> old, IOVAR& rec);

// One visualisation object from its two older parts: bytes 0..378 = part 1;
// 73..453 = part 2; 451..754 = part 1's 73..376; 603 = part 1's 377.
void MergeOldVisuObject(std::span<const std::uint8_t, kOldVisuPart1Size> part1,
                        std::span<const std::uint8_t, kOldVisuPart2Size> part2,
                        std::span<std::uint8_t, kVisibobjektSize> target);

// A whole-record process of an older file, number k: a record whose byte 79
// is not 10 takes its step names from the logic blocks' short texts (cut to
// 20) and gets byte 79 = 10; a cycle time of 0 becomes the whole-ms cycle
// time; the number becomes k; the steps are renumbered.
void ConvertOldProzess(int k, Prozess& p);

// ---- older files ------------------------------------------------------------------

// .ANW: statements 0..count (count = records - 1).
bool ReadOldAnweisungFile(std::string_view name, TAnweisungTable& table);
// .BED: conditions 0..count, the predefined ones restored, count at least 1.
bool ReadOldBedingungFile(std::string_view name, TBedingungTable& table);
// .PRC, .FNK: records 1..count.
bool ReadOldProcFuncFile(std::string_view name, TProcFuncTable& table);
// .AVR: variables 1..count.
bool ReadOldAvarFile(std::string_view name, FixedTable<AVAR, kMaxVariablen>& table);
// .IVR: IO variables 1..count.
bool ReadOldIOVarFile(std::string_view name, FixedTable<IOVAR, kMaxIOVars>& table);

struct TOldProzesseRead {
    bool ok = false;  // the file could be opened
    int count = 0;    // the new process count
};
// .STA: process k is file record k (record 0 is not a process), read for k
// = 1, 2, ... until a record is missing; that process gets the defaults of
// a new process and the count becomes its number (at most 15, which ends
// the reading). Every process read is converted. Afterwards the change
// marks of processes 1..count are set and "alte Version:  Prozesse:" +
// count + " Blockzahl: " + the step count of process 1 is shown.
TOldProzesseRead ReadOldProzesse(std::string_view name, ProcessTable& table,
                                    TReal6 baseCycleTime, TProjektChangeFlags& flags);

// .VO1, .VO2: data set n is file record n (counted from 0; the last record
// when n is beyond the end), each 130720 bytes. After a set is read its
// count is its head's and the elements' run fields are cleared.
bool ReadOldVisuSetFile(std::string_view name, VisuGroup& group, std::size_t n);
// .V11 + .V12, .V21 + .V22: data set n is record n (the last when beyond
// the end) of both files, 172 objects of 379 and of 381 bytes, merged.
bool ReadOldVisuSetPair(std::string_view name1, std::string_view name2, VisuGroup& group,
                        std::size_t n);

// The system-object data set of the program folder (.VST, records 0..n);
// when it cannot be read, .VSS and .VZS are merged and "Die Systemobjekte
// wurden konvertiert" is shown. count = the element count of the set.
bool ReadSystemObjects(std::string_view vst, std::string_view vss, std::string_view vzs,
                       VisuDatensatzSlot& set, std::uint16_t& count);
bool WriteSystemObjects(std::string_view vst, const VisuDatensatzSlot& set, std::uint16_t count);

// ---- loading with fallback --------------------------------------------------------
//
// Each takes the project's base name; the older files are named from it.

// .AN2, else .ANW converted and .AN2 written at once.
bool LoadAnweisungen(std::string_view base, TAnweisungTable& table);
// .RAV, else .AVR converted; .RAV written at once in that case. A .RAV that
// is read is taken as it is, empty or not; when it could not be read and
// the fallback leaves no variables, the error "Var-Zahl=0 " + the .RAV name.
bool LoadVariablen(std::string_view base, FixedTable<AVAR, kMaxVariablen>& table);
// .IV2, else .IVR converted; the IO-variable change mark becomes 2 so that
// the next save writes .IV2.
bool LoadIOVars(std::string_view base, FixedTable<IOVAR, kMaxIOVars>& table,
                TProjektChangeFlags& flags);
// .PR2 / .FN2, each else .PRC / .FNK converted (no message).
bool LoadProcFuncs(std::string_view base, TProcFuncTable& procs, TProcFuncTable& funcs);
// .BE2, else .BED converted and .BE2 written at once.
bool LoadBedingungen(std::string_view base, TBedingungTable& table);
// .VSY (current or older records), else a .PVR read as a current .VSY with
// the information "Die Pvardaten werden konvertiert" and the
// system-variable change mark set.
bool LoadSysVars(std::string_view base, FixedTable<SYSVAR, kMaxSysVars>& table,
                 TProjektChangeFlags& flags);

// Rescue mode: asks (AskByteValue) how many of the stored number to load,
// 1..stored; a changed number sets change mark 0 and, for the processes,
// the mark of process 1. Without rescue mode the stored number is kept.
std::uint8_t RescueCount(bool rescue, std::uint8_t stored, std::string_view caption,
                         std::string_view prompt, TProjektChangeFlags& flags, bool processes);

struct TProzesseLoad {
    bool ok = false;  // the process file or the older one could be read
    int count = 0;    // the process count afterwards
    int failed = 0;   // processes that got their defaults
};
// .PRZ for count processes; when it cannot be opened the older .STA. When
// processes could not be read, "# von # Prozesse konnten nicht gelesen
// werden!" (failed, count) is shown.
TProzesseLoad LoadProzesse(std::string_view base, int count, ProcessTable& table,
                           TReal6 baseCycleTime, TProjektChangeFlags& flags);

// Group 1 (.VS1 / .VO1 / .V11 + .V12) or 2 (.VS2 / .VO2 / .V21 + .V22),
// at most maxSets sets. When the current file cannot be read, change marks
// 9 and 10 are set and the older files are read set by set (sets 1..maxSets);
// the two-file format shows "Visualisierung wurde konvertiert" or
// "Bedienfeld wurde konvertiert" and marks the group. setCount = the sets
// read.
bool LoadVisuGroup(std::string_view base, int groupNr, VisuGroup& group, std::size_t maxSets,
                   std::size_t& setCount, TProjektChangeFlags& flags);

// A data version other than 10: the information "Die Visialisierung wird
// konvertiert", mark 0 := 2, marks 9 and 10 := 1, data version := 10, and
// reinitElements is called to set up the input and output elements of all
// data sets again. True when it converted.
bool CheckDatenVersion(TProjektParamRec& param, TProjektChangeFlags& flags,
                       const std::function<void()>& reinitElements);

}  // namespace valdoran
