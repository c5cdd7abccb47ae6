/*
 * Fills a serial connection record by byte offset, in layers that overwrite one another.
 * DefaultComParam clears the whole record and lays down the command switches, line settings and
 * modem values; InitComRole then replaces some of these for the master or the slave side. The
 * order matters: run afterwards, the clearing would wipe out the role's values.
 */
#include "project/link/com_param_defaults.h"

#include <algorithm>
#include <cstring>

namespace valdoran {

namespace {

using namespace com_param;

template <class T>
void Put(TComParamSpan rec, std::size_t at, T value) {
    // No field is wider than 32 bits. The copy goes through memcpy because a byte span promises no
    // alignment, and it keeps the machine's own byte order.
    static_assert(sizeof(T) <= 4);
    std::memcpy(rec.data() + at, &value, sizeof value);
}

void PutByte(TComParamSpan rec, std::size_t at, std::uint8_t value) {
    rec[at] = value;
}

// "Befehl verwenden" on for every command but the first and the last (the
// spares as the switches); "Ergebnis ignorieren" for commands 1, 6 and 12.
void SetCommandSwitchDefaults(TComParamSpan rec) {
    // Covers 14 + 6 = 20 bytes, 1058 to 1077, and so ends just before kIgnoreResult.
    const auto use = rec.subspan(kUseCommand, kModemCommands + kUseCommandSpares);
    std::fill(use.begin(), use.end(), std::uint8_t{1});
    use[0] = 0;
    use[kModemCommands - 1] = 0;
    // Commands count from 1 and bytes from 0: command 6 lands at 1078 + 5 = 1083.
    for (const std::size_t command : {1u, 6u, 12u}) rec[kIgnoreResult + command - 1] = 1;
}

void SetLineParams(const TComLineParams& line, TComParamSpan rec) {
    PutByte(rec, kPort, line.port);
    Put<std::uint32_t>(rec, kBaudRate, line.baudRate);
    PutByte(rec, kDataBits, line.dataBits);
    PutByte(rec, kParity, line.parity);
    PutByte(rec, kStopBits, line.stopBits);
    Put<std::uint16_t>(rec, kRBuff, line.inputQueue);
    Put<std::uint16_t>(rec, kTBuff, line.outputQueue);
    Put<std::uint16_t>(rec, kTimeoutHs, line.timeoutHs);
    // 50 hundredths become 500 milliseconds; a time-out above 6553 hundredths would no longer fit
    // the 16 bits.
    Put<std::uint16_t>(rec, kTimeoutMs, static_cast<std::uint16_t>(line.timeoutHs * 10));
    Put<std::int16_t>(rec, kRecNotify, -1);
    Put<std::int16_t>(rec, kTransNotify, -1);
    PutByte(rec, kSeparatorByte, 255);
}

void SetModemDefaults(TComParamSpan rec) {
    struct ByteDefault {
        std::size_t at;
        std::uint8_t value;
    };
    static constexpr ByteDefault kBytes[] = {
        {kDtrStatus, 1},
        {kRtsStatus, 1},
        {kSpeakerMode, 1},
        {kDialOut, 1},
        {kAnswerCalls, 1},
        {kRingsBeforeAnswer, 3},
        {kReportConnectParams, 1},
        {kAutoModeDetect, 1},
        {kModemSwitchMs, 40},
        {kSpeakerVolume, 1},
        {kHangUpOnFailure, 1},
        {kWaitForDialTone, 1},
        {kEventMaskFetch, 1},
        {kComDtrOn, 1},
        {kComRtsOn, 1},
    };
    for (const ByteDefault& d : kBytes) PutByte(rec, d.at, d.value);
    Put<std::uint16_t>(rec, kSetupTimeSec, 60);
    Put<std::uint16_t>(rec, kConnectAttempts, 5);
    Put<std::uint16_t>(rec, kAttemptPauseSec, 300);
    Put<std::uint16_t>(rec, kReplyWaitSec, 5);
}

}  // namespace

void DefaultComParam(const TComLineParams& line, TComParamSpan rec) {
    std::fill(rec.begin(), rec.end(), std::uint8_t{0});
    Put<std::int16_t>(rec, kPortId, -1);
    SetCommandSwitchDefaults(rec);
    SetLineParams(line, rec);
    SetModemDefaults(rec);
    PutByte(rec, kLayoutMark, 1);
}

// Leaves the port, the baud rate and the time-outs alone, so the record must already hold them.
void InitComRole(TComRole role, TComParamSpan rec) {
    PutByte(rec, kDataBits, 8);
    PutByte(rec, kStopBits, 0);
    PutByte(rec, kParity, 0);
    PutByte(rec, kCheckParity, 0);
    PutByte(rec, kSendDelaySwitch, 1);
    PutByte(rec, kUseWinNotify, 1);
    PutByte(rec, kSeparatorByte, 255);
    Put<std::uint16_t>(rec, kTBuff, 1000);
    const bool master = role == TComRole::Master;
    PutByte(rec, kSendOneByte, master ? 1 : 0);
    Put<std::int16_t>(rec, kTransNotify, master ? -1 : 1);
    Put<std::int16_t>(rec, kRecNotify, master ? 16 : 1);
    Put<std::uint16_t>(rec, kRBuff, master ? 1000 : 30000);
}

void ProjektComParamDefaults(TComRole role, TComParamSpan rec) {
    DefaultComParam(TComLineParams{}, rec);
    InitComRole(role, rec);
}

void AlternativeComParamDefaults(TComParamSpan rec) {
    TComLineParams line;
    line.port = 0;
    DefaultComParam(line, rec);
    InitComRole(TComRole::Slave, rec);
}

}  // namespace valdoran
