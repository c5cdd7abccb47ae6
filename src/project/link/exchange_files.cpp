/*
 * Carries values between two computers as files of plain TExchangeRec records, each a kind, a
 * number and a value. WriteExchangeFile gathers what is marked as changed, writes it and only then
 * clears the marks; ReadExchangeFile loads the records, empties the file and then applies them.
 * The transfer functions use the same record but work through a local file: the remote one is
 * copied in before reading, and the local one is written before it is copied out. A record number
 * of 0 there says that the value has been taken.
 */
#include "project/link/exchange_files.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "project/files/project_files.h"

namespace valdoran {
namespace {

constexpr int kUserVarClass = 1;
constexpr std::size_t kSysVarTransferState = 19;

std::uint8_t* PvarChanged(TProzessRunRec& rs, int p) {
    return &rs.PVarChanged(p);
}
std::uint8_t* PvarValue(TProzessRunRec& rs, int p) {
    return rs.PVar(p).bytes;
}
// Needs a data set that is present. The callers work with 0 elements when there is none, so their
// loops do not get here.
std::uint8_t* Element(const TExchangeDatensatz& d, std::size_t h) {
    return d.set->data() + h * kVisibobjektSize;
}

TReal6 RealAt(const std::uint8_t* p) {
    TReal6 r;
    std::memcpy(r.bytes, p, sizeof r.bytes);
    return r;
}

// Without a getter the value is a default TReal6, and without a setter Set drops the value, so
// callers need not test for either.
TReal6 Get(const TValueAccess& access, int cls, int nr) {
    return access.get ? access.get(cls, nr) : TReal6{};
}
void Set(const TValueAccess& access, int cls, int nr, TReal6 value) {
    if (access.set) access.set(cls, nr, value);
}

// Tells a file that could not be opened from one that failed while being written. An empty list is
// written too, as a file without records.
TExchangeResult WriteRecords(std::string_view name, const std::vector<TExchangeRec>& recs) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Replace)) return TExchangeResult::NotOpened;
    try {
        file.Write(recs.data(), recs.size() * sizeof(TExchangeRec));
        file.Close();
    } catch (const RunTimeIOError&) {
        return TExchangeResult::Failed;
    }
    return TExchangeResult::Done;
}

// The whole records of a file; false when it cannot be opened or read.
bool ReadRecords(TFile& file, std::vector<TExchangeRec>& recs) {
    // The division ignores an incomplete record at the end, and the resize below cuts the list to
    // what was really read. Read errors leave as RunTimeIOError, which the callers catch.
    const auto n = static_cast<std::size_t>(file.Size()) / sizeof(TExchangeRec);
    recs.assign(n, TExchangeRec{});
    file.Seek(0);
    const std::size_t got = file.Read(recs.data(), n * sizeof(TExchangeRec));
    recs.resize(got / sizeof(TExchangeRec));
    return true;
}

bool ReadRecordsOf(std::string_view name, std::vector<TExchangeRec>& recs) {
    TFile file;
    if (!file.Open(MapPath(name), TFileMode::Read)) return false;
    try {
        ReadRecords(file, recs);
        file.Close();
    } catch (const RunTimeIOError&) {
        return false;
    }
    return true;
}

bool CopyIn(const TTransferFiles& files) {
    int sysError = 0;
    return CopyFileChecked(files.remote, files.local, sysError) == kCopyDone;
}

bool WriteAndSend(const TTransferFiles& files, const std::vector<TExchangeRec>& recs) {
    MakeDir(GetFileDir(files.local));
    // A failed local write ends here, so an incomplete file is not copied over the remote one.
    if (WriteRecords(files.local, recs) != TExchangeResult::Done) return false;
    int sysError = 0;
    return CopyFileChecked(files.local, files.remote, sysError) == kCopyDone;
}

}  // namespace

namespace {

// Something (a file, a folder) stands at the path.
bool EntryExists(const std::string& path) {
    std::error_code ec;
    // A path that cannot be examined counts as present, as does a link whose target is gone.
    // ReadExchangeFile then reports NotOpened, not NoFile.
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

void NoteElement(TExchangeTally& tally, std::size_t h) {
    // The length is tested before appending, so the last mark may run past the limit. Element 12
    // adds "v12;".
    if (tally.text.size() < kExchangeStatusLimit) tally.text += "v" + std::to_string(h) + ";";
}

}  // namespace

// Gathers in three rounds: user variables, process variables, elements of the data set. The change
// marks and the tally are touched only after the file is complete, so after a failure the same
// values go out with the next call.
TExchangeResult WriteExchangeFile(std::string_view name, ProjectModel& model,
                                  const TExchangeDatensatz& datensatz, const TValueAccess& access,
                                  TExchangeTally& tally) {
    std::vector<TExchangeRec> recs;
    for (std::size_t v = 1; v <= model.variablen.Count(); ++v) {
        const AVAR& var = model.variablen[v];
        // A changed variable that is not marked for exchange is not sent, and it keeps its change
        // mark below.
        if (var.changed == 1 && var.comVar == 1) {
            recs.push_back({kExchangeVariable, static_cast<std::int16_t>(v),
                            Get(access, kUserVarClass, static_cast<int>(v))});
        }
    }
    for (std::size_t k = 0; k < kMaxProzessRunStates; ++k) {
        TProzessRunRec& rs = (*model.runStates)[k];
        for (int p = 1; p <= kMaxPvars; ++p) {
            if (*PvarChanged(rs, p) == 0) continue;
            // The kind carries the index of the run state; ReadExchangeFile subtracts the same
            // base to find it again.
            recs.push_back({static_cast<std::int16_t>(kExchangeFirstProzess + k),
                            static_cast<std::int16_t>(p), RealAt(PvarValue(rs, p))});
        }
    }
    // Record 0 of a set is not an element, which leaves one less than the number of records.
    const std::size_t elements =
        datensatz.set ? std::min(datensatz.count, (kVisuSetRecords - 1)) : 0;
    std::vector<std::size_t> written;
    for (std::size_t h = 1; h <= elements; ++h) {
        const std::uint8_t* e = Element(datensatz, h);
        if (e[kVisuChangedAt] == 0) continue;
        // Each element owns two record numbers, one per value: element 3 uses 5 and 6.
        const auto first = static_cast<std::int16_t>(2 * h - 1);
        recs.push_back({kExchangeVisuElement, first, RealAt(e + kVisuValue1At)});
        recs.push_back({kExchangeVisuElement, static_cast<std::int16_t>(first + 1),
                        RealAt(e + kVisuValue2At)});
        written.push_back(h);
    }
    const TExchangeResult result = WriteRecords(name, recs);
    if (result != TExchangeResult::Done) return result;

    tally.records = static_cast<int>(recs.size());
    for (std::size_t h : written) NoteElement(tally, h);
    for (std::size_t v = 1; v <= model.variablen.Count(); ++v) {
        AVAR& var = model.variablen[v];
        if (var.comVar == 1) var.changed = 0;
    }
    for (auto& rs : *model.runStates) {
        for (int p = 1; p <= kMaxPvars; ++p) *PvarChanged(rs, p) = 0;
    }
    for (std::size_t h = 1; h <= elements; ++h) Element(datensatz, h)[kVisuChangedAt] = 0;
    return TExchangeResult::Done;
}

bool WriteExchangeFile(std::string_view name, ProjectModel& model,
                       const TExchangeDatensatz& datensatz, const TValueAccess& access) {
    TExchangeTally tally;
    return WriteExchangeFile(name, model, datensatz, access, tally) == TExchangeResult::Done;
}

TExchangeResult ReadExchangeFile(std::string_view name, ProjectModel& model,
                                 const TExchangeDatensatz& datensatz, const TValueAccess& access,
                                 TExchangeTally& tally) {
    const std::string path = MapPath(name);
    TFile file;
    // Opened for writing as well, because the file is emptied after reading.
    if (!file.Open(path, TFileMode::ReadWrite))
        return EntryExists(path) ? TExchangeResult::NotOpened : TExchangeResult::NoFile;
    std::vector<TExchangeRec> recs;
    try {
        // Checked before anything is applied. A damaged file is closed without being emptied, so
        // it is still there at the next call. An empty file passes and gives no records.
        if (file.Size() % static_cast<std::int64_t>(sizeof(TExchangeRec)) != 0) {
            file.Close();
            return TExchangeResult::Damaged;
        }
        ReadRecords(file, recs);
        // Emptied before the values are applied, so that the next call does not apply them again.
        // If this or the closing fails, none of them is applied.
        file.Truncate(0);
        file.Close();
    } catch (const RunTimeIOError&) {
        return TExchangeResult::Failed;
    }
    tally.records = static_cast<int>(recs.size());
    const std::size_t elements =
        datensatz.set ? std::min(datensatz.count, (kVisuSetRecords - 1)) : 0;
    for (const TExchangeRec& r : recs) {
        // Numbers count from 1. Zero and negative ones must go first, since a negative number
        // turned into an unsigned index would become huge.
        if (r.number <= 0) continue;
        if (r.kind == kExchangeVariable) {
            if (static_cast<std::size_t>(r.number) <= model.variablen.Count())
                Set(access, kUserVarClass, r.number, r.value);
        } else if (r.kind >= kExchangeFirstProzess && r.kind <= kExchangeLastProzess) {
            if (r.number > kMaxPvars) continue;
            TProzessRunRec& rs =
                (*model.runStates)[static_cast<std::size_t>(r.kind - kExchangeFirstProzess)];
            // Stored directly and without setting the change mark, so receiving a value does not
            // by itself send it back.
            std::memcpy(PvarValue(rs, r.number), r.value.bytes, sizeof r.value.bytes);
        } else if (r.kind == kExchangeVisuElement) {
            // Undoes the numbering of the writer: 5 and 6 both give element 3, the odd one being
            // its first value. As each record is noted, a full pair adds "v3;" twice here, but
            // once when writing.
            const auto h = static_cast<std::size_t>((r.number + 1) / 2);
            if (h > elements) continue;
            std::uint8_t* e = Element(datensatz, h);
            const std::size_t at = r.number % 2 == 1 ? kVisuValue1At : kVisuValue2At;
            std::memcpy(e + at, r.value.bytes, sizeof r.value.bytes);
            e[kVisuChangedAt] = 1;
            NoteElement(tally, h);
        }
    }
    return TExchangeResult::Done;
}

bool ReadExchangeFile(std::string_view name, ProjectModel& model,
                      const TExchangeDatensatz& datensatz, const TValueAccess& access,
                      std::string& statusText) {
    // The caller's text moves into the tally, so new marks follow what it already holds; it is
    // handed back after a failure too.
    TExchangeTally tally{0, std::move(statusText)};
    const TExchangeResult result = ReadExchangeFile(name, model, datensatz, access, tally);
    statusText = std::move(tally.text);
    return result == TExchangeResult::Done;
}

// ---- transfer files ---------------------------------------------------------------

std::string LocalTransferFileName(bool tx3) {
    return tx3 ? "TRANSFER\\Valdoran.TX3" : "TRANSFER\\Valdoran.TX4";
}

bool WriteTransferRecord(const TTransferFiles& files, std::int16_t cls, std::int16_t nr,
                         TReal6 value) {
    return WriteAndSend(files, {TExchangeRec{cls, nr, value}});
}

bool TransferValueTaken(const TTransferFiles& files, bool& taken) {
    std::vector<TExchangeRec> recs;
    if (!CopyIn(files) || !ReadRecordsOf(files.local, recs) || recs.empty()) return false;
    // The receiver sets the number to 0 once it has the value. If the file cannot be fetched or
    // holds no record, the result is false and taken keeps its old value.
    taken = recs[0].number == 0;
    return true;
}

bool WriteTransferList(const TTransferFiles& files, std::span<const TOperandRef> list,
                       const TValueAccess& access) {
    std::vector<TExchangeRec> recs;
    for (const TOperandRef& ref : list) {
        recs.push_back({static_cast<std::int16_t>(ref.operandClass),
                        static_cast<std::int16_t>(ref.number),
                        Get(access, ref.operandClass, ref.number)});
    }
    return WriteAndSend(files, recs);
}

bool ReadTransferList(const TTransferFiles& files, const TValueAccess& access) {
    std::vector<TExchangeRec> recs;
    if (!CopyIn(files) || !ReadRecordsOf(files.local, recs)) return false;
    // The kind is the operand class itself here, as WriteTransferList stored it.
    for (const TExchangeRec& r : recs) Set(access, r.kind, r.number, r.value);
    return true;
}

bool ReceiveTransferValue(const TTransferFiles& files, ProjectModel& model,
                          const TValueAccess& access, bool& received) {
    received = false;
    std::vector<TExchangeRec> recs;
    if (!CopyIn(files) || !ReadRecordsOf(files.local, recs) || recs.empty()) return false;
    TExchangeRec r = recs[0];
    // Already taken earlier: a success, but with nothing received.
    if (r.number == 0) return true;
    Set(access, r.kind, r.number, r.value);
    model.sysvars[kSysVarTransferState].wert = TReal6::From(2.0L);
    r.number = 0;
    received = true;
    // Sends the record back with number 0 as the receipt TransferValueTaken looks for. If that
    // fails, the result is false although received is true and the value has been assigned, so
    // callers must look at both.
    return WriteAndSend(files, {r});
}

}  // namespace valdoran
