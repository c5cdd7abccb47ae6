#pragma once
// Readers and writers of the project's record files.
//
// Each file holds fixed-size records exactly as they are held in memory.
// Every reader goes through the checks of foundation/files/record_file.h: only
// whole records are taken, never more than the table holds, and a file that
// cannot be opened leaves the table and its count unchanged. What a reader
// had to leave out (a partial record at the end, records beyond the table)
// is reported through ReportProjectMessage. Every writer writes a temporary
// file that replaces the old one only when it was written whole.
//
// Readers and writers return ok: the file could be opened (read) or created
// and written (write). Names are Windows-form paths.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/files/record_file.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"
#include "project/code/routine_records.h"
#include "project/records/small_records.h"
#include "project/model/tables.h"
#include "project/variables/variables.h"

namespace valdoran {

// Stored sizes of records that belong to other parts of the system.
inline constexpr std::size_t kVisibobjektSize = 760;
inline constexpr std::size_t kVisuSetRecords = kVisuDatensatzSize / kVisibobjektSize;  // 172
inline constexpr std::size_t kOglParamRecSize = 232;
inline constexpr std::size_t kOglParamChangedAt = 173;
inline constexpr std::size_t kPersonRecSize = 1329;
inline constexpr std::size_t kMaxPersonen = 50;
inline constexpr std::size_t kComParamRecSize = 1130;
inline constexpr std::size_t kComParamMinSize = 101;
inline constexpr std::size_t kExportParamRecSize = 1538;
inline constexpr std::size_t kAsrSize = 9;
inline constexpr std::size_t kAsrAt = 2348;
inline constexpr std::size_t kStatusRecSize = 20;
static_assert(kVisuSetRecords * kVisibobjektSize == kVisuDatensatzSize);

using VisibobjektBytes = std::array<std::uint8_t, kVisibobjektSize>;
using PersonSlot = std::array<std::uint8_t, kPersonRecSize>;
using TStatusRecBytes = std::array<std::uint8_t, kStatusRecSize>;

// Shows the message of a read that had to leave something out (nothing
// when the file fitted).
void ReportRecordFileCut(const TRecordTableRead& r);

// ---- tables of records 1..count ---------------------------------------------

// .RAV, .IV2, .MSG, .IO: record i of the file is entry i + 1; the count
// becomes the number of records read.
template <class Rec, std::size_t N>
bool ReadTableFile(std::string_view name, FixedTable<Rec, N>& table) {
    const TRecordTableRead r = ReadRecordTable(name, table.Slots());
    if (!r.ok) return false;
    table.SetCount(r.records);
    ReportRecordFileCut(r);
    return true;
}
template <class Rec, std::size_t N>
bool WriteTableFile(std::string_view name, const FixedTable<Rec, N>& table) {
    return WriteRecordTable(name, table.Used());
}

// .FIL: as ReadTableFile, then the run fields of every record read are
// cleared. The count belongs in the settings (the caller stores it).
bool ReadSpeicherprozFile(std::string_view name,
                          FixedTable<TSpeicherprozRec, kMaxSpeicherprozesse>& table);

// .PR2, .FN2: procedures or functions 1..count, record k in block (k-1) div 24.
bool ReadProcFuncFile(std::string_view name, TProcFuncTable& table);
bool WriteProcFuncFile(std::string_view name, const TProcFuncTable& table);

// .SPR: profile parameters 1..count (the count belongs in the settings).
bool ReadProfilparamFile(std::string_view name, std::span<ProfilparamSlot> slots,
                         std::size_t& count);
bool WriteProfilparamFile(std::string_view name, std::span<const ProfilparamSlot> slots,
                          std::size_t count);
// One profile record n (1..) read, or rewritten in place (n may be one past
// the last record, which appends it).
bool ReadProfilparamRecord(std::string_view name, std::size_t n, ProfilparamSlot& slot);
bool WriteProfilparamRecord(std::string_view name, std::size_t n, const ProfilparamSlot& slot);

// ---- tables of records 0..count -----------------------------------------------

// .AN2: statements 0..count; count = records - 1 (0 for an empty file).
bool ReadAnweisungFile(std::string_view name, TAnweisungTable& table);
bool WriteAnweisungFile(std::string_view name, const TAnweisungTable& table);

// .BE2: conditions 0..count; afterwards conditions 0 and 1 get their
// predefined names and kinds again and the count is at least 1.
bool ReadBedingungFile(std::string_view name, TBedingungTable& table);
bool WriteBedingungFile(std::string_view name, const TBedingungTable& table);

// ---- system variables -----------------------------------------------------------

// How the system variables of a file are laid out.
enum class TSysVarFormat { Current, Old320, Invalid };
// By the file's byte size: a multiple of 361 is the current format (also
// when it is a multiple of 320 too), else a multiple of 320 the older one.
TSysVarFormat SysVarFormatOfSize(std::int64_t size);

// Takes system variable k from a record of the file: byte 328 always; for
// k = 43..192 also the name, unit, description, label, the block at 329 and
// the real at 343. Every other field stays as the program built it.
void TakeSysVarFromFile(int k, const SYSVAR& stored, SYSVAR& target);

// .VSY (or a .PVR read as one): every record k = 1..n of the file is taken
// into system variable k by the rule above; the table's count is the
// program's and is not changed. A file of another size shows the
// information "Sysvardaten ungültig" and takes nothing (ok stays true: the
// file could be opened).
bool ReadSysVarFile(std::string_view name, FixedTable<SYSVAR, kMaxSysVars>& table);
// Written whole: records 1..count.
bool WriteSysVarFile(std::string_view name, const FixedTable<SYSVAR, kMaxSysVars>& table);

// ---- single records ---------------------------------------------------------------

// One record read as bytes, whole records only: a shorter file gives no
// record (the record keeps its bytes), a longer one only the record's
// bytes; both are reported.
bool ReadSingleRecord(std::string_view name, std::span<std::uint8_t> record);
bool WriteSingleRecord(std::string_view name, std::span<const std::uint8_t> record);

// .VER: the record is cleared, then read; a file that exists but is empty
// shows the information name + " 149 0", a shorter one the message of
// ReadSingleRecord.
bool ReadProjektVersionFile(std::string_view name, TProjektVersionRec& rec);
bool WriteProjektVersionFile(std::string_view name, const TProjektVersionRec& rec);

// .MHG: the 760 bytes are cleared, then read.
bool ReadSonderobjektFile(std::string_view name, VisibobjektBytes& rec);

// .OGL, .OGT: written only when the record's changed flag (173) is set;
// written = whether the file was written.
bool WriteOglParamFile(std::string_view name, std::span<const std::uint8_t, kOglParamRecSize> rec,
                       bool& written);

// .MCM, .SCM, .ACM: a file of 101..1130 bytes fills the start of the
// record; any other file, or none, is refused (false, record unchanged) and
// the caller gives the record its defaults. A refused file that exists is
// reported.
bool ReadComParamFile(std::string_view name, std::span<std::uint8_t, kComParamRecSize> rec);

// .asr: the 9 bytes of the settings at 2348.
bool ReadAsrFile(std::string_view name, TProjektParamRec& param);
bool WriteAsrFile(std::string_view name, const TProjektParamRec& param);

// .VOC: the cast count as one byte, then records 1..count.
bool ReadBesetzungFile(std::string_view name, std::span<PersonSlot> cast, std::uint8_t& count);
bool WriteBesetzungFile(std::string_view name, std::span<const PersonSlot> cast,
                        std::uint8_t count);

// .ANM: the notes' bytes up to and including their zero byte, at most
// 65532; a longer file is cut (reported) and the text always ends with a
// zero byte. The buffer is cleared before it is read.
bool ReadAnmerkungenFile(std::string_view name, TProjektAnmerkungen& notes);
bool WriteAnmerkungenFile(std::string_view name, const TProjektAnmerkungen& notes);

// ---- visualisation data sets (.VS1, .VS2) ------------------------------------------

// The run fields of the elements 1..count of a data set are cleared (282
// and 286, 4 bytes each, and 290), except for the kinds 39 and 40.
void ClearVisuRunFields(VisuDatensatzSlot& set, std::size_t count);

// The sets one after another, each its head (element count at 2) and that
// many elements. Reads set after set until the file ends (at most 31); a
// head that announces more elements than the file still holds (or than a
// set holds) is cut to what remains, with the message "VisuDatensatz: " +
// set + " Elementzahl korrigiert " + old + "->" + new. setCount = the sets
// read; each set's count and head word hold its element count. maxSets
// limits the sets taken (the rescue mode loads fewer).
bool ReadVisuGroupFile(std::string_view name, VisuGroup& group, std::size_t& setCount,
                       std::size_t maxSets = kVisuDatensaetze);
// Sets 1..setCount, each with its count of elements.
bool WriteVisuGroupFile(std::string_view name, const VisuGroup& group, std::size_t setCount);

// ---- status files (.mcf, .scf) --------------------------------------------------------

inline constexpr int kStatusOk = 0;
inline constexpr int kStatusNoFile = 1;
inline constexpr int kStatusBadSize = 2;
inline constexpr int kStatusBadChecksum = 3;

// 3 plus the sum of bytes 0..18, modulo 256.
std::uint8_t StatusChecksum(const TStatusRecBytes& rec);
// Stores the checksum in byte 19, then writes the record.
bool WriteStatusFile(std::string_view name, TStatusRecBytes& rec);
// kStatusOk (the record was read and its checksum matches), kStatusNoFile,
// kStatusBadSize (not 20 bytes) or kStatusBadChecksum; the record is
// changed only with kStatusOk.
int ReadStatusFile(std::string_view name, TStatusRecBytes& rec);

// ---- whole process records (the code export) -----------------------------------------

// Processes 1..count as whole 56067-byte records.
bool WriteWholeProzessFile(std::string_view name, const ProcessTable& table, int count);

}  // namespace valdoran
