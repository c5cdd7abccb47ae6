/*
 * Loads a project's tables and converts files of older record layouts on the way. A loader tries
 * the current file first and, if that fails, an older one, whose raw records are read into scratch
 * memory and turned into current records by the converters. Some loaders write the converted table
 * to the current file at once, others only set change flags, and LoadProcFuncs does neither. The
 * older layouts exist here only as byte offsets, which must match the bytes on disk exactly.
 */
#include "project/files/legacy_formats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/files/record_file.h"
#include "foundation/time/system_clock.h"
#include "foundation/text/record_text.h"
#include "project/files/file_names.h"
#include "project/files/process_file.h"
#include "project/model/project_hooks.h"
#include "project/records/process_branches.h"
#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

// Puts the low byte first, as the older files store their words, and works at odd offsets too,
// where a direct 16-bit access could be misaligned.
std::uint16_t Word(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

template <typename T>
std::uint8_t* BytesOf(T& rec) {
    return reinterpret_cast<std::uint8_t*>(&rec);
}
template <typename T>
void ZeroBytes(T& rec) {
    // Clears padding as well as fields, so whatever an older record does not supply is zero
    // afterwards.
    std::memset(static_cast<void*>(&rec), 0, sizeof(T));
}

// Treats the blocks of the table as one flat run of kProcFuncCapacity records, so that file record
// i can be addressed without working out its block.
std::span<procfunctyp> AllRecords(TProcFuncTable& t) {
    return std::span<procfunctyp>(&t.blocks[0][0], kProcFuncCapacity);
}

// Older code: counts at 0 and 2, tokens at 4, operands at 184, constants at 364.
constexpr std::size_t kOldTokensAt = 4;
// Tokens and operands are words: the 180 bytes from 4 to 183 have room for 90 tokens, and the 180
// bytes from 184 to 363 for their 90 operands.
constexpr std::size_t kOldOperandsAt = 184;
constexpr std::size_t kOldConstantsAt = 364;

// Older statement.
constexpr std::size_t kOldAnwCodeAt = 33;
// The text takes a length byte and up to 255 characters, bytes 505 to 760, so the two single bytes
// follow it directly.
constexpr std::size_t kOldAnwTextAt = 505;
constexpr std::size_t kOldAnwByte761 = 761;
constexpr std::size_t kOldAnwByte762 = 762;

// Older condition.
constexpr std::size_t kOldBedKindAt = 29;
constexpr std::size_t kOldBedTextAt = 983;
// With its length byte the text fills 162 bytes, 983 to 1144, and ends just before the byte at
// 1145.
constexpr std::size_t kOldBedTextCap = 161;
constexpr std::size_t kOldBedByte1145 = 1145;
constexpr std::size_t kOldBedByte1146 = 1146;
constexpr std::int16_t kOldBedAlwaysTrue = 0;
constexpr std::int16_t kOldBedText = 7;

// Older procedure or function.
constexpr std::size_t kOldProcHeadSize = 147;
constexpr std::size_t kOldProcFieldAt = 147;
constexpr std::size_t kOldProcTextAt = 151;
constexpr std::size_t kOldProcCodeAt = 407;
constexpr std::size_t kOldProcDescAt = 879;
constexpr std::size_t kNewProcFieldAt = 403;

constexpr std::size_t kOldTextCap = 255;

// Visualisation objects merged from two parts.
constexpr std::size_t kPart2At = 73;
constexpr std::size_t kPart1TailFrom = 73;
constexpr std::size_t kPart1TailTo = 451;
constexpr std::size_t kPart1TailSize = 304;  // bytes 73..376 of part 1
constexpr std::size_t kPart1Byte377 = 377;
constexpr std::size_t kMergedByte603 = 603;
constexpr std::size_t kVisuCountAt = 2;

constexpr std::uint8_t kDatenVersion = 10;

// Reads the older records of a file into a scratch table of capacity records.
struct TOldRecords {
    TRecordTableRead read;
    std::vector<std::uint8_t> bytes;
};
TOldRecords ReadOldRecords(std::string_view name, std::size_t recSize, std::size_t capacity) {
    TOldRecords r;
    // The buffer has its full size from the start and is zeroed, so records the file does not
    // supply read as zeros.
    r.bytes.assign(recSize * capacity, 0);
    r.read = ReadRecordTableBytes(name, recSize, r.bytes.data(), capacity);
    ReportRecordFileCut(r.read);
    return r;
}

template <std::size_t N>
std::span<const std::uint8_t, N> OldRecord(const TOldRecords& r, std::size_t i) {
    // The span points into r.bytes and is valid only as long as r lives. N must be the record size
    // that was given to ReadOldRecords, or the records are cut at the wrong places.
    return std::span<const std::uint8_t, N>(r.bytes.data() + i * N, N);
}

// Record n of a file of records (the last one when n is beyond the end).
bool ReadRecordOrLast(std::string_view name, std::size_t recSize, std::size_t n,
                      std::uint8_t* target) {
    TRecordFile file;
    if (!file.Open(name, recSize)) return false;
    try {
        const std::size_t records = file.RecordCount();
        // An empty file has no last record, and records - 1 would wrap around to a huge index in
        // the next step.
        if (records == 0) return false;
        // With three records, n = 2 and n = 5 both read record 2. A caller that counts n upwards
        // therefore gets the last record again and not a failure at the end of the file.
        const bool ok = file.ReadRecord(std::min(n, records - 1), target);
        file.Close();
        return ok;
    } catch (const RunTimeIOError&) {
        return false;
    }
}

// Merges records of two older object parts into a data set: objects 0..n-1.
void MergeParts(const std::uint8_t* part1, const std::uint8_t* part2, std::size_t n,
                std::uint8_t* set) {
    for (std::size_t i = 0; i < n; ++i) {
        MergeOldVisuObject(
            std::span<const std::uint8_t, kOldVisuPart1Size>(part1 + i * kOldVisuPart1Size,
                                                             kOldVisuPart1Size),
            std::span<const std::uint8_t, kOldVisuPart2Size>(part2 + i * kOldVisuPart2Size,
                                                             kOldVisuPart2Size),
            std::span<std::uint8_t, kVisibobjektSize>(set + i * kVisibobjektSize,
                                                      kVisibobjektSize));
    }
}

// The element count of a set from its head, within what a set holds.
std::uint16_t SetCountFromHead(const VisuDatensatzSlot& set) {
    // The count is the word at bytes 2 and 3 of record 0, the head. Since the head takes one of
    // the kVisuSetRecords places, at most kVisuSetRecords - 1 elements can follow, and a larger
    // count from a file is cut to that.
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(Word(set.data() + kVisuCountAt), kVisuSetRecords - 1));
}

// Stores set n, counted from 1, in slot n - 1; callers must have checked n. The element count is
// taken from the stored copy before ClearVisuRunFields needs it.
void TakeSet(VisuGroup& group, std::size_t n, const VisuDatensatzSlot& set) {
    VisuDatensatzSlot& target = (*group.sets)[n - 1];
    target = set;
    group.counts[n - 1] = SetCountFromHead(target);
    ClearVisuRunFields(target, group.counts[n - 1]);
}

}  // namespace

// ---- record converters ------------------------------------------------------

void ConvertOldCode(std::span<const std::uint8_t, kOldCodeSize> old, TCodeRec& code) {
    // Clearing first matters because the callers have just copied raw older bytes over the record,
    // and the loops below fill only the places in use.
    code.Clear();
    // Both counts come from the file and are limited to what the older layout holds, so the loops
    // cannot read beyond the 'old' span.
    const auto tokens = std::min<std::size_t>(Word(&old[0]), kOldCodeTokens);
    const auto constants = std::min<std::size_t>(Word(&old[2]), kOldCodeConstants);
    code.tokenCount = static_cast<std::uint16_t>(tokens);
    code.constantCount = static_cast<std::uint16_t>(constants);
    for (std::size_t i = 1; i <= tokens; ++i) {
        const std::uint16_t token = Word(&old[kOldTokensAt + 2 * (i - 1)]);
        // A current token is one byte. A larger one is reported with its position, then its low
        // byte is stored and the conversion goes on: 300 becomes 44.
        if (token > 255) {
            char text[32];
            std::snprintf(text, sizeof text, "%3zu part=%6u", i, static_cast<unsigned>(token));
            ReportProjectMessage(text);
        }
        code.tokens[i - 1] = static_cast<std::uint8_t>(token & 0xFF);
        // Tokens and operands run in parallel: the third token is at 4 + 4 = 8, its operand at 184
        // + 4 = 188.
        code.operands[i - 1] = Word(&old[kOldOperandsAt + 2 * (i - 1)]);
    }
    for (std::size_t j = 1; j <= constants; ++j) {
        // Constants are copied as six raw bytes without interpreting them; the second one starts
        // at 364 + 6 = 370.
        std::memcpy(code.constants[j - 1].bytes, &old[kOldConstantsAt + 6 * (j - 1)], 6);
    }
}

void ConvertAnweisungRec(std::span<const std::uint8_t, kOldAnweisungSize> old, anweisung& rec) {
    ZeroBytes(rec);
    // The raw copy brings over the fields that did not move. Code, text and the two single bytes
    // are then set again, always from 'old', because the copy may have left other bytes in their
    // places. The current record must be at least as large as the older one.
    std::memcpy(BytesOf(rec), old.data(), kOldAnweisungSize);
    ConvertOldCode(old.subspan<kOldAnwCodeAt, kOldCodeSize>(), rec.code);
    SetRoutineText(rec.text, ShortStrAt(old, kOldAnwTextAt, kOldTextCap));
    rec.nameFollowsText = old[kOldAnwByte761];
    rec.edited = old[kOldAnwByte762];
}

// Unlike the statement converter this makes no raw copy: only the name, two single bytes and a
// text survive. The older code is not taken over.
void ConvertBedingungRec(std::span<const std::uint8_t, kOldBedingungSize> old, bedingung& rec) {
    ZeroBytes(rec);
    rec.kind = kBedingungCode;
    rec.name = ShortStrAt(old, 0, 20);
    rec.spare1386 = old[kOldBedByte1145];
    rec.edited = old[kOldBedByte1146];
    const auto oldKind = static_cast<std::int16_t>(Word(&old[kOldBedKindAt]));
    if (oldKind == kOldBedAlwaysTrue) {
        rec.text = "immer erfüllt"_cp;
    } else if (oldKind == kOldBedText) {
        rec.text = ShortStrAt(old, kOldBedTextAt, kOldBedTextCap);
    } else {
        rec.text = "????";
    }
}

void ConvertProcTypRec(std::span<const std::uint8_t, kOldProcFuncSize> old, procfunctyp& rec) {
    // The first 147 bytes can be copied unchanged only while the help text starts at that same
    // offset in the current head; this stops the build if the head's layout changes.
    static_assert(kOldProcHeadSize == offsetof(TSysRoutineRec, helpText));
    ZeroBytes(rec);
    std::memcpy(BytesOf(rec), old.data(), kOldProcFuncSize);
    ConvertOldCode(old.subspan<kOldProcCodeAt, kOldCodeSize>(), rec.code);
    SetRoutineText(rec.text, ShortStrAt(old, kOldProcTextAt, kOldTextCap));
    // Offset 147 now belongs to the help text, so the four bytes that stood there move to 403, the
    // place of entryAddress. They are read from 'old', which makes this independent of the help
    // text written next.
    std::memcpy(BytesOf(rec) + kNewProcFieldAt, &old[kOldProcFieldAt], 4);
    // The description becomes the help text, cut to the field's capacity
    // (a longer cut would run into the call counter behind it).
    rec.head.helpText = ShortStrAt(old, kOldProcDescAt, kOldTextCap);
    static_assert(offsetof(procfunctyp, head) + offsetof(TSysRoutineRec, entryAddress) ==
                  kNewProcFieldAt);
}

void ConvertOldAvar(std::span<const std::uint8_t, kOldAvarSize> old, AVAR& rec) {
    ZeroBytes(rec);
    // The older record is the front part of the current one, so a plain copy is enough and the
    // fields behind it stay zero.
    std::memcpy(BytesOf(rec), old.data(), kOldAvarSize);
}

void ConvertOldIOVar(std::span<const std::uint8_t, kIOVarOldSize> old, IOVAR& rec) {
    // The older record must reach to the end of skalierung; otherwise the copy below would leave
    // that field partly filled.
    static_assert(offsetof(IOVAR, skalierung) + sizeof(IOVAR::skalierung) <= kIOVarOldSize);
    ZeroBytes(rec);
    std::memcpy(BytesOf(rec), old.data(), kIOVarOldSize);
}

void MergeOldVisuObject(std::span<const std::uint8_t, kOldVisuPart1Size> part1,
                        std::span<const std::uint8_t, kOldVisuPart2Size> part2,
                        std::span<std::uint8_t, kVisibobjektSize> target) {
    // The order of the copies matters from here on, because later ones overwrite parts of earlier
    // ones: part 1 first goes in whole, then part 2 covers it from byte 73 on.
    std::fill(target.begin(), target.end(), std::uint8_t{0});
    std::copy(part1.begin(), part1.end(), target.begin());
    std::copy(part2.begin(), part2.end(), target.begin() + kPart2At);
    // Bytes 73 to 376 of part 1 were covered by part 2 or belong further back, so they are placed
    // again at 451 to 754.
    std::copy_n(part1.begin() + kPart1TailFrom, kPart1TailSize, target.begin() + kPart1TailTo);
    // Byte 603 lies within the tail just copied, where it held byte 225 of part 1 (73 + 152). Byte
    // 377 replaces it, so this must remain the last step.
    target[kMergedByte603] = part1[kPart1Byte377];
}

void ConvertOldProzess(int k, Prozess& p) {
    // Without the mark, step names are taken from the short texts of the logic blocks. Setting the
    // mark keeps a second call from overwriting names that were changed since.
    if (p.spareByte79 != kProzessLayoutMark) {
        for (int s = 1; s <= kMaxSchritte; ++s) p.Schritt(s).name = p.Logikblock(s).shortText;
        p.spareByte79 = kProzessLayoutMark;
    }
    // A zero cycle time means that only the millisecond field is filled; a time already present is
    // kept.
    if (p.cycleTime.IsZero()) p.cycleTime = TReal6::From(static_cast<Extended>(p.cycleTimeMs));
    // The position in the file decides the number, whatever the record itself holds.
    p.nummer = static_cast<std::int16_t>(k);
    RenumberSchritte(p);
}

// ---- older files ------------------------------------------------------------------

bool ReadOldAnweisungFile(std::string_view name, TAnweisungTable& table) {
    // One record more than the highest index, because the file also holds index 0.
    const TOldRecords r = ReadOldRecords(name, kOldAnweisungSize, kMaxAnweisungIndex + 1);
    if (!r.read.ok) return false;
    for (std::size_t i = 0; i < r.read.records; ++i) {
        ConvertAnweisungRec(OldRecord<kOldAnweisungSize>(r, i), table.items[i]);
    }
    // Record 0 is loaded but not counted: five records give a count of 4, and an empty file gives
    // 0 instead of wrapping around.
    table.count = static_cast<std::uint16_t>(r.read.records > 0 ? r.read.records - 1 : 0);
    return true;
}

bool ReadOldBedingungFile(std::string_view name, TBedingungTable& table) {
    const TOldRecords r = ReadOldRecords(name, kOldBedingungSize, kBedingungSlots);
    if (!r.read.ok) return false;
    for (std::size_t i = 0; i < r.read.records; ++i) {
        ConvertBedingungRec(OldRecord<kOldBedingungSize>(r, i), table.items[i]);
    }
    // The count is at least 1: files with up to two records give 1, five records give 4.
    table.count = static_cast<std::uint16_t>(r.read.records > 2 ? r.read.records - 1 : 1);
    // Runs after the records are in place, so that entries from the file cannot overwrite what it
    // sets.
    SetPredefinedBedingungen(table);
    return true;
}

bool ReadOldProcFuncFile(std::string_view name, TProcFuncTable& table) {
    const TOldRecords r = ReadOldRecords(name, kOldProcFuncSize, kProcFuncCapacity);
    if (!r.read.ok) return false;
    std::span<procfunctyp> recs = AllRecords(table);
    for (std::size_t i = 0; i < r.read.records; ++i) {
        ConvertProcTypRec(OldRecord<kOldProcFuncSize>(r, i), recs[i]);
    }
    // There is no uncounted record 0 in this file: record 0 goes to the first place and the count
    // equals the number of records.
    table.count = static_cast<std::uint16_t>(r.read.records);
    return true;
}

bool ReadOldAvarFile(std::string_view name, FixedTable<AVAR, kMaxVariablen>& table) {
    const TOldRecords r = ReadOldRecords(name, kOldAvarSize, kMaxVariablen);
    if (!r.read.ok) return false;
    for (std::size_t i = 0; i < r.read.records; ++i) {
        // The table counts from 1, so file record 0 becomes variable 1.
        ConvertOldAvar(OldRecord<kOldAvarSize>(r, i), table[i + 1]);
    }
    table.SetCount(r.read.records);
    return true;
}

bool ReadOldIOVarFile(std::string_view name, FixedTable<IOVAR, kMaxIOVars>& table) {
    const TOldRecords r = ReadOldRecords(name, kIOVarOldSize, kMaxIOVars);
    if (!r.read.ok) return false;
    for (std::size_t i = 0; i < r.read.records; ++i) {
        ConvertOldIOVar(OldRecord<kIOVarOldSize>(r, i), table[i + 1]);
    }
    table.SetCount(r.read.records);
    return true;
}

TOldProzesseRead ReadOldProzesse(std::string_view name, ProcessTable& table,
                                    TReal6 baseCycleTime, TProjektChangeFlags& flags) {
    TOldProzesseRead result;
    TRecordFile file;
    if (!file.Open(name, sizeof(Prozess))) return result;
    // An opened file counts as a success even when it is empty; the result is then one freshly
    // initialised process.
    result.ok = true;
    auto scratch = std::make_unique<Prozess>();
    int k = 1;
    try {
        const std::size_t records = file.RecordCount();
        for (; k <= kMaxProzesse; ++k) {
            // Record 0 is passed over, so process k is record k. The first missing record ends the
            // loop, and its place gets a default process.
            if (static_cast<std::size_t>(k) >= records || !file.ReadRecord(k, scratch.get())) {
                InitProzessRec(static_cast<std::uint8_t>(k), GetTodayPacked(), table[k],
                               baseCycleTime);
                break;
            }
            ConvertOldProzess(k, *scratch);
            // Reading and converting happen in scratch memory, so a failed read leaves no
            // half-filled record in the table.
            table[k] = *scratch;
        }
        file.Close();
    } catch (const RunTimeIOError&) {
        InitProzessRec(static_cast<std::uint8_t>(k), GetTodayPacked(), table[k], baseCycleTime);
    }
    // The default process is included: four records give processes 1 to 3 from the file, a default
    // process 4 and a count of 4. When every place came from the file, k is one past the end and
    // is brought back to kMaxProzesse.
    result.count = std::min(k, kMaxProzesse);
    for (int n = 1; n <= result.count; ++n) flags.Prozess(n) = kChangedByLoader;
    ReportProjectInfo("alte Version:  Prozesse:" + std::to_string(result.count) +
                      " Blockzahl: " + std::to_string(table[1].stepCount));
    return result;
}

bool ReadOldVisuSetFile(std::string_view name, VisuGroup& group, std::size_t n) {
    if (n < 1 || n > kVisuDatensaetze) return false;
    auto set = std::make_unique<VisuDatensatzSlot>();
    // The group is changed only after the whole record has been read, so a failure leaves its set
    // n as it was.
    if (!ReadRecordOrLast(name, kVisuDatensatzSize, n, set->data())) return false;
    TakeSet(group, n, *set);
    return true;
}

bool ReadOldVisuSetPair(std::string_view name1, std::string_view name2, VisuGroup& group,
                        std::size_t n) {
    if (n < 1 || n > kVisuDatensaetze) return false;
    // In both files one record holds a part of all objects of a set, so each buffer takes
    // kVisuSetRecords older objects.
    std::vector<std::uint8_t> part1(kVisuSetRecords * kOldVisuPart1Size);
    std::vector<std::uint8_t> part2(kVisuSetRecords * kOldVisuPart2Size);
    if (!ReadRecordOrLast(name1, part1.size(), n, part1.data())) return false;
    if (!ReadRecordOrLast(name2, part2.size(), n, part2.data())) return false;
    auto set = std::make_unique<VisuDatensatzSlot>();
    MergeParts(part1.data(), part2.data(), kVisuSetRecords, set->data());
    TakeSet(group, n, *set);
    return true;
}

bool ReadSystemObjects(std::string_view vst, std::string_view vss, std::string_view vzs,
                       VisuDatensatzSlot& set, std::uint16_t& count) {
    // Everything is assembled in a separate set; if no file can be read, the caller's set and
    // count stay unchanged.
    auto fresh = std::make_unique<VisuDatensatzSlot>();
    fresh->fill(0);
    const TRecordTableRead r =
        ReadRecordTableBytes(vst, kVisibobjektSize, fresh->data(), kVisuSetRecords);
    if (r.ok) {
        ReportRecordFileCut(r);
    } else {
        const TOldRecords p1 = ReadOldRecords(vss, kOldVisuPart1Size, kVisuSetRecords);
        const TOldRecords p2 = ReadOldRecords(vzs, kOldVisuPart2Size, kVisuSetRecords);
        if (!p1.read.ok || !p2.read.ok) return false;
        // An object needs both of its parts, so the shorter file sets the number: 40 and 38
        // records give 38 objects, and the rest stay zero.
        MergeParts(p1.bytes.data(), p2.bytes.data(),
                   std::min(p1.read.records, p2.read.records), fresh->data());
        ReportProjectInfo("Die Systemobjekte wurden konvertiert");
    }
    set = *fresh;
    count = SetCountFromHead(set);
    return true;
}

bool WriteSystemObjects(std::string_view vst, const VisuDatensatzSlot& set, std::uint16_t count) {
    // The head is written along with the elements, hence one record more than the count; an empty
    // set still writes its head.
    const std::size_t n = std::min<std::size_t>(count, kVisuSetRecords - 1) + 1;
    return WriteRecordTableBytes(vst, kVisibobjektSize, set.data(), n);
}

// ---- loading with fallback --------------------------------------------------------

bool LoadAnweisungen(std::string_view base, TAnweisungTable& table) {
    const std::string current = ProjektFileName(base, ".AN2");
    if (ReadAnweisungFile(current, table)) return true;
    ReportProjectMessage(current + ": Die Anweisungen konnten nicht geladen werden");
    if (!ReadOldAnweisungFile(ProjektFileName(base, ".ANW"), table)) {
        ReportProjectMessage("Die Anweisungen konnten nicht geladen werden");
        return false;
    }
    ReportProjectInfo("Die Anweisungen werden konvertiert");
    // Saves the converted table under the current name, so the next load can do without the older
    // file. A failed write is only reported, because the table in memory is complete.
    if (!WriteAnweisungFile(current, table)) ReportProjectMessage("Datei nicht schreibbar " + current);
    return true;
}

bool LoadVariablen(std::string_view base, FixedTable<AVAR, kMaxVariablen>& table) {
    const std::string current = ProjektFileName(base, ".RAV");
    if (ReadTableFile(current, table)) return true;  // an empty file: a project without variables
    const bool ok = ReadOldAvarFile(ProjektFileName(base, ".AVR"), table);
    ReportProjectMessage(ok ? "Die Variablen werden konvertiert"
                            : "Die Variablen konnten nicht geladen werden");
    // The current file is written whether or not the older one could be read; only the return
    // value tells the two cases apart.
    if (!WriteTableFile(current, table)) ReportProjectMessage("Datei nicht schreibbar " + current);
    if (table.Count() == 0) ReportProjectMessage("Var-Zahl=0 " + current);
    return ok;
}

bool LoadIOVars(std::string_view base, FixedTable<IOVAR, kMaxIOVars>& table,
                TProjektChangeFlags& flags) {
    if (ReadTableFile(ProjektFileName(base, ".IV2"), table)) return true;
    // Set before the older file is tried, so the flag stays set even when that fails. The
    // converted table is not written here.
    flags[cfIOVars] = kChangedByEditor;
    if (!ReadOldIOVarFile(ProjektFileName(base, ".IVR"), table)) return false;
    ReportProjectInfo("Die IO-Variablen werden konvertiert");
    return true;
}

bool LoadProcFuncs(std::string_view base, TProcFuncTable& procs, TProcFuncTable& funcs) {
    // Each table falls back by itself, so procedures may come from the current file and functions
    // from the older one. The functions are loaded even if the procedures failed.
    const bool procsOk = ReadProcFuncFile(ProjektFileName(base, ".PR2"), procs) ||
                         ReadOldProcFuncFile(ProjektFileName(base, ".PRC"), procs);
    const bool funcsOk = ReadProcFuncFile(ProjektFileName(base, ".FN2"), funcs) ||
                         ReadOldProcFuncFile(ProjektFileName(base, ".FNK"), funcs);
    return procsOk && funcsOk;
}

bool LoadBedingungen(std::string_view base, TBedingungTable& table) {
    const std::string current = ProjektFileName(base, ".BE2");
    if (ReadBedingungFile(current, table)) return true;
    if (!ReadOldBedingungFile(ProjektFileName(base, ".BED"), table)) return false;
    ReportProjectInfo("Die Bedingungen werden konvertiert");
    if (!WriteBedingungFile(current, table)) ReportProjectMessage("Datei nicht schreibbar " + current);
    return true;
}

bool LoadSysVars(std::string_view base, FixedTable<SYSVAR, kMaxSysVars>& table,
                 TProjektChangeFlags& flags) {
    const std::string current = ProjektFileName(base, ".VSY");
    if (ReadSysVarFile(current, table)) return true;
    const std::string pvar = ProjektFileName(base, ".PVR");
    // A missing older file ends the load without message or flag; from here on a conversion is
    // announced, even if the read then fails.
    if (!FileExists(pvar)) return false;
    ReportProjectInfo("Die Pvardaten werden konvertiert");
    flags[cfSysVars] = kChangedByLoader;
    // The older file is read by the same function as the current one, so no record converter is
    // needed.
    return ReadSysVarFile(pvar, table);
}

std::uint8_t RescueCount(bool rescue, std::uint8_t stored, std::string_view caption,
                         std::string_view prompt, TProjektChangeFlags& flags, bool processes) {
    // A stored 0 must leave here, because the clamp below needs a lower limit that is not above
    // the upper one.
    if (!rescue || stored < 1) return stored;
    std::uint8_t value = stored;
    if (!AskByteValue(caption, prompt, value, 1, stored)) return stored;
    // The answer can only lower the count: with 7 stored, 9 becomes 7 and 0 becomes 1. Flags are
    // set only if the count really changes.
    value = std::clamp<std::uint8_t>(value, 1, stored);
    if (value != stored) {
        flags[cfProjekt] = kChangedByLoader;
        if (processes) flags.Prozess(1) = kChangedByLoader;
    }
    return value;
}

TProzesseLoad LoadProzesse(std::string_view base, int count, ProcessTable& table,
                           TReal6 baseCycleTime, TProjektChangeFlags& flags) {
    TProzesseLoad load;
    const TProzesseRead r =
        ReadProzesse(ProjektFileName(base, ".PRZ"), count, table, baseCycleTime);
    if (r.ok) {
        load.ok = true;
        // The current file has to be told how many processes to read, and a count of 0 is returned
        // as 1. Single unreadable processes are reported but do not make the load fail.
        load.count = std::clamp(count, 1, kMaxProzesse);
        load.failed = r.failed;
        if (r.failed > 0) {
            ReportProjectMessage(std::to_string(r.failed) + " von " + std::to_string(load.count) +
                                 " Prozesse konnten nicht gelesen werden!");
        }
        return load;
    }
    const TOldProzesseRead old =
        ReadOldProzesse(ProjektFileName(base, ".STA"), table, baseCycleTime, flags);
    load.ok = old.ok;
    // The older file determines its own count; the caller's value goes back unchanged only if that
    // file could not be opened.
    load.count = old.ok ? old.count : count;
    return load;
}

bool LoadVisuGroup(std::string_view base, int groupNr, VisuGroup& group, std::size_t maxSets,
                   std::size_t& setCount, TProjektChangeFlags& flags) {
    const bool one = groupNr == 1;
    const std::size_t sets = std::min(maxSets, kVisuDatensaetze);
    if (ReadVisuGroupFile(ProjektFileName(base, one ? ".VS1" : ".VS2"), group, setCount, sets))
        return true;
    // Reached only when the current group file failed, so both flags are set even if the older
    // files fail too.
    flags[cfBedienfelder] = kChangedByLoader;
    flags[cfVisu] = kChangedByLoader;
    const std::string whole = ProjektFileName(base, one ? ".VO1" : ".VO2");
    // Counts the sets read in a row. Since reading past the end repeats the last record, a
    // readable file normally fills all requested sets and does not stop at its own record count.
    std::size_t n = 0;
    while (n < sets && ReadOldVisuSetFile(whole, group, n + 1)) ++n;
    if (n > 0) {
        setCount = n;
        return true;
    }
    // Used only when not even one set came from the whole-record file, so n is still 0 and the
    // pairs start again at set 1.
    const std::string part1 = ProjektFileName(base, one ? ".V11" : ".V21");
    const std::string part2 = ProjektFileName(base, one ? ".V12" : ".V22");
    while (n < sets && ReadOldVisuSetPair(part1, part2, group, n + 1)) ++n;
    // setCount keeps the caller's value when nothing could be read.
    if (n == 0) return false;
    setCount = n;
    ReportProjectInfo(one ? "Visualisierung wurde konvertiert" : "Bedienfeld wurde konvertiert");
    // Replaces the loader's mark for the converted group; the other flag keeps kChangedByLoader.
    flags[one ? cfVisu : cfBedienfelder] = kChangedByEditor;
    return true;
}

bool CheckDatenVersion(TProjektParamRec& param, TProjektChangeFlags& flags,
                       const std::function<void()>& reinitElements) {
    if (param.datenVersion == kDatenVersion) return false;
    ReportProjectInfo("Die Visialisierung wird konvertiert");
    flags[cfProjekt] = kChangedByEditor;
    flags[cfBedienfelder] = kChangedByLoader;
    flags[cfVisu] = kChangedByLoader;
    // The version is set before the callback runs, so the callback already sees the new one and a
    // repeated call returns false. An empty callback is allowed.
    param.datenVersion = kDatenVersion;
    if (reinitElements) reinitElements();
    return true;
}

}  // namespace valdoran
