#pragma once
// The measurement files of a project's storage processes: creating each
// with its header, opening it to append, storing rows (the relative time
// from the interval, the older half dropped beyond the maximum row count,
// a forced write every so many rows, recording switched off on a full
// disk), the ten-row history buffer and closing.
//
// One object per program, beside the project model: it holds the open file
// of every storage process and their history buffers. The storage process
// records keep the file state and the counts (recording/storage_file_fields.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "measure/files/measurement_file.h"
#include "project/model/model.h"
#include "project/run/run_stat.h"
#include "project/records/storage_process.h"

namespace valdoran {

inline constexpr int kSpeicherHistoryRows = 10;

// Results of storing a row.
enum TSpeicherResult : std::uint8_t {
    srStored = 0,
    srNothingDone = 1,  // no name, or a column count outside 1..20
    srOpenFailed = 2,
    srDiskFull = 3,  // recording switched off
    srWriteFailed = 4,
    srFlushFailed = 5,
    srNameRefused = 6,  // the name leaves the project folder: nothing opened or written
};

// The file name of a storage process: its name followed by ".SDT".
std::string GetSpeicherprozessFilename(const TSpeicherprozRec& rec);

// The name comes from the project: like every file name taken from it, it
// must stay inside the project folder (relative, no drive, no ".."). A
// storage file whose name leaves the folder is never created, opened,
// written or read.
bool IsSpeicherprozessNameConfined(const TSpeicherprozRec& rec);
// The storage process's file in the given project folder; empty when its
// name leaves the folder, so that nothing outside it is read either.
std::string SpeicherprozessPathIn(std::string folder, const TSpeicherprozRec& rec);
// round(period × 1000 / interval) limited to 0..65535; 0 for an interval
// that is not above 0.
void CalcSpeicherprozessMaxDatensaetze(TSpeicherprozRec& rec);
// The figures of the storage-process view: display size := the megabytes
// of a full file, round((maximum rows × (n+1) × 6 + 1) / 1e6) limited to
// 0..65535; display duration := int(interval × buffer size / (n × 6)) + 1
// when the buffer size and n are not 0, else the recording period.
void CalcSpeicherprozessDisplay(TSpeicherprozRec& rec);
// The bytes of a full file: ((n+1) × maximum rows + 189) × 6.
std::int64_t CalcSpeicherprozessFileSize(const TSpeicherprozRec& rec);
// The text part of a name with its trailing number plus 1 ("1" when none).
std::string NextNumberedName(const std::string& name);

class SpeicherprozessDateien {
  public:
    SpeicherprozessDateien(ProjectModel& model, TRunStatRec& stat);

    // The project's name for new headers; the disk reserve of the program
    // settings in bytes (none when not installed).
    std::function<std::string()> projektName;
    std::function<std::uint16_t()> diskReserve;
    // The project folder (Windows form) that holds the storage files; none
    // installed: the names are taken as they are.
    std::function<std::string()> projektFolder;

    // The path of a storage process's file: its file name in the project
    // folder (empty for a name that leaves the folder).
    std::string FilePath(const TSpeicherprozRec& rec) const;
    // The number of the storage process whose open file is the named file
    // (under any spelling of its name); 0 when no process holds it open.
    // Such a file must not be replaced, renamed or deleted: the process
    // would go on writing into the old one.
    int RecordingProcessOf(const std::string& name);
    // The store result last reported per process (store_report.h); cleared
    // when all files are closed.
    std::array<TSpeicherResult, kMaxSpeicherprozesse> reported{};

    TRunStatRec& Stat() { return stat_; }
    TMessdateiFile& File(int n) { return files_.at(static_cast<std::size_t>(n - 1)); }
    TSpeicherprozRec& Rec(int n) { return model_.speicherprozesse[static_cast<std::size_t>(n)]; }
    // The row sampling filled last: time and values.
    TMessdateiDatensatzRec& CurrentRow(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
    // History entry k (1 = newest).
    const TMessdateiDatensatzRec& HistoryRow(int n, int k) const {
        return history_.at(static_cast<std::size_t>(n - 1)).at(static_cast<std::size_t>(k - 1));
    }

    void FillSpeicherprozessHeader(const TSpeicherprozRec& rec, TMessdateiHeaderRec& header);
    // Storage process n's file, or that of a record outside the table.
    bool CreateSpeicherprozessFile(bool newFile, int n);
    bool CreateSpeicherprozessFile(bool newFile, TSpeicherprozRec& rec);
    bool OpenSpeicherprozessFile(bool create, int n);
    bool OpenSpeicherprozessFileOnly(int n, bool& wasOpened, std::int32_t& count);
    void CloseSpeicherprozessFile(std::uint8_t state, int n);
    void CloseAllSpeicherprozessFiles();
    bool FlushSpeicherprozessFile(int n);
    bool HasDiskSpace(int n);

    // The row as a new row, or over the last one.
    TSpeicherResult StoreSpeicherprozessDatensatz(int n, TMessdateiDatensatzRec& row, bool& ok);
    TSpeicherResult OverwriteLastSpeicherprozessDatensatz(int n, TMessdateiDatensatzRec& row,
                                                          bool& ok);
    void PushHistory(int n, const TMessdateiDatensatzRec& row);
    // The newest min(k, history count) history rows, oldest first.
    void StoreHistory(int k, int n);

    bool ReadSpeicherprozessDatensatz(std::int32_t index, int n, TMessdateiDatensatzRec& row);
    // Row index of the process's own file, or its last row when index is
    // negative or not below the count; a closed file is opened for the read
    // and closed again when closeAfter is set.
    bool ReadSpeicherprozessDatensatzOrLastOpen(bool closeAfter, std::int32_t index, int n,
                                                TMessdateiDatensatzRec& row);
    // The row count and the time of the last row (linear: its cell 0;
    // relative: the start time + cell 0 / 1000) into the record.
    void UpdateSpeicherprozessLastTime(int n);
    void UpdateAllLastTimes();
    // The row count, stored into the record.
    std::int32_t GetSpeicherprozessDatensatzCount(int n);

    // The forms the storage routines call them by:
    // the row appended (append) or over the last row;
    TSpeicherResult WriteSpeicherprozessDatensatz(bool append, int n, TMessdateiDatensatzRec& row,
                                                  bool& ok) {
        return StoreDatensatz(append, n, row, ok);
    }
    // the newest min(count, history count) history rows of process n
    // appended, oldest first; the history count stays;
    void WriteSpeicherprozessHistory(int n, int count) { StoreHistory(count, n); }
    // the row count of the file, open or not (a closed file is opened for
    // the count and closed again; 0 when it cannot be opened).
    void CountSpeicherprozessDatensaetze(int n, std::int32_t& count) {
        count = GetSpeicherprozessDatensatzCount(n);
    }

    // The sampling's row: the time and the current values of the first n
    // column sources, read with the storage process's Pvar process as the
    // current one; a process filling its history pushes the row there.
    void FillSpeicherprozessRow(int n, TReal6 time);
    // Cells 1..n of a row into the variables of the column sources, with the
    // process of process variables set as for FillSpeicherprozessRow.
    void ApplySpeicherprozessRow(int n, const TMessdateiDatensatzRec& row);

  private:
    TSpeicherResult StoreDatensatz(bool append, int n, TMessdateiDatensatzRec& row, bool& ok);
    void MarkChanged();

    ProjectModel& model_;
    TRunStatRec& stat_;
    std::array<TMessdateiFile, kMaxSpeicherprozesse> files_;
    std::array<TMessdateiDatensatzRec, kMaxSpeicherprozesse> rows_{};
    std::array<std::array<TMessdateiDatensatzRec, kSpeicherHistoryRows>, kMaxSpeicherprozesse>
        history_{};
};

}  // namespace valdoran
