/*
 * Runs single commands on the slave over the current line. A function sends its command frame,
 * then sends or receives the payload, and passes one TComError through the steps, so a failed step
 * keeps later sends from going out. Received values land in locals first and reach the caller's
 * variables only when the exchange succeeded; what a broken reply left in the queue is discarded
 * by the block reads. Some operations post their outcome to the loop's thread themselves, the
 * others leave the reporting to the caller.
 */
#include "comm/slave/slave_operations.h"

#include <cstdio>
#include <fstream>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

constexpr std::uint8_t Code(TSlaveCommand c) { return std::uint8_t(SlaveCommandCode(c)); }

// The outcome of an operation for the user, on the loop's thread.
void PostReport(bool show, std::string routine, TComError code) {
    // The lambda owns the routine name and a copy of the code, because it runs on the loop after
    // the operation has returned.
    ComLoopPost([show, routine = std::move(routine), code] { ReportSlaveCommand(show, routine, code); });
}

void PostPanel3(const std::string& text) {
    ComLoopPost([text] { SetMainStatusText(0, 3, text); });
}

// The slave's file into `local`, which is replaced only when the whole file
// arrived and was written (and is no longer than `limit`).
void ReceiveFileReplacing(std::string_view local, TComError& code, std::uint32_t limit = kNoFileLimit) {
    // The received total is dropped here; callers learn the outcome from code alone. The directory
    // listing passes its own limit, a download runs without one.
    TFileBlockBuffer buffer{};
    std::uint32_t total = 0;
    ReceiveFileFast(local, buffer, total, code, limit);
}

// The reply that ends a command with a payload: one that is not 0 is the
// slave's error.
void ReadSecondReply(std::uint8_t command, TComError& code) {
    // An earlier failure stays as it is and no reply is read for it. Otherwise a reply of 5, for
    // example, becomes code 5.
    if (code != ceOk) return;
    std::uint8_t reply = 0;
    ReadComReply(command, reply, code);
    if (code == ceOk && reply != 0) code = reply;
}

// After a failure in the middle of a reply nothing of it stays queued.
void ClearAfterError(TComError code) {
    if (code != ceOk) ClearComBuffers();
}

}  // namespace

// The reply read after the name becomes the code, so a slave that rejects the name is reported
// with its own error number.
void SetSlavedateiname(std::string_view name, TComError& code) {
    TSlaveBusyScope busy;
    const std::uint8_t command = Code(TSlaveCommand::SetProgramFileName);
    SendCommand(command, 0, 0, 1, code);
    if (code == ceOk) SendString(name, code);
    ReadSecondReply(command, code);
    PostReport(true, "SetSlavedateiname", code);
}

void GetSlavedateiname(std::string& name, TComError& code) {
    TSlaveBusyScope busy;
    SendComReply(Code(TSlaveCommand::GetProgramFileName), 0, 0, 1, code);
    if (code == ceOk) ReceiveString(name, code);
    if (code != ceOk)
        name = "??";
    else if (name.size() > 120)
        name.resize(120);
    PostReport(false, "GetSlavedateiname", code);
}

// The slave has to accept the command before the number is sent. No closing reply is read, so the
// report covers the command and the sending of the number.
void SetNotfalltelefonnr(std::string_view number, TComError& code) {
    TSlaveBusyScope busy;
    SendComReply(Code(TSlaveCommand::SetEmergencyPhone), 0, 0, 1, code);
    if (code == ceOk) SendString(number, code);
    PostReport(true, "Notfalltelefonnr", code);
}

// The date goes before the time, and a failed date keeps the time from being sent, so the slave
// never gets the time in the date's place.
void Sendslavetime(std::int32_t date, std::int32_t time, TComError& code) {
    TSlaveBusyScope busy;
    SendComReply(Code(TSlaveCommand::SendTime), 0, 0, 2, code);
    if (code == ceOk) SendLongTwice(date, code);
    if (code == ceOk) SendLongTwice(time, code);
    PostReport(true, "Sendslavetime", code);
}

void Recslavetime(std::int32_t& date, std::int32_t& time, TComError& code) {
    TSlaveBusyScope busy;
    date = time = 0;
    SendComReply(Code(TSlaveCommand::ReceiveTime), 0, 0, 2, code);
    // Both values are received into locals, so the caller gets date and time together or zeros for
    // both, never a new date with a time of 0.
    std::int32_t d = 0, t = 0;
    ReceiveLong(d, code);
    ReceiveLong(t, code);
    if (code == ceOk) {
        date = d;
        time = t;
    }
    PostReport(true, "Recslavetime", code);
}

// Two replies are read: one to the command frame, one after the path, which carries the slave's
// result for this file. No report is posted, so the caller has to show the code.
void DeleteSlaveFile(std::string_view path, TComError& code) {
    TSlaveBusyScope busy;
    const std::uint8_t command = Code(TSlaveCommand::DeleteFile);
    SendComReply(command, 0, 0, 1, code);
    if (code == ceOk) SendString(path, code);
    ReadSecondReply(command, code);
}

void DeleteSlaveFiles(std::string_view pathAndMask, TComError& code) {
    TSlaveBusyScope busy;
    SendComReply(Code(TSlaveCommand::DeleteFiles), 0, 0, 1, code);
    if (code == ceOk) SendString(pathAndMask, code);
}

void DeleteSlaveProtokoll(TComError& code) {
    TSlaveBusyScope busy;
    SendComReply(Code(TSlaveCommand::DeleteProtokoll), 0, 0, 1, code);
}

// The block check is agreed on before the command, since the file's blocks follow the command and
// path directly. The local file is not involved until the last step, so a refused command or path
// leaves it alone.
void DownloadSlaveFile(std::string_view localFile, std::string_view slavePath, TComError& code) {
    TSlaveBusyScope busy;
    NegotiateBlockCheck(code);
    if (code == ceOk) SendComReply(Code(TSlaveCommand::DownloadFile), 0, 0, 1, code);
    if (code == ceOk) SendString(slavePath, code);
    if (code == ceOk) ReceiveFileReplacing(localFile, code);
}

// The slave answers with an entry count and, unless that is 0, sends its listing as a file, which
// is then read back line by line. count and linesRead can differ: with 200 entries count is 200
// while linesRead stops at 100.
void ReadSlaveDirectory(std::string_view pathAndMask, int& count, int& linesRead,
                        std::vector<std::string>& lines, TComError& code, std::string_view folder) {
    TSlaveBusyScope busy;
    count = linesRead = 0;
    lines.clear();
    NegotiateBlockCheck(code);
    if (code == ceOk) SendComReply(Code(TSlaveCommand::ReadDirectory), 0, 0, 1, code);
    if (code == ceOk) SendString(pathAndMask, code);
    if (code != ceOk) return;
    TComParamRec& rec = CurrentComParam();
    // Only the wait for the entry count runs with the timeout of 3000. The record is the live one
    // of the connection, so the old value is put back before code is looked at; otherwise a failed
    // read would leave the long timeout in force.
    const std::uint16_t timeout = rec.timeoutHs;
    rec.timeoutHs = 3000;
    std::uint8_t entries = 0;
    ReceiveByte(entries, code);
    rec.timeoutHs = timeout;
    if (code != ceOk) return;
    count = entries;
    // No file is received after a count of 0, so waiting for one would only end in an error.
    if (entries == 0) return;
    std::string listFile(folder);
    // An empty folder gets no separator, otherwise the list would land in the root instead of the
    // current directory.
    if (!listFile.empty() && listFile.back() != '\\' && listFile.back() != '/') listFile += "\\";
    listFile += kSlaveDirListFile;
    ReceiveFileReplacing(listFile, code, kSlaveDirListMaxBytes);
    if (code != ceOk) return;
    std::ifstream in(MapPath(listFile), std::ios::binary);
    // The number of lines is tested before getline, so a line beyond the limit is not even read.
    // The stream is binary, hence the carriage return is still there and is removed before the
    // length is cut.
    for (std::string line; int(lines.size()) < kSlaveDirLines && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > std::size_t(kSlaveDirLineLength)) line.resize(kSlaveDirLineLength);
        lines.push_back(line);
    }
    linesRead = int(lines.size());
}

namespace {

// Waits up to ms for a byte from the slave, in slices, so that the user's
// cancel ends the wait; false when nothing came (code 11 on a cancel).
bool WaitSlaveAnswer(int ms, TComError& code) {
    // The cancel is looked at before each slice, so it takes effect within about 200 ms. The last
    // slice is shortened: a wait of 500 is split into 200, 200 and 100.
    constexpr int kSlice = 200;
    for (int waited = 0; waited < ms; waited += kSlice) {
        if (LineAbortRequest()) {
            code = ceAbort;
            return false;
        }
        if (WaitComInput(std::min(kSlice, ms - waited))) return true;
    }
    return false;
}

}  // namespace

// The slave is given the file name first and the local checksum is computed afterwards, so both
// sides can work at the same time.
void CheckSlaveFile(std::string_view localFile, std::string_view slaveFile, TComError& code,
                    int& result) {
    TSlaveBusyScope busy;
    result = 0;
    const std::uint8_t command = Code(TSlaveCommand::CheckFile);
    SendCommand(command, 0, 0, 1, code);
    if (code == ceOk) SendString(slaveFile, code);
    ReadSecondReply(command, code);
    std::int32_t localSize = 0, localSum = 0, slaveSize = 0, slaveSum = 0;
    if (code == ceOk) {
        FileChecksum(localFile, localSize, localSum);
        // The second wait follows only a plain timeout, not a cancel, which makes 80000 ms at
        // most. A timeout by itself leaves code unchanged.
        if (!WaitSlaveAnswer(kSlaveCheckWaitMs, code) && code == ceOk)
            WaitSlaveAnswer(kSlaveCheckWaitMs, code);
        ReceiveLong(slaveSize, code);
        ReceiveLong(slaveSum, code);
    }
    // Adding 4 keeps communication errors apart from the results 1 to 3: a cancel, code 11, gives
    // 15. A missing file is tested before the sizes, as a slave size of 0 would otherwise count as
    // a mere difference. Two empty files go on to the checksum comparison.
    if (code != ceOk)
        result = code + 4;
    else if (localSize > 0 && slaveSize == 0)
        result = 1;
    else if (localSize != slaveSize)
        result = 2;
    else if (localSum != slaveSum)
        result = 3;
}

void ReadSlaveComvarDaten(int masterCount, TSlaveComVarValues& values, int& received,
                          TComError& code) {
    // Bytes left from an earlier exchange would be taken for this reply, so the input is emptied
    // before the command goes out.
    ClearComInput();
    LineCounters().received = 0;
    TSlaveBusyScope busy;
    received = 0;
    SendComReply(Code(TSlaveCommand::ReadComVarData), std::uint16_t(masterCount), 0, 2, code);
    if (code != ceOk) {
        PostPanel3("Comvardaten, Fehler: " + ComErrorText(code));
        return;
    }
    std::uint16_t n = 0;
    ReceiveWordTwice(n, code);
    if (code != ceOk) WriteComLog("reccomvar," + ComErrorText(code) + ": anzahl");
    // The count is checked before the loop uses it as an index: got has 401 places and place 0
    // stays unused, so 400 is the last number that fits.
    if (code == ceOk && n > kSlaveComVars) {
        code = ceDataSize;
        WriteComLog("reccomvar," + ComErrorText(code) + ": anzahl " + std::to_string(n));
    }
    TSlaveComVarValues got{};
    for (int i = 1; code == ceOk && i <= n; ++i) {
        ReceiveReal(got[std::size_t(i)], code);
        if (code != ceOk) WriteComLog("reccomvar," + ComErrorText(code) + ": Wert" + std::to_string(i));
    }
    if (code == ceOk) {
        for (int i = 1; i <= n; ++i) values[std::size_t(i)] = got[std::size_t(i)];
        received = n;
        // A differing count does not discard the values. If the slave sends 12 and the master
        // expects 10, all 12 are copied, received is 12 and code is ceCountDiffers.
        if (n != masterCount) {
            code = ceCountDiffers;
            PostPanel3("Datenzahl Slave:" + std::to_string(n) + " Master:" + std::to_string(masterCount));
        }
    }
    // After ceCountDiffers the reply has been read to its end, so there is nothing to discard.
    if (code != ceOk && code != ceCountDiffers) ClearComBuffers();
}

void ReadSlaveMonitorDaten(int monitorCount, TSlaveMonitorValues& values, int& received,
                           TComError& code) {
    LineCounters().received = 0;
    TSlaveBusyScope busy;
    received = 0;
    SendComReply(Code(TSlaveCommand::ReadMonitorData), std::uint16_t(monitorCount), 0, 2, code);
    if (code != ceOk) return;
    std::uint16_t n = 0;
    ReceiveWordTwice(n, code);
    // n is the highest index, not the number of values: 20 means 21 values and just fits, 21 is
    // refused.
    if (code == ceOk && n + 1 > kSlaveMonitorValues) code = ceDataSize;
    TSlaveMonitorValues got{};
    for (int i = 0; code == ceOk && i <= n; ++i) ReceiveReal(got[std::size_t(i)], code);
    if (code == ceOk) {
        for (int i = 0; i <= n; ++i) values[std::size_t(i)] = got[std::size_t(i)];
        received = n + 1;
    }
    ClearAfterError(code);
}

void ReadSlaveDatensatzCount(int storageProcess, std::int32_t& count, TComError& code) {
    count = 0;
    SendComReply(Code(TSlaveCommand::ReadRecordCount), std::uint16_t(storageProcess), 0, 0, code);
    std::int32_t n = 0;
    ReceiveLongTwice(n, code);
    if (code == ceOk) count = n;
}

void ReadSlaveMessdateiInfo(int storageProcess, std::int32_t largestTime, std::int32_t& firstNew,
                            std::int32_t& slaveCount, TComError& code) {
    slaveCount = 0;
    // The time travels as two words, high word first: 0x00012345 goes out as 0x0001 and 0x2345.
    // The unsigned copy makes the shift work on the plain bit pattern.
    const auto t = std::uint32_t(largestTime);
    SendComReply(Code(TSlaveCommand::ReadMeasurementFileInfo), std::uint16_t(t >> 16),
                 std::uint16_t(t & 0xFFFF), std::uint8_t(storageProcess), code);
    std::int32_t first = 0, n = 0;
    ReceiveLongTwice(first, code);
    ReceiveLongTwice(n, code);
    // On a failure firstNew keeps what the caller had in it, while slaveCount is already 0.
    if (code == ceOk) {
        firstNew = first;
        slaveCount = n;
    }
}

void ReadSlaveDatensaetze(int storageProcess, std::int32_t firstRecord, int blockSize, int columns,
                          TComError& code, const TSlaveRecordWriter& write, int& count) {
    count = 0;
    SendComReply(Code(TSlaveCommand::ReadRecords), std::uint16_t(storageProcess),
                 std::uint16_t(std::uint32_t(firstRecord) & 0xFFFF), std::uint8_t(blockSize), code);
    if (code != ceOk) return;
    std::uint16_t n = 0;
    ReceiveWord(n, code);
    const int cells = columns + 1;
    // The size is checked before the vector is made, and a refused block gives an empty one. Three
    // records of 4 columns are 3 * 5 = 15 values.
    if (code == ceOk && (n > blockSize || columns < 0 || cells > kSlaveRecordCells)) code = ceDataSize;
    std::vector<TReal6> rows(std::size_t(code == ceOk ? n * cells : 0));
    for (std::size_t i = 0; code == ceOk && i < rows.size(); ++i) ReceiveReal(rows[i], code);
    if (code != ceOk) {
        ClearComBuffers();
        return;
    }
    // The rows lie one behind the other: with 5 cells, row 2 starts at value 10.
    for (int r = 0; r < n; ++r) {
        if (write) write(&rows[std::size_t(r * cells)], cells);
        ++count;
    }
}

// Sends no command; the reply starts directly with the record count. index is the last number
// given out: with index 5 and two records they become 6 and 7, and index ends at 7. After an error
// index keeps its value and records is empty, so the next reception continues the numbering
// without a gap.
void ReceiveMonitorRecords(TComError& code, std::uint16_t& index,
                           std::vector<TSlaveMonitorRecord>& records) {
    TSlaveBusyScope busy;
    records.clear();
    std::uint16_t k = 0;
    ReceiveWord(k, code);
    std::vector<TSlaveMonitorRecord> got;
    std::uint16_t next = index;
    for (int r = 0; code == ceOk && r < k; ++r) {
        TSlaveMonitorRecord rec;
        rec.index = ++next;
        std::uint16_t length = 0;
        ReceiveWordTwice(length, code);
        // ReceiveBlock writes into a buffer of 32 bytes, so a longer text has to be refused before
        // it is called.
        if (code == ceOk && length > kSlaveMonitorText) code = ceDataSize;
        std::uint8_t text[kSlaveMonitorText] = {};
        std::size_t arrived = 0;
        if (code == ceOk) ReceiveBlock(length, arrived, text, code);
        rec.text.assign(reinterpret_cast<const char*>(text), arrived);
        std::uint16_t m = 0;
        ReceiveWordTwice(m, code);
        // As in the monitor read, m is the highest index and m + 1 values follow.
        if (code == ceOk && m + 1 > kSlaveMonitorValues) code = ceDataSize;
        if (code == ceOk) rec.values.resize(std::size_t(m) + 1);
        for (std::size_t i = 0; code == ceOk && i < rec.values.size(); ++i) ReceiveReal(rec.values[i], code);
        if (code == ceOk) got.push_back(std::move(rec));
    }
    if (code != ceOk) {
        ClearComBuffers();
        return;
    }
    index = next;
    records = std::move(got);
}

}  // namespace valdoran
