#pragma once
// The full read-out of a slave measurement file: the records go into a
// temporary file beside the master's file, which replaces the master's
// file only when every record arrived. A broken or cancelled read-out
// leaves the master's file as it was.

#include <atomic>
#include <cstdint>
#include <string>

#include "comm/log/com_error.h"
#include "foundation/numbers/real6.h"
#include "measure/files/measurement_file_records.h"

namespace valdoran {

struct TSlaveReadOut {
    int storageProcess = 0;
    int columns = 0;
    std::string masterFile;      // Windows form
    TMessdateiHeaderRec header{};  // the header of the new file
    // progress (view 99) and outcome
    std::int32_t slaveCount = 0;
    std::int32_t nextIndex = 0;
    std::int32_t recordsRead = 0;
    TComError code = ceOk;
    bool aborted = false;
    bool replaced = false;       // the master's file holds the new records
    std::string message;         // a failure before the records
};

// The read-out that view 99 shows, and its progress while the line works
// (written by the line part, read by the painter).
TSlaveReadOut& CurrentSlaveReadOut();
struct TReadOutProgress {
    std::atomic<std::int32_t> slaveCount{0}, nextIndex{0}, recordsRead{0};
};
TReadOutProgress& ReadOutProgress();

// The line part (the worker): the temporary file, the count, the blocks of
// ten records, the replacement on success.
void ReadOutSlaveMessdateiOnLine(TSlaveReadOut& r);
// The summary of the box: the abort text or the error text, ":", the
// records read, " Datensätze gelesen! DS-Nr=" and the next index.
std::string ReadOutSummaryText(const TSlaveReadOut& r);

}  // namespace valdoran

namespace valdoran {

// The update of a master measurement file with the slave's new records: a
// copy of the master's file takes them (appended after its last record)
// and replaces the master's file; the time of the largest record decides
// where the slave starts. firstNewTime and lastTime: the times of the first
// new and of the last record afterwards.
struct TSlaveUpdate {
    int storageProcess = 0;
    int columns = 0;
    std::string masterFile;
    TMessdateiHeaderRec header{};  // for a master file that does not exist yet
    std::int32_t largestTime = 0;
    std::int32_t firstNew = 0, slaveCount = 0;
    std::int32_t recordsRead = 0;
    Extended firstNewTime = 0, lastTime = 0;
    TComError code = ceOk;
    bool aborted = false;
    bool noNewRecords = false;
    std::string message;
};
void UpdateSlaveMessdateiOnLine(TSlaveUpdate& u);
// "Abbruch durch Benutzer", the error text or nothing, then " Datensätze:"
// + records read + "; " + the time of the first new record.
std::string UpdateSummaryText(const TSlaveUpdate& u);

}  // namespace valdoran
