/*
 * Manages the measurement files of the storage processes: creating, opening, writing, trimming,
 * flushing and reading back. Each process n, counted from 1, has a file handle here, while its
 * file state, row count and counters live in its project record. Storing a row opens or creates
 * the file on demand, so callers need not open it first. FillSpeicherprozessRow gathers the values
 * of a row, and StoreDatensatz writes it. The handle, the state in the record and the count of
 * open files in the run statistics must change together.
 */
#include "measure/recording/storage_files.h"

#include <cctype>
#include <cmath>

#include "engine/routines/routine_file_names.h"
#include "foundation/files/file_operations.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/time/ticks.h"
#include "measure/recording/storage_file_fields.h"
#include "project/model/access_hooks.h"
#include "project/model/change_flags.h"
#include "project/names/operand_texts.h"
#include "project/recording/storage_process_run.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

bool ValidColumns(const TSpeicherprozRec& rec) {
    return rec.spaltenzahl >= 1 && rec.spaltenzahl <= kMessdateiMaxSpalten;
}

}  // namespace

std::string GetSpeicherprozessFilename(const TSpeicherprozRec& rec) {
    return rec.name.str() + ".SDT";
}

bool IsSpeicherprozessNameConfined(const TSpeicherprozRec& rec) {
    return IsConfinedFileName(GetSpeicherprozessFilename(rec));
}

// Gives an empty path for a refused name, so callers that open files check the name first. An
// empty folder yields the bare file name.
std::string SpeicherprozessPathIn(std::string folder, const TSpeicherprozRec& rec) {
    if (!IsSpeicherprozessNameConfined(rec)) return {};
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + GetSpeicherprozessFilename(rec);
}

std::string SpeicherprozessDateien::FilePath(const TSpeicherprozRec& rec) const {
    return SpeicherprozessPathIn(projektFolder ? projektFolder() : std::string(), rec);
}

// Compares open files only and returns the process number, which is one above the index.
int SpeicherprozessDateien::RecordingProcessOf(const std::string& name) {
    for (std::size_t k = 0; k < files_.size(); ++k)
        if (files_[k].IsOpen() && IsSameFile(files_[k].Name(), name)) return static_cast<int>(k) + 1;
    return 0;
}

// A duration of 60 s at an interval of 500 ms gives 120 rows. An interval not above 0 stores 0,
// which StoreDatensatz replaces with the default maximum.
void CalcSpeicherprozessMaxDatensaetze(TSpeicherprozRec& rec) {
    const Extended interval = rec.intervall.ToExtended();
    SpeicherprozessFileFields(rec).SetMaxRows(
        interval > 0 ? RealToWordLimited(rec.maxDauer.ToExtended() * 1000 / interval) : 0);
}

// Uses the maximum row count in the record, so CalcSpeicherprozessMaxDatensaetze has to run first
// after a change of interval or duration.
void CalcSpeicherprozessDisplay(TSpeicherprozRec& rec) {
    SpeicherprozessFileFields f(rec);
    const Extended bytes =
        Extended(f.MaxRows()) * (Extended(f.Columns()) + 1) * kMessdateiCell + 1;
    f.SetDisplaySize(RealToWordLimited(bytes / 1000000));
    const int n = f.Columns();
    // Interval 1000, buffer 100 and 4 columns give trunc(100000 / 24) + 1 = 4167. Without a buffer
    // size or columns the division is impossible and the maximum duration is shown instead.
    f.SetDisplayDuration(
        f.BufferSize() != 0 && n != 0
            ? TReal6::From(std::trunc(rec.intervall.ToExtended() * f.BufferSize() / (n * 6)) + 1)
            : rec.maxDauer);
}

std::int64_t CalcSpeicherprozessFileSize(const TSpeicherprozRec& rec) {
    // The field view takes a non-const record; the cast is harmless here because only its getters
    // are called.
    const SpeicherprozessFileFields f(const_cast<TSpeicherprozRec&>(rec));
    return ((f.Columns() + 1) * std::int64_t{f.MaxRows()} + kMessdateiHeaderCells) * kMessdateiCell;
}

// Counts up the digits at the end of the name: "Test9" becomes "Test10", and "Test" becomes
// "Test1".
std::string NextNumberedName(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    const std::string number = name.substr(digits);
    // At most 18 digits are converted, which keeps std::stoll and the increment within the range
    // of long long.
    const long long next = number.empty() ? 1 : std::stoll(number.substr(0, 18)) + 1;
    return name.substr(0, digits) + std::to_string(next);
}

SpeicherprozessDateien::SpeicherprozessDateien(ProjectModel& model, TRunStatRec& stat)
    : model_(model), stat_(stat) {}

void SpeicherprozessDateien::MarkChanged() {
    model_.changeFlags[cfSpeicherproz] = kChangedByEditor;
}

// Starts from an empty header, so names, units and value types of columns beyond the column count
// stay blank, although their source references are copied.
void SpeicherprozessDateien::FillSpeicherprozessHeader(const TSpeicherprozRec& rec,
                                                       TMessdateiHeaderRec& header) {
    header = TMessdateiHeaderRec{};
    header.projektName = projektName ? projektName() : std::string();
    header.projektVersion = static_cast<std::uint16_t>(model_.param.projektVersion);
    const int n = std::clamp<int>(rec.spaltenzahl, 0, kMessdateiMaxSpalten);
    header.spaltenzahl = static_cast<std::uint8_t>(n);
    for (int k = 0; k < kMessdateiMaxSpalten; ++k) {
        const TOperandRef ref = rec.spalten[k];
        TMessSpaltenQuelle q{ref.operandClass, ref.number, ref.prozess};
        if (k < n) {
            q.valueType =
                static_cast<std::uint16_t>(GetVariableType(model_, ref.operandClass, ref.number));
            header.namen[k] = ClipText(GetOperandRefLongText(model_, ref), 20);
            header.einheiten[k] =
                ClipText(GetVarUnitByClass(model_, ref.operandClass, ref.number), 10);
        }
        header.quellen[k] = q;
    }
    for (int k = 0; k <= kMessdateiMaxSpalten; ++k) header.formate[k] = rec.formate[k];
    for (int k = 0; k < 9; ++k) header.sichtbar[k] = rec.sichtbar[k];
    header.intervall = rec.intervall;
    header.zeitart = rec.run225;
    header.startZeit = ProgramLinZeit();
}

// Closes the process's own handle before the file is created anew; the overload for a record knows
// no process number and could not do it.
bool SpeicherprozessDateien::CreateSpeicherprozessFile(bool newFile, int n) {
    if (File(n).IsOpen()) {
        File(n).Close();
        --stat_.SpeicherdateienOpen;
    }
    return CreateSpeicherprozessFile(newFile, Rec(n));
}

// Resets the run-time fields and writes a file with only a header, which stays closed; opening it
// is a separate step. newFile affects nothing but the log line.
bool SpeicherprozessDateien::CreateSpeicherprozessFile(bool newFile, TSpeicherprozRec& rec) {
    if (!IsSpeicherprozessNameConfined(rec)) return false;
    SpeicherprozessFileFields f(rec);
    SpeicherprozessRun run(rec);
    ++stat_.SpeicherdateienCreated;
    f.SetStartTime(TReal6{});
    run.SetStartTicks(GetTicks());
    f.SetRowsSinceCreation(0);
    f.SetRowCount(0);
    // The new file counts as closed until OpenSpeicherprozessFileOnly succeeds.
    run.SetFileState(kSpeichFileClosedOverwrite);
    f.SetFlushCounter(0);
    TMessdateiHeaderRec header;
    FillSpeicherprozessHeader(rec, header);
    const std::string name = GetSpeicherprozessFilename(rec);
    const bool ok = CreateMessdatei(FilePath(rec), header);
    f.SetNewFileRequest(false);
    MarkChanged();
    model_.protokoll.AddProtokollLine("Datei " + name + " angelegt. " + (newFile ? "1" : "0") +
                                      " " + BoolToYesNoStr(ok));
    return ok;
}

// wasOpened tells the caller whether this call opened the file, and so whether it may close it
// again.
bool SpeicherprozessDateien::OpenSpeicherprozessFileOnly(int n, bool& wasOpened,
                                                         std::int32_t& count) {
    TSpeicherprozRec& rec = Rec(n);
    SpeicherprozessRun run(rec);
    wasOpened = false;
    // Both are checked because the state is kept in the record and can say open while this object
    // holds no open handle.
    if (run.FileState() == kSpeichFileOpen && File(n).IsOpen()) {
        count = GetSpeicherprozessDatensatzCount(n);
        return true;
    }
    if (!IsSpeicherprozessNameConfined(rec)) return false;
    if (!OpenMessdatei(FilePath(rec), rec.spaltenzahl, File(n), count))
        return false;
    wasOpened = true;
    run.SetFileState(kSpeichFileOpen);
    SpeicherprozessFileFields(rec).SetRowCount(count);
    ++stat_.SpeicherdateienOpen;
    return true;
}

// Continues the existing file unless create, the numbered-names flag or a new-file request asks
// for a new one.
bool SpeicherprozessDateien::OpenSpeicherprozessFile(bool create, int n) {
    TSpeicherprozRec& rec = Rec(n);
    SpeicherprozessFileFields f(rec);
    if (f.NumberedNames()) {
        // The name must change before any path is built, so that the previous file is left as it
        // is.
        rec.name = NextNumberedName(rec.name.str());
        MarkChanged();
        create = true;
    } else if (f.NewFileRequest()) {
        create = true;
    }
    bool wasOpened = false;
    std::int32_t count = 0;
    bool ok = !create && OpenSpeicherprozessFileOnly(n, wasOpened, count);
    // Also reached when the existing file could not be opened: it is then created, with create
    // still false for the log line.
    if (!ok)
        ok = CreateSpeicherprozessFile(create, n) &&
             OpenSpeicherprozessFileOnly(n, wasOpened, count);
    f.SetNewFileRequest(false);
    return ok;
}

// The given state decides how StoreDatensatz goes on: after kSpeichFileClosedOverwrite it starts a
// new file if the overwrite flag is set. A file that is not open is skipped, so the open count
// drops once per opened file.
void SpeicherprozessDateien::CloseSpeicherprozessFile(std::uint8_t state, int n) {
    TSpeicherprozRec& rec = Rec(n);
    if (rec.name.empty() || !File(n).IsOpen()) return;
    --stat_.SpeicherdateienOpen;
    File(n).Close();
    SpeicherprozessRun(rec).SetFileState(state);
}

void SpeicherprozessDateien::CloseAllSpeicherprozessFiles() {
    reported.fill(srStored);
    for (int n = 1; n <= kMaxSpeicherprozesse; ++n)
        CloseSpeicherprozessFile(kSpeichFileClosedOverwrite, n);
}

// Flushes by closing and reopening. The close result is kept and joined to the return value, so a
// failed close is reported even if the reopening succeeds.
bool SpeicherprozessDateien::FlushSpeicherprozessFile(int n) {
    const bool closed = File(n).Close();
    if (!IsSpeicherprozessNameConfined(Rec(n))) return false;
    return File(n).Open(FilePath(Rec(n))) && closed;
}

bool SpeicherprozessDateien::HasDiskSpace(int n) {
    const TSpeicherprozRec& rec = Rec(n);
    std::int64_t free = DataFiles().FreeBytes(FilePath(rec));
    // Held bytes are already promised to this file and are taken off the free space. The floor of
    // 0 matters because a negative value means that the free space is unknown, which counts as
    // enough.
    if (free >= 0) free = std::max<std::int64_t>(0, free - File(n).HeldBytes());
    const std::int64_t reserve = diskReserve ? diskReserve() : 0;
    // 12 bytes per cell, time included: a process with 4 columns needs 60 bytes above the reserve.
    const std::int64_t needed = reserve + 12 * (rec.spaltenzahl + 1);
    return !(free >= 0 && free < needed);
}

TSpeicherResult SpeicherprozessDateien::StoreSpeicherprozessDatensatz(int n,
                                                                      TMessdateiDatensatzRec& row,
                                                                      bool& ok) {
    return StoreDatensatz(true, n, row, ok);
}

TSpeicherResult SpeicherprozessDateien::OverwriteLastSpeicherprozessDatensatz(
    int n, TMessdateiDatensatzRec& row, bool& ok) {
    return StoreDatensatz(false, n, row, ok);
}

// Checks the record, opens the file if needed, checks the disk, writes the row, then trims and
// flushes. result names the first step that stopped it or a later failure; ok is true only if the
// write, and a flush if one was due, succeeded.
TSpeicherResult SpeicherprozessDateien::StoreDatensatz(bool append, int n,
                                                       TMessdateiDatensatzRec& row, bool& ok) {
    TSpeicherprozRec& rec = Rec(n);
    SpeicherprozessRun run(rec);
    SpeicherprozessFileFields f(rec);
    ok = false;
    if (rec.name.empty() || !ValidColumns(rec)) return srNothingDone;
    if (!IsSpeicherprozessNameConfined(rec)) return srNameRefused;
    TSpeicherResult result = srStored;
    // A file closed after an error (state 2) is always continued.
    if (run.FileState() != kSpeichFileOpen)
        OpenSpeicherprozessFile(run.FileState() == kSpeichFileClosedOverwrite && f.Overwrite(), n);
    // The state is the test for success: creating a file leaves it closed, so only a completed
    // opening sets kSpeichFileOpen.
    if (run.FileState() != kSpeichFileOpen) return srOpenFailed;
    if (!HasDiskSpace(n)) {
        // Going idle ends the recording, so following calls return at the test below until the
        // kind is set again.
        run.SetKind(kSpeichIdle);
        result = srDiskFull;
    }
    if (run.Kind() == kSpeichIdle) return result;
    ok = true;
    // Must run before the rows since creation are counted up below, or the first row would not be
    // recognised.
    if (f.RowsSinceCreation() == 0) f.SetStartTime(TReal6::From(ProgramLinZeit()));
    ++stat_.SpeicherdatenWritten;
    const std::uint16_t relMs = f.UseInterval() ? RealToWordLimited(rec.intervall.ToExtended()) : 0;
    const int columns = rec.spaltenzahl;
    std::uint8_t state = run.FileState();
    std::int32_t count = f.RowCount();
    // -1 appends a row and -2 replaces the last one; state and count come back updated.
    ok = WriteMessdateiDatensatzChecked(relMs, columns, append ? -1 : -2, state, File(n), row,
                                        count);
    run.SetFileState(state);
    // If the write has left the open state, the handle and the open count have to follow.
    if (state != kSpeichFileOpen && File(n).IsOpen()) {
        File(n).Close();
        --stat_.SpeicherdateienOpen;
    }
    f.SetRowCount(count);
    if (!ok) result = srWriteFailed;
    // A maximum of 0 (a period or interval not above 0) would keep one or
    // two rows: the file then keeps the default maximum.
    const std::int32_t maxRows = f.MaxRows() != 0 ? f.MaxRows() : kSpeicherDefaultMaxRows;
    // Trimming by half keeps the costly shift rare. With a maximum of 1000, the row that makes
    // 1001 drops the oldest 500 and leaves 501.
    if (count > maxRows && File(n).IsOpen()) {
        DropFirstHalf(File(n), columns);
        f.SetRowCount(count - count / 2);
        f.SetFlushCounter(0);
    }
    f.SetRowsSinceCreation(f.RowsSinceCreation() + 1);
    if (f.FlushCount() != 0 && File(n).IsOpen()) {
        f.SetFlushCounter(static_cast<std::uint16_t>(f.FlushCounter() + 1));
        // A flush count of 5 flushes on every fifth stored row; 0 switches this off.
        if (f.FlushCounter() >= f.FlushCount()) {
            f.SetFlushCounter(0);
            ok = FlushSpeicherprozessFile(n);
            if (!ok) result = srFlushFailed;
        }
    }
    return result;
}

// Keeps the newest row at index 0. Rows move from the back to the front so that none is
// overwritten before it is copied; when the history is full, the oldest falls out.
void SpeicherprozessDateien::PushHistory(int n, const TMessdateiDatensatzRec& row) {
    SpeicherprozessFileFields f(Rec(n));
    auto& h = history_.at(static_cast<std::size_t>(n - 1));
    const int c = std::min<int>(f.HistoryCount(), kSpeicherHistoryRows - 1);
    for (int k = c; k >= 1; --k)
        h[static_cast<std::size_t>(k)] = h[static_cast<std::size_t>(k - 1)];
    h[0] = row;
    f.SetHistoryCount(static_cast<std::uint16_t>(std::min(c + 1, kSpeicherHistoryRows)));
}

void SpeicherprozessDateien::StoreHistory(int k, int n) {
    const int m = std::min<int>(k, SpeicherprozessFileFields(Rec(n)).HistoryCount());
    for (int e = m; e >= 1; --e) {
        // A copy, because StoreDatensatz takes the row by mutable reference and the history must
        // stay unchanged.
        TMessdateiDatensatzRec row = HistoryRow(n, e);
        bool ok = false;
        StoreDatensatz(true, n, row, ok);
    }
}

// Reads through a handle of its own, so a running recording keeps its open file and its state.
bool SpeicherprozessDateien::ReadSpeicherprozessDatensatz(std::int32_t index, int n,
                                                          TMessdateiDatensatzRec& row) {
    const TSpeicherprozRec& rec = Rec(n);
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!IsSpeicherprozessNameConfined(rec) ||
        !OpenMessdatei(FilePath(rec), rec.spaltenzahl, file, count))
        return false;
    const bool ok = ReadMessdateiDatensatz(rec.spaltenzahl, index, row, file);
    file.Close();
    return ok;
}

bool SpeicherprozessDateien::ReadSpeicherprozessDatensatzOrLastOpen(bool closeAfter,
                                                                    std::int32_t index, int n,
                                                                    TMessdateiDatensatzRec& row) {
    TSpeicherprozRec& rec = Rec(n);
    // Taken before the opening, which sets the state to open.
    const std::uint8_t stateBefore = SpeicherprozessRun(rec).FileState();
    bool opened = false;
    std::int32_t count = 0;
    if (!OpenSpeicherprozessFileOnly(n, opened, count)) return false;
    SpeicherprozessFileFields(rec).SetRowCount(count);
    // An index outside the file means the last row.
    if (index < 0 || index >= count) index = count - 1;
    const bool ok = ReadMessdateiDatensatz(rec.spaltenzahl, index, row, File(n));
    // Opened only for the read: closed again in the state it had.
    if (opened && closeAfter) CloseSpeicherprozessFile(stateBefore, n);
    return ok;
}

void SpeicherprozessDateien::UpdateSpeicherprozessLastTime(int n) {
    TSpeicherprozRec& rec = Rec(n);
    SpeicherprozessFileFields f(rec);
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!IsSpeicherprozessNameConfined(rec) ||
        !OpenMessdatei(FilePath(rec), rec.spaltenzahl, file, count))
        return;
    f.SetRowCount(count);
    TMessdateiDatensatzRec row{};
    if (count > 0 && ReadMessdateiDatensatz(rec.spaltenzahl, count - 1, row, file)) {
        // When recording by cycles, the row time is in milliseconds since the start: 2500 gives
        // the start time plus 2.5 s. Otherwise it is already absolute.
        const Extended time = row[0].ToExtended();
        f.SetLastTime(TReal6::From(
            SpeicherprozessRun(rec).ByCycles() ? f.StartTime().ToExtended() + time / 1000 : time));
    }
    file.Close();
}

void SpeicherprozessDateien::UpdateAllLastTimes() {
    for (int n = 1; n <= static_cast<int>(model_.speicherprozesse.Count()); ++n)
        UpdateSpeicherprozessLastTime(n);
}

// Counts through the open handle if there is one, else through a temporary one, and also refreshes
// the row count in the record.
std::int32_t SpeicherprozessDateien::GetSpeicherprozessDatensatzCount(int n) {
    TSpeicherprozRec& rec = Rec(n);
    std::int32_t count = 0;
    bool ok = true;
    if (File(n).IsOpen()) {
        count = GetMessdateiDatensatzCount(rec.spaltenzahl, File(n), ok);
    } else if (IsSpeicherprozessNameConfined(rec)) {
        TMessdateiFile file;
        OpenMessdatei(FilePath(rec), rec.spaltenzahl, file, count);
        file.Close();
    }
    SpeicherprozessFileFields(rec).SetRowCount(count);
    return count;
}

void SpeicherprozessDateien::FillSpeicherprozessRow(int n, TReal6 time) {
    if (n < 1 || n > kMaxSpeicherprozesse) return;
    TSpeicherprozRec& rec = Rec(n);
    SpeicherprozessRun run(rec);
    TMessdateiDatensatzRec& row = CurrentRow(n);
    row[0] = time;
    const int saved = model_.varAccessProzess;
    // Operands are resolved for the process set in this shared model field, at least 1. It must be
    // restored afterwards, so no early return may be added in between.
    model_.varAccessProzess = run.PvarProzess() > 1 ? run.PvarProzess() : 1;
    const int columns = std::clamp<int>(rec.spaltenzahl, 0, kMessdateiMaxSpalten);
    for (int k = 1; k <= columns; ++k) {
        TReal6 value;
        const TOperandRef ref = rec.spalten[k - 1];
        // A failed read leaves the cell's earlier value in place, as the current row is kept
        // between calls.
        if (GetOperandValue(model_, ref, value)) row[static_cast<std::size_t>(k)] = value;
    }
    model_.varAccessProzess = saved;
    if (run.Kind() == kSpeichHistory) PushHistory(n, row);
}

// The reverse of FillSpeicherprozessRow: writes the values back to their operands under the same
// process. Cell 0, the time, is not written back.
void SpeicherprozessDateien::ApplySpeicherprozessRow(int n, const TMessdateiDatensatzRec& row) {
    if (n < 1 || n > kMaxSpeicherprozesse) return;
    const TSpeicherprozRec& rec = Rec(n);
    const int saved = model_.varAccessProzess;
    const int pvar = SpeicherprozessRun(Rec(n)).PvarProzess();
    model_.varAccessProzess = pvar > 1 ? pvar : 1;
    const int columns = std::clamp<int>(rec.spaltenzahl, 0, kMessdateiMaxSpalten);
    for (int k = 1; k <= columns; ++k)
        SetOperandValue(model_, rec.spalten[k - 1], row[static_cast<std::size_t>(k)]);
    model_.varAccessProzess = saved;
}

}  // namespace valdoran
