/*
 * Plays an input's bytes as the peer on the program's line. The input is cut into turns; the first
 * is readable from the start, and a later one is released when the program waits with an empty
 * queue after having written. So answers follow requests without real time passing. ScriptedLine
 * resets the global communication state, installs the scripted device and opens the port, and its
 * destructor takes the device and log away again.
 */
#include "comm/scripted_line.h"

#include <cstring>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/phone/gsm_phone.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_protocol.h"
#include "comm/transfer/project_files.h"
#include "comm/transfer/slave_messages.h"
#include "comm/transfer/slave_sms_status.h"
#include "foundation/messages/messages.h"

namespace valdoran::fuzz {

// Gives at least one turn, and n marks give n + 1: A, mark, mark, B becomes "A", "" and "B". Empty
// input is one empty turn.
std::vector<std::string> SplitTurns(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> turns;
    std::size_t at = 0;
    for (;;) {
        const std::size_t mark = all.find(kTurnMark, at);
        if (mark == std::string_view::npos) {
            turns.emplace_back(all.substr(at));
            return turns;
        }
        turns.emplace_back(all.substr(at, mark - at));
        at = mark + kTurnMark.size();
    }
}

// The inverse of SplitTurns as long as no turn contains the mark itself; such a turn would come
// back as two.
std::string JoinTurns(const std::vector<std::string>& turns) {
    std::string all;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        if (i > 0) all += kTurnMark;
        all += turns[i];
    }
    return all;
}

// The first turn is queued without a write, so the peer can speak first. An empty list gets one
// empty turn so that turns[0] exists.
TScript::TScript(std::vector<std::string> t) : turns(std::move(t)) {
    if (turns.empty()) turns.emplace_back();
    queue.assign(turns[0].begin(), turns[0].end());
}

// A read that finds the queue empty: 0 while the next turn is still to
// come (the host spoke since the last one), else a byte that cannot be
// read, which ends the read at once with the port's error.
int ScriptedDevice::BytesWaiting() {
    if (!s_->queue.empty()) return int(s_->queue.size());
    return s_->Releasable() ? 0 : 1;
}

bool ScriptedDevice::WriteByte(std::uint8_t byte) {
    s_->written += char(byte);
    // Only the first byte written after a read arms the next turn, so a command of many bytes
    // releases one turn, not one per byte.
    if (s_->readSince) {
        s_->armed = true;
        s_->readSince = false;
    }
    return true;
}

bool ScriptedDevice::ReadByte(std::uint8_t& byte) {
    if (s_->queue.empty()) return false;
    byte = s_->queue.front();
    s_->queue.pop_front();
    s_->readSince = true;
    return true;
}

// The waiting time is ignored: a turn comes at once or not at all. Clearing armed makes the turn
// after it wait for another write, and an empty turn still returns false.
bool ScriptedDevice::WaitReadable(int) {
    if (s_->queue.empty() && s_->Releasable()) {
        const std::string& turn = s_->turns[s_->next++];
        s_->queue.insert(s_->queue.end(), turn.begin(), turn.end());
        s_->armed = false;
    }
    return !s_->queue.empty();
}

bool ScriptedDevice::GetModemLines(TModemLines& lines) {
    lines = TModemLines{};
    lines.cts = lines.dsr = lines.rlsd = true;
    return true;
}

void ResetCommState() {
    TComParamRec& rec = CurrentComParam();
    // Closed with the record it was opened with, before that record is overwritten. The state
    // below outlives a run in the same process; left as it was, one input's result would depend on
    // those before it.
    CloseComPort(rec);
    rec = TComParamRec{};
    DefaultComParam(3, 115200, 8, 0, 0, 1000, 1000, 100, rec);
    ResetComParamState(rec);
    ResetLineModes();
    LineCounters() = TLineCounters{};
    TransferProgress() = TTransferProgress{};
    LineBlockCheck() = TBlockCheck::Checksum;
    ComLineSnapshot() = TComLineSnapshot{};
    SlaveState() = TSlaveState{};
    SlaveComBusy() = 0;
    SlaveCommandCounter() = 0;
    SetSlaveLastCommandText("");
    for (int kind = 0; kind < 3; ++kind) MeasuredUploadFigures(kind) = TUploadFigures{};
    ClearSlaveMessage();
    ResetSmsStatusSlots();
    PhoneState() = TPhoneState{};
    ModemDialogue() = TModemDialogue{};
    // Code that needs other timing must set it after the line is made, as the modem seed writer
    // does with 2.
    ModemTiming().percent = 0;
    ComLogSettings().lineLogLevel = 2;
    ComLogSettings().repaintRequest = false;
    HeadlessBoxes().Clear();
}

ScriptedLine::ScriptedLine(const std::uint8_t* data, std::size_t size, int port)
    : script_(std::make_shared<TScript>(SplitTurns(data, size))) {
    ResetCommState();
    SetComLogTable(&log_);
    // The devices share one script, so a port that is closed and opened again goes on where the
    // script stood.
    SetComDeviceFactory([script = script_](int) { return std::make_unique<ScriptedDevice>(script); });
    TComParamRec& rec = CurrentComParam();
    rec.Port = std::uint8_t(port);
    TComDcb dcb;
    // A failed open is kept here instead of thrown.
    open_ = OpenComPort(rec, dcb);
}

ScriptedLine::~ScriptedLine() {
    CloseComPort(CurrentComParam());
    SetComDeviceFactory({});
    SetComLogTable(nullptr);
}

}  // namespace valdoran::fuzz
