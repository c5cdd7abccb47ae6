/*
 * Reads and writes project files made of fixed-size records: tables, single records, visualisation
 * data sets, the cast, the notes and the status record. A table's count is derived from the number
 * of records found, and its writer limits the count to the table's room before taking that many
 * records. Several readers fill a fresh or scratch record and hand it over only on success, so
 * that a failed read leaves the caller's data alone. In the table readers a deviation is reported
 * through ReportRecordFileCut while the read still succeeds with what was taken.
 */
#include "project/files/project_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "project/records/storage_process.h"

namespace valdoran {
namespace {

// A view of the record's own bytes, not a copy: a read through it fills the record directly, which
// requires a type whose memory layout is the file's layout.
template <typename T>
std::span<std::uint8_t> BytesOf(T& rec) {
    return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&rec), sizeof(T));
}
template <typename T>
std::span<const std::uint8_t> BytesOf(const T& rec) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&rec), sizeof(T));
}

// Treats the blocks as one run of kProcFuncCapacity records, so it depends on them lying next to
// one another in memory.
std::span<procfunctyp> AllRecords(TProcFuncTable& t) {
    return std::span<procfunctyp>(&t.blocks[0][0], kProcFuncCapacity);
}
std::span<const procfunctyp> AllRecords(const TProcFuncTable& t) {
    return std::span<const procfunctyp>(&t.blocks[0][0], kProcFuncCapacity);
}

// Writes the bytes as the whole new content of the file.
bool WriteWhole(std::string_view name, std::string_view bytes) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Replace)) return false;
    try {
        file.Write(bytes);
        file.Close();
    } catch (const RunTimeIOError&) {
        return false;  // the temporary copy is dropped; the old file stays
    }
    return true;
}

constexpr int kFirstFullSysVar = 43;
constexpr int kLastFullSysVar = 192;
constexpr std::size_t kOldSysVarSize = 320;

// The older system variable record: no label; byte 287 is the later 328.
constexpr std::size_t kOld328At = 287;
// The older places lie 41 bytes before the current ones: 287 becomes 328, 288 becomes 329, 302
// becomes 343. The block fills 288..301, and the 18 bytes from 302 to the end of 320 match those
// from 343 to the end of 361.
constexpr std::size_t kOld329At = 288;
constexpr std::size_t kOld343At = 302;
// The 14-byte block at 329 that the file gives system variables 43..192.
constexpr std::size_t kSysVarBlockAt = 329;
constexpr std::size_t kSysVarBlockSize = 14;
// TakeSysVarFromFile copies the block by offset and further343 by name; the two must meet without
// gap or overlap.
static_assert(offsetof(SYSVAR, further343) == kSysVarBlockAt + kSysVarBlockSize);

constexpr std::size_t kVisuCountAt = 2;
constexpr std::size_t kVisuKindAt = 0;
constexpr std::size_t kVisuRun282At = 282;
constexpr std::size_t kVisuRun286At = 286;
constexpr std::size_t kVisuRun290At = 290;
constexpr std::uint8_t kVisuKindKeepRun1 = 39;
constexpr std::uint8_t kVisuKindKeepRun2 = 40;
// Record 0 of a set is its head, so 172 records leave room for 171 elements.
constexpr std::size_t kMaxVisuElements = kVisuSetRecords - 1;

// Low byte first: bytes 44 and 1 give 44 + 256 = 300.
std::uint16_t HeadCount(const std::uint8_t* head) {
    return static_cast<std::uint16_t>(head[kVisuCountAt] | (head[kVisuCountAt + 1] << 8));
}
void SetHeadCount(std::uint8_t* head, std::uint16_t n) {
    head[kVisuCountAt] = static_cast<std::uint8_t>(n & 0xFF);
    head[kVisuCountAt + 1] = static_cast<std::uint8_t>(n >> 8);
}

}  // namespace

void ReportRecordFileCut(const TRecordTableRead& r) {
    if (!r.message.empty()) ReportProjectMessage(r.message);
}

// ---- tables of records 1..count -----------------------------------------------

bool ReadSpeicherprozFile(std::string_view name,
                          FixedTable<TSpeicherprozRec, kMaxSpeicherprozesse>& table) {
    if (!ReadTableFile(name, table)) return false;
    for (TSpeicherprozRec& rec : table.Used()) ResetSpeicherprozessAfterLoad(rec);
    return true;
}

bool ReadProcFuncFile(std::string_view name, TProcFuncTable& table) {
    const TRecordTableRead r = ReadRecordTable(name, AllRecords(table));
    if (!r.ok) return false;
    table.count = static_cast<std::uint16_t>(r.records);
    ReportRecordFileCut(r);
    return true;
}

bool WriteProcFuncFile(std::string_view name, const TProcFuncTable& table) {
    // Limited beforehand because first(n) must not ask for more than the span holds.
    const std::size_t n = std::min<std::size_t>(table.count, kProcFuncCapacity);
    return WriteRecordTable(name, AllRecords(table).first(n));
}

bool ReadProfilparamFile(std::string_view name, std::span<ProfilparamSlot> slots,
                         std::size_t& count) {
    const TRecordTableRead r = ReadRecordTable(name, slots);
    if (!r.ok) return false;
    count = r.records;
    ReportRecordFileCut(r);
    return true;
}

bool WriteProfilparamFile(std::string_view name, std::span<const ProfilparamSlot> slots,
                          std::size_t count) {
    return WriteRecordTable(name, slots.first(std::min(count, slots.size())));
}

bool ReadProfilparamRecord(std::string_view name, std::size_t n, ProfilparamSlot& slot) {
    TRecordFile file;
    // Callers count from 1, the file from 0. The test for n < 1 comes first because n - 1 would
    // wrap to a huge number for 0.
    if (n < 1 || !file.Open(name, kProfilparamRecSize)) return false;
    try {
        const bool ok = file.ReadRecord(n - 1, slot.data());
        file.Close();
        return ok;
    } catch (const RunTimeIOError&) {
        return false;
    }
}

bool WriteProfilparamRecord(std::string_view name, std::size_t n, const ProfilparamSlot& slot) {
    TRecordFile file;
    if (n < 1 || !file.Open(name, kProfilparamRecSize, true)) return false;
    try {
        const bool ok = file.WriteRecord(n - 1, slot.data());
        file.Close();
        return ok;
    } catch (const RunTimeIOError&) {
        return false;
    }
}

// ---- tables of records 0..count ------------------------------------------------

bool ReadAnweisungFile(std::string_view name, TAnweisungTable& table) {
    const TRecordTableRead r = ReadRecordTable(name, std::span(table.items));
    if (!r.ok) return false;
    // An empty file holds not even statement 0: no statements.
    table.count = static_cast<std::uint16_t>(r.records > 0 ? r.records - 1 : 0);
    ReportRecordFileCut(r);
    return true;
}

bool WriteAnweisungFile(std::string_view name, const TAnweisungTable& table) {
    // Statement 0 is stored too, hence one record more than the count: a count of 4 gives 5
    // records, and reading turns 5 back into 4. Limiting before adding 1 keeps the number within
    // the table.
    const std::size_t n = std::min<std::size_t>(table.count, kMaxAnweisungIndex) + 1;
    return WriteRecordTable(name, std::span(table.items).first(n));
}

bool ReadBedingungFile(std::string_view name, TBedingungTable& table) {
    const TRecordTableRead r = ReadRecordTable(name, std::span(table.items));
    if (!r.ok) return false;
    // The count is at least 1 even if the file is empty: 0, 1 or 2 records give 1, and 3 records
    // give 2.
    table.count = static_cast<std::uint16_t>(r.records > 2 ? r.records - 1 : 1);
    // Has to follow the read, which may have put other contents in the places of the predefined
    // conditions.
    SetPredefinedBedingungen(table);
    ReportRecordFileCut(r);
    return true;
}

bool WriteBedingungFile(std::string_view name, const TBedingungTable& table) {
    const std::size_t n = std::min<std::size_t>(table.count, kBedingungSlots - 1) + 1;
    return WriteRecordTable(name, std::span(table.items).first(n));
}

// ---- system variables ------------------------------------------------------------

TSysVarFormat SysVarFormatOfSize(std::int64_t size) {
    // The order decides for sizes that fit both: 361 * 320 = 115520 bytes, and also 0, count as
    // current. 722 bytes are two current records, 640 are two older ones, and 700 fit neither.
    if (size % static_cast<std::int64_t>(sizeof(SYSVAR)) == 0) return TSysVarFormat::Current;
    if (size % static_cast<std::int64_t>(kOldSysVarSize) == 0) return TSysVarFormat::Old320;
    return TSysVarFormat::Invalid;
}

void TakeSysVarFromFile(int k, const SYSVAR& stored, SYSVAR& target) {
    target.anwenderzugaenglich = stored.anwenderzugaenglich;
    // Outside 43..192 the target keeps its own name, unit, description and label; only the field
    // assigned above comes from the file. Numbers 42 and 193 already return here.
    if (k < kFirstFullSysVar || k > kLastFullSysVar) return;
    target.name = stored.name;
    target.einheit = stored.einheit;
    target.beschreibung = stored.beschreibung;
    target.label = stored.label;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&target) + kSysVarBlockAt,
                reinterpret_cast<const std::uint8_t*>(&stored) + kSysVarBlockAt, kSysVarBlockSize);
    target.further343 = stored.further343;
}

bool ReadSysVarFile(std::string_view name, FixedTable<SYSVAR, kMaxSysVars>& table) {
    // The size has to be known before the record size can be chosen, so the file is opened once
    // for it and released before the real read.
    TFile probe;
    if (!probe.Open(MapPath(name), TFileMode::Read)) return false;
    const std::int64_t size = probe.Size();
    probe.Discard();

    const TSysVarFormat format = SysVarFormatOfSize(size);
    if (format == TSysVarFormat::Invalid) {
        ReportProjectInfo("Sysvardaten ungültig"_cp);
        // Counts as read although nothing was taken: the table stays as it was and the caller sees
        // no failure.
        return true;
    }
    const std::size_t recSize = format == TSysVarFormat::Current ? sizeof(SYSVAR) : kOldSysVarSize;
    std::vector<std::uint8_t> scratch(kMaxSysVars * recSize);
    const TRecordTableRead r = ReadRecordTableBytes(name, recSize, scratch.data(), kMaxSysVars);
    if (!r.ok) return false;
    for (std::size_t k = 1; k <= r.records; ++k) {
        // System variables count from 1, the scratch records from 0: in an older file number 43
        // starts at 42 * 320 = 13440.
        const std::uint8_t* rec = scratch.data() + (k - 1) * recSize;
        SYSVAR stored{};
        if (format == TSysVarFormat::Current) {
            std::memcpy(static_cast<void*>(&stored), rec, sizeof stored);
        } else {
            // Name, unit and description keep their offsets; no label.
            std::memcpy(static_cast<void*>(&stored), rec, offsetof(SYSVAR, label));
            stored.anwenderzugaenglich = rec[kOld328At];
            std::memcpy(reinterpret_cast<std::uint8_t*>(&stored) + kSysVarBlockAt, rec + kOld329At,
                        kSysVarBlockSize);
            std::memcpy(stored.further343.bytes, rec + kOld343At, sizeof stored.further343.bytes);
            // TakeSysVarFromFile assigns the label without knowing the format. Handing it the
            // table's own label makes that assignment change nothing.
            stored.label = table[k].label;
        }
        // Only entries for which the file has a record are touched, and the table's count is left
        // alone.
        TakeSysVarFromFile(static_cast<int>(k), stored, table[k]);
    }
    ReportRecordFileCut(r);
    return true;
}

bool WriteSysVarFile(std::string_view name, const FixedTable<SYSVAR, kMaxSysVars>& table) {
    return WriteTableFile(name, table);
}

// ---- single records --------------------------------------------------------------

bool ReadSingleRecord(std::string_view name, std::span<std::uint8_t> record) {
    const TRecordTableRead r = ReadSingleRecordBytes(name, record.data(), record.size());
    ReportRecordFileCut(r);
    return r.ok;
}

bool WriteSingleRecord(std::string_view name, std::span<const std::uint8_t> record) {
    return WriteRecordTableBytes(name, record.size(), record.data(), 1);
}

bool ReadProjektVersionFile(std::string_view name, TProjektVersionRec& rec) {
    TProjektVersionRec fresh{};
    // Caught before the general read: an empty file is a success with a cleared record, and the
    // information gives the expected size and the 0 bytes found.
    if (FileExists(name) && GetFileSizeBytes(name) == 0) {
        // An empty file has an information of its own.
        rec = fresh;
        ReportProjectInfo(std::string(name) + " " + std::to_string(sizeof(TProjektVersionRec)) +
                          " 0");
        return true;
    }
    if (!ReadSingleRecord(name, BytesOf(fresh))) return false;
    rec = fresh;
    return true;
}

bool WriteProjektVersionFile(std::string_view name, const TProjektVersionRec& rec) {
    return WriteSingleRecord(name, BytesOf(rec));
}

bool ReadSonderobjektFile(std::string_view name, VisibobjektBytes& rec) {
    VisibobjektBytes fresh{};
    if (!ReadSingleRecord(name, fresh)) return false;
    rec = fresh;
    return true;
}

bool WriteOglParamFile(std::string_view name, std::span<const std::uint8_t, kOglParamRecSize> rec,
                       bool& written) {
    // Tells the two successes apart: a true result with written false means the record had no
    // changes. The change byte is not cleared here, as rec is read-only, so a second call writes
    // again unless the caller clears it.
    written = false;
    if (rec[kOglParamChangedAt] == 0) return true;
    written = WriteSingleRecord(name, rec);
    return written;
}

bool ReadComParamFile(std::string_view name, std::span<std::uint8_t, kComParamRecSize> rec) {
    std::array<std::uint8_t, kComParamRecSize> scratch{};
    // Starts from the present values: a shorter file that still has the minimum size replaces the
    // front part, and the tail keeps what the caller had.
    std::copy(rec.begin(), rec.end(), scratch.begin());
    const TRecordTableRead r =
        ReadSingleRecordBytes(name, scratch.data(), scratch.size(), kComParamMinSize);
    if (!r.ok) return false;
    // A longer file is refused as a whole instead of being cut; rec is still untouched at this
    // point.
    if (r.fileBytes > kComParamRecSize) {
        ReportProjectMessage(std::string(name) + ": " + std::to_string(r.fileBytes) +
                             " Bytes, nicht übernommen"_cp);
        return false;
    }
    if (!r.message.empty()) {  // shorter than the shortest version of the record
        ReportRecordFileCut(r);
        return false;
    }
    std::copy(scratch.begin(), scratch.end(), rec.begin());
    return true;
}

bool ReadAsrFile(std::string_view name, TProjektParamRec& param) {
    // The file holds a section of the project parameters, kAsrSize bytes from kAsrAt. It is read
    // straight into param, whose other bytes stay as they are.
    return ReadSingleRecord(name, BytesOf(param).subspan(kAsrAt, kAsrSize));
}

bool WriteAsrFile(std::string_view name, const TProjektParamRec& param) {
    return WriteSingleRecord(name, BytesOf(param).subspan(kAsrAt, kAsrSize));
}

bool ReadBesetzungFile(std::string_view name, std::span<PersonSlot> cast, std::uint8_t& count) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Read)) return false;
    try {
        const auto size = static_cast<std::size_t>(file.Size());
        const int stored = file.ReadByte();
        // The leading count byte is not part of the records. The test for 0 keeps size - 1 from
        // wrapping, and the division drops an incomplete last record.
        const std::size_t inFile = size > 0 ? (size - 1) / kPersonRecSize : 0;
        const std::size_t announced = stored < 0 ? 0 : static_cast<std::size_t>(stored);
        // The smallest of three limits: with 5 announced, 3 whole records in the file and 10
        // places, 3 are taken and the message names 5 and 3.
        const std::size_t take = std::min({announced, inFile, cast.size()});
        std::vector<PersonSlot> scratch(take);
        const std::size_t got = file.Read(scratch.data(), take * kPersonRecSize) / kPersonRecSize;
        file.Close();
        std::copy_n(scratch.begin(), got, cast.begin());
        count = static_cast<std::uint8_t>(got);
        if (got < announced) {
            ReportProjectMessage(std::string(name) + ": " + std::to_string(announced) +
                                 " Datensätze"_cp + ", nur " + std::to_string(got) +
                                 " übernommen"_cp);
        }
    } catch (const RunTimeIOError&) {
        return false;
    }
    return true;
}

bool WriteBesetzungFile(std::string_view name, std::span<const PersonSlot> cast,
                        std::uint8_t count) {
    // One number serves the count byte and the records, so both agree; it fits the byte because
    // count is one itself.
    const std::size_t n = std::min<std::size_t>(count, cast.size());
    std::string bytes(1, static_cast<char>(n));
    bytes.append(reinterpret_cast<const char*>(cast.data()), n * kPersonRecSize);
    return WriteWhole(name, bytes);
}

bool ReadAnmerkungenFile(std::string_view name, TProjektAnmerkungen& notes) {
    auto fresh = std::make_unique<TProjektAnmerkungen>();
    const TRecordTableRead r =
        ReadSingleRecordBytes(name, fresh->text, kProjektAnmerkungenSize, kAnyPrefix);
    if (!r.ok) return false;
    // The text ends at its zero byte; a file without one is cut before the last byte.
    fresh->text[kProjektAnmerkungenSize - 1] = '\0';
    notes = *fresh;
    ReportRecordFileCut(r);
    return true;
}

bool WriteAnmerkungenFile(std::string_view name, const TProjektAnmerkungen& notes) {
    // The search stops one short of the field's end, so the zero byte added below fits even when
    // the text has none. A text of 3 characters gives a file of 4 bytes.
    const std::size_t len = ::strnlen(notes.text, kProjektAnmerkungenSize - 1);
    std::string bytes(notes.text, len);
    bytes.push_back('\0');
    return WriteWhole(name, bytes);
}

// ---- visualisation data sets ------------------------------------------------------

void ClearVisuRunFields(VisuDatensatzSlot& set, std::size_t count) {
    const std::size_t n = std::min(count, kMaxVisuElements);
    for (std::size_t e = 1; e <= n; ++e) {
        std::uint8_t* rec = set.data() + e * kVisibobjektSize;
        const std::uint8_t kind = rec[kVisuKindAt];
        // Elements of kinds 39 and 40 keep their run fields; for the others the nine bytes
        // 282..290 become 0.
        if (kind == kVisuKindKeepRun1 || kind == kVisuKindKeepRun2) continue;
        std::memset(rec + kVisuRun282At, 0, 4);
        std::memset(rec + kVisuRun286At, 0, 4);
        rec[kVisuRun290At] = 0;
    }
}

bool ReadVisuGroupFile(std::string_view name, VisuGroup& group, std::size_t& setCount,
                       std::size_t maxSets) {
    TRecordFile file;
    if (!file.Open(name, kVisibobjektSize)) return false;
    try {
        // Sets follow one another without an index: next is the record of the current head, and
        // the following head lies n + 1 records on. With 3 and 5 elements, set 1 takes records
        // 0..3 and set 2 takes 4..9.
        const std::size_t records = file.RecordCount();
        std::size_t next = 0;
        std::size_t sets = 0;
        while (next < records && sets < std::min(maxSets, kVisuDatensaetze)) {
            VisuDatensatzSlot& set = (*group.sets)[sets];
            // A new zeroed buffer for each set, so the places behind its last element are 0 and
            // nothing of an earlier set remains.
            std::vector<std::uint8_t> scratch(kVisuDatensatzSize, 0);
            if (!file.ReadRecord(next, scratch.data())) break;
            const std::size_t announced = HeadCount(scratch.data());
            const std::size_t remaining = records - next - 1;
            // A head may announce more than the file or the set can hold: 5 announced with 3
            // records left gives n = 3 and the message 5->3.
            const std::size_t n = std::min({announced, remaining, kMaxVisuElements});
            for (std::size_t e = 1; e <= n; ++e) {
                if (!file.ReadRecord(next + e, scratch.data() + e * kVisibobjektSize)) break;
            }
            ++sets;
            if (n != announced) {
                ReportProjectMessage("VisuDatensatz: " + std::to_string(sets) +
                                     " Elementzahl korrigiert " + std::to_string(announced) +
                                     "->" + std::to_string(n));
            }
            // The head is corrected before the copy, so the count inside the set and group.counts
            // agree.
            SetHeadCount(scratch.data(), static_cast<std::uint16_t>(n));
            std::copy(scratch.begin(), scratch.end(), set.begin());
            group.counts[sets - 1] = static_cast<std::uint16_t>(n);
            ClearVisuRunFields(set, n);
            next += 1 + n;
        }
        // Reported only when the group is full; stopping at a smaller maxSets gives no message.
        if (next < records && sets >= kVisuDatensaetze) {
            ReportProjectMessage(std::string(name) + ": nur " + std::to_string(sets) +
                                 " Datensätze übernommen"_cp);
        }
        setCount = sets;
        file.Close();
    } catch (const RunTimeIOError&) {
        // Sets copied before the error stay in the group, so after false its contents may be
        // partly new.
        return false;
    }
    return true;
}

bool WriteVisuGroupFile(std::string_view name, const VisuGroup& group, std::size_t setCount) {
    std::string bytes;
    const std::size_t sets = std::min(setCount, kVisuDatensaetze);
    for (std::size_t s = 0; s < sets; ++s) {
        const VisuDatensatzSlot& set = (*group.sets)[s];
        const std::size_t n = std::min<std::size_t>(group.counts[s], kMaxVisuElements);
        // An offset, not a pointer: the append may move the buffer, so the head's address is
        // formed only afterwards. The count is then set in this copy, as group is read-only.
        const auto start = bytes.size();
        bytes.append(reinterpret_cast<const char*>(set.data()), (n + 1) * kVisibobjektSize);
        auto* head = reinterpret_cast<std::uint8_t*>(bytes.data() + start);
        SetHeadCount(head, static_cast<std::uint16_t>(n));
    }
    return WriteWhole(name, bytes);
}

// ---- status files -------------------------------------------------------------------

std::uint8_t StatusChecksum(const TStatusRecBytes& rec) {
    // The sum starts at 3, leaves out the last byte, which holds the result, and keeps the low 8
    // bits: bytes adding up to 510 give 513, stored as 1.
    unsigned sum = 3;
    for (std::size_t i = 0; i + 1 < kStatusRecSize; ++i) sum += rec[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool WriteStatusFile(std::string_view name, TStatusRecBytes& rec) {
    // Also changes the caller's record, and has to be the last change before writing, since the
    // sum covers the other bytes.
    rec[kStatusRecSize - 1] = StatusChecksum(rec);
    return WriteSingleRecord(name, rec);
}

int ReadStatusFile(std::string_view name, TStatusRecBytes& rec) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Read)) return kStatusNoFile;
    TStatusRecBytes got{};
    try {
        // The size must match exactly. Only after size and checksum pass does rec change; an
        // exception gives the same result as a missing file.
        if (file.Size() != static_cast<std::int64_t>(kStatusRecSize)) return kStatusBadSize;
        if (file.Read(got.data(), got.size()) != got.size()) return kStatusBadSize;
        file.Close();
    } catch (const RunTimeIOError&) {
        return kStatusNoFile;
    }
    if (got[kStatusRecSize - 1] != StatusChecksum(got)) return kStatusBadChecksum;
    rec = got;
    return kStatusOk;
}

// ---- whole process records ---------------------------------------------------------

bool WriteWholeProzessFile(std::string_view name, const ProcessTable& table, int count) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Replace)) return false;
    try {
        // A count beyond kMaxProzesse is cut, and a negative one leaves nothing to write. Slot 0
        // is left out, so process k starts at (k - 1) * sizeof(Prozess) in the file.
        const int n = std::clamp(count, 0, kMaxProzesse);
        for (int k = 1; k <= n; ++k) file.Write(&table[k], sizeof(Prozess));
        file.Close();
    } catch (const RunTimeIOError&) {
        return false;
    }
    return true;
}

}  // namespace valdoran
