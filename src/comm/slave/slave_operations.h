#pragma once
// The single-command operations of the slave link: the slave program's
// name, the slave's clock, the emergency phone number, file operations,
// values of the slave project and its measurement records. Each runs on
// the line's worker (slave_exchange.h) over the current connection; each
// but the measurement-record reads raises the busy flag for its exchange.
//
// What the slave sends is checked against the tables it goes into before
// anything is stored: a count beyond a table or a text longer than its
// record gives code 6 (Datasize>Arraysize) and writes nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/log/com_error.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

// Monitor values: value 0 and the monitor variables 1..20.
inline constexpr int kSlaveMonitorValues = 21;
// Com variables: index 1..400.
inline constexpr int kSlaveComVars = 400;
// Records per read of measurement records, and the columns of one.
inline constexpr int kSlaveRecordBlock = 10;
inline constexpr int kSlaveRecordCells = 21;
// The monitor text record of the run-tick reception (a length byte and 32).
inline constexpr int kSlaveMonitorText = 32;
// The directory listing: its local file and the lines kept.
inline constexpr const char* kSlaveDirListFile = "SLAVEDIRLIST.TXT";
inline constexpr int kSlaveDirLines = 100;
inline constexpr int kSlaveDirLineLength = 80;
// The listing of at most 255 entries is never longer than this; a slave
// that sends more is refused (code 6) and nothing of it is kept.
inline constexpr std::uint32_t kSlaveDirListMaxBytes = 64 * 1024;
// CheckSlaveFile: the wait for the slave's size, twice at most.
inline constexpr int kSlaveCheckWaitMs = 40000;

using TSlaveMonitorValues = std::array<TReal6, kSlaveMonitorValues>;
using TSlaveComVarValues = std::array<TReal6, kSlaveComVars + 1>;  // [0] unused

void SetSlavedateiname(std::string_view name, TComError& code);
// name "??" after any failure.
void GetSlavedateiname(std::string& name, TComError& code);
void SetNotfalltelefonnr(std::string_view number, TComError& code);
// date: TPackedDate, time: TDaySeconds.
void Sendslavetime(std::int32_t date, std::int32_t time, TComError& code);
void Recslavetime(std::int32_t& date, std::int32_t& time, TComError& code);
void DeleteSlaveFile(std::string_view path, TComError& code);
void DeleteSlaveFiles(std::string_view pathAndMask, TComError& code);
void DeleteSlaveProtokoll(TComError& code);
// Receives the slave's file into localFile (through a temporary file: a
// broken transfer leaves the local file as it was). This and the listing
// agree on the block check first (NegotiateBlockCheck).
void DownloadSlaveFile(std::string_view localFile, std::string_view slavePath, TComError& code);
// The slave's listing of path and mask: count as the slave gave it, the
// lines of its list file (at most 100 of at most 80 characters). The list
// file is written into `folder` (the program folder; empty: the current).
void ReadSlaveDirectory(std::string_view pathAndMask, int& count, int& linesRead,
                        std::vector<std::string>& lines, TComError& code,
                        std::string_view folder = {});
// Size and checksum of the local file against the slave's: result 0 equal,
// 1 missing on the slave, 2 sizes differ, 3 checksums differ, code + 4 on
// a communication error. The wait for the slave's answer (twice 40000 ms)
// ends early when the user cancels (LineAbortRequest: code 11).
void CheckSlaveFile(std::string_view localFile, std::string_view slaveFile, TComError& code,
                    int& result);
// The com variables 1..n; n must be `masterCount` (else code 3, the values
// kept) and at most 400 (else code 6, nothing kept). Failures show in
// status panel 3.
void ReadSlaveComvarDaten(int masterCount, TSlaveComVarValues& values, int& received,
                          TComError& code);
// The monitor values 0..n, n at most 20 (else code 6, nothing kept).
void ReadSlaveMonitorDaten(int monitorCount, TSlaveMonitorValues& values, int& received,
                           TComError& code);
void ReadSlaveDatensatzCount(int storageProcess, std::int32_t& count, TComError& code);
void ReadSlaveMessdateiInfo(int storageProcess, std::int32_t largestTime, std::int32_t& firstNew,
                            std::int32_t& slaveCount, TComError& code);
// One row of a measurement file: columns + 1 values.
using TSlaveRecordWriter = std::function<bool(const TReal6* row, int cells)>;
// Up to `blockSize` records of `columns` + 1 values from `firstRecord`; a
// record count beyond the block or columns beyond 20 give code 6. The
// records of a block go to `write` only when the whole block arrived;
// count: the records the writer took.
void ReadSlaveDatensaetze(int storageProcess, std::int32_t firstRecord, int blockSize, int columns,
                          TComError& code, const TSlaveRecordWriter& write, int& count);

// The run-tick reception in monitor mode: the records of this cycle, each
// a text (at most 32 characters) and m + 1 values (m at most 20). Checked
// whole before the tables take anything.
struct TSlaveMonitorRecord {
    std::uint16_t index = 0;
    std::string text;
    std::vector<TReal6> values;
};
void ReceiveMonitorRecords(TComError& code, std::uint16_t& index,
                           std::vector<TSlaveMonitorRecord>& records);

}  // namespace valdoran
