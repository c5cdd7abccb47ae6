#pragma once
// The full read-out of a slave measurement file: the records go into a
// temporary file beside the master's file, which replaces the master's
// file only when every record arrived. A broken or cancelled read-out
// leaves the master's file as it was.

#include <cstdint>
#include <string>

#include "comm/log/com_error.h"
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

// The read-out progress that view 99 shows.
TSlaveReadOut& CurrentSlaveReadOut();

// The line part (the worker): the temporary file, the count, the blocks of
// ten records, the replacement on success.
void ReadOutSlaveMessdateiOnLine(TSlaveReadOut& r);
// The summary of the box: the abort text or the error text, ":", the
// records read, " Datensätze gelesen! DS-Nr=" and the next index.
std::string ReadOutSummaryText(const TSlaveReadOut& r);

}  // namespace valdoran
