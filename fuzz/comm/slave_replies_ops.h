#pragma once
// The master's side of the slave link in one run, each operation on what
// the slave answers: the status and the program name, the clock, the com
// variables and monitor values, the measurement records, the uploads of a
// file in the three kinds, the file check, the directory, a file fetched
// from the slave, the run-tick records, the slave's messages, and the
// replies to the password, a value set, the program name set and a delete. What must
// hold whatever the slave sends is checked; a breach aborts.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "comm/line_protocol_ops.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "comm/transfer/project_upload.h"
#include "comm/transfer/slave_messages.h"

namespace valdoran::fuzz {

inline void RunSlaveReplies() {
    TComError code = ceOk;
    TSlaveStatusReply status;
    ReadSlaveStatusOnLine(status, code);
    FinishSlaveStatusRead(status, code);
    Require(SlaveProgrammName().size() <= 120);

    std::string name;
    code = ceOk;
    GetSlavedateiname(name, code);
    Require(name.size() <= 120);
    std::int32_t date = 0, time = 0;
    code = ceOk;
    Recslavetime(date, time, code);

    TSlaveComVarValues comvars{};
    int received = -1;
    code = ceOk;
    ReadSlaveComvarDaten(10, comvars, received, code);
    Require(received >= 0 && received <= kSlaveComVars);
    TSlaveMonitorValues monitor{};
    code = ceOk;
    ReadSlaveMonitorDaten(20, monitor, received, code);
    Require(received >= 0 && received <= kSlaveMonitorValues);

    std::int32_t count = 0, first = 0;
    code = ceOk;
    ReadSlaveDatensatzCount(1, count, code);
    code = ceOk;
    ReadSlaveMessdateiInfo(1, 0, first, count, code);
    int rows = 0, taken = 0;
    code = ceOk;
    ReadSlaveDatensaetze(1, 0, kSlaveRecordBlock, 2, code,
                         [&](const TReal6*, int cells) { return ++rows, cells == 3; }, taken);
    Require(rows <= kSlaveRecordBlock && (code == ceOk || rows == 0));

    const std::string source = ScratchPath("upload.bin");
    {
        std::ofstream(source, std::ios::binary | std::ios::trunc) << LineSendFile();
    }
    for (int kind = 0; kind < 3; ++kind) {
        TUploadResult result;
        std::string message;
        UploadFileOnLine(kind, "C:\\OSTREL\\UP" + std::to_string(kind) + ".BIN", source, result, message);
    }
    int checked = -1;
    code = ceOk;
    CheckSlaveFile(source, "C:\\OSTREL\\UP1.BIN", code, checked);
    Require(checked >= 0 && checked <= 255 + 4);

    int entries = 0, lines = 0;
    std::vector<std::string> listing;
    code = ceOk;
    ReadSlaveDirectory("C:\\OSTREL\\*.*", entries, lines, listing, code, ScratchDir());
    Require(lines <= kSlaveDirLines && int(listing.size()) == lines);
    for (const auto& l : listing) Require(l.size() <= std::size_t(kSlaveDirLineLength));

    const std::string local = ScratchPath("download.bin");
    {
        std::ofstream(local, std::ios::binary | std::ios::trunc) << kLineOldFile;
    }
    code = ceOk;
    DownloadSlaveFile(local, "C:\\OSTREL\\UP1.BIN", code);
    if (code != ceOk) Require(FileBytes(local) == kLineOldFile);

    std::uint16_t index = 0;
    std::vector<TSlaveMonitorRecord> records;
    code = ceOk;
    ReceiveMonitorRecords(code, index, records);
    for (const auto& r : records)
        Require(r.text.size() <= std::size_t(kSlaveMonitorText) && r.values.size() <= std::size_t(kSlaveMonitorValues));
    Require(code == ceOk || records.empty());

    TSlaveMessageReceipt message;
    ReceiveSlaveMessageOnLine(message);
    for (const std::string& l : ReceiveSlaveMessage(message)) (void)l;
    SlaveMessageSender(message.text);
    SlaveMessageText(message.text);
    ReceiveModemMessageOnLine(message);
    Require(message.text.size() <= 255);
    ReceiveModemMessage(message);

    bool accepted = false;
    SendSlavePassword(accepted);
    code = ceOk;
    ExecCommand(std::uint8_t(SlaveCommandCode(TSlaveCommand::SetVariable)), 1, 5, code, TReal6::From(Extended(2.5)));
    code = ceOk;
    SetSlavedateiname("C:\\OSTREL\\MESS.PRG", code);
    code = ceOk;
    DeleteSlaveFile("C:\\OSTREL\\UP0.BIN", code);
    Require(SlaveComBusy().load() == 0);
}

}  // namespace valdoran::fuzz
