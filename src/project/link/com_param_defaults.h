#pragma once
// The defaults of a connection record (the 1130-byte serial connection
// record of the master, the slave and the third connection, stored in the
// project's .MCM, .SCM and .ACM files exactly as held in memory).
//
// The record belongs to the slave communication; this is the part of it a
// project needs before that subsystem exists: the offsets of the fields the
// defaults fill, and the defaults a new project's records get and a record
// gets when its file cannot be read. Bytes not named stay 0.

#include <cstddef>
#include <cstdint>
#include <span>

#include "project/files/project_files.h"

namespace valdoran {

namespace com_param {

// --- port part (16-bit and 32-bit fields little-endian)
inline constexpr std::size_t kBaudRate = 0;      // 32 bit
inline constexpr std::size_t kRBuff = 8;         // 16 bit: input queue size
inline constexpr std::size_t kTBuff = 10;        // 16 bit: output queue size
inline constexpr std::size_t kTimeoutHs = 12;    // 16 bit: hundredths of a second
inline constexpr std::size_t kTimeoutMs = 14;    // 16 bit: the time-out x 10
inline constexpr std::size_t kPortId = 28;       // 16 bit signed: -1 closed
inline constexpr std::size_t kRecNotify = 30;    // 16 bit signed
inline constexpr std::size_t kTransNotify = 32;  // 16 bit signed
inline constexpr std::size_t kPort = 34;         // COM port number
inline constexpr std::size_t kDataBits = 35;
inline constexpr std::size_t kStopBits = 36;  // 0: 1 stop bit
inline constexpr std::size_t kSendDelaySwitch = 37;
inline constexpr std::size_t kParity = 38;  // 0 none
inline constexpr std::size_t kCheckParity = 39;
inline constexpr std::size_t kSendOneByte = 40;  // each byte waits for an empty queue
inline constexpr std::size_t kUseWinNotify = 41;
inline constexpr std::size_t kSeparatorByte = 42;  // the event character
inline constexpr std::size_t kDtrStatus = 50;
inline constexpr std::size_t kRtsStatus = 51;
inline constexpr std::size_t kComDtrOn = 55;
inline constexpr std::size_t kComRtsOn = 56;
inline constexpr std::size_t kEventMaskFetch = 57;
inline constexpr std::size_t kLayoutMark = 64;  // 1 in every record of this layout

// --- modem and phone part
inline constexpr std::size_t kModemPart = 69;
inline constexpr std::size_t kSpeakerMode = 75;
inline constexpr std::size_t kDialOut = 77;
inline constexpr std::size_t kAnswerCalls = 78;
inline constexpr std::size_t kRingsBeforeAnswer = 79;
inline constexpr std::size_t kReportConnectParams = 81;
inline constexpr std::size_t kAutoModeDetect = 82;
inline constexpr std::size_t kModemSwitchMs = 83;
inline constexpr std::size_t kSpeakerVolume = 86;
inline constexpr std::size_t kHangUpOnFailure = 88;
inline constexpr std::size_t kWaitForDialTone = 90;
inline constexpr std::size_t kSetupTimeSec = 92;     // 16 bit
inline constexpr std::size_t kConnectAttempts = 94;  // 16 bit
inline constexpr std::size_t kAttemptPauseSec = 96;  // 16 bit
inline constexpr std::size_t kReplyWaitSec = 98;     // 16 bit
inline constexpr std::size_t kUseCommand = 1058;     // "Befehl verwenden" 1..14, 6 spares
inline constexpr std::size_t kIgnoreResult = 1078;   // "Ergebnis ignorieren" 1..14
inline constexpr std::size_t kModemCommands = 14;
inline constexpr std::size_t kUseCommandSpares = 6;

static_assert(kModemPart + 1061 == kComParamRecSize);
static_assert(kUseCommand + kModemCommands + kUseCommandSpares == kIgnoreResult);
static_assert(kIgnoreResult + kModemCommands <= kComParamRecSize);
static_assert(kLayoutMark < kModemPart);  // the port part ends before the modem part

}  // namespace com_param

using TComParamSpan = std::span<std::uint8_t, kComParamRecSize>;

// The line settings of a connection.
struct TComLineParams {
    std::uint8_t port = 2;
    std::uint32_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;  // 1 stop bit
    std::uint16_t inputQueue = 1000;
    std::uint16_t outputQueue = 1000;
    std::uint16_t timeoutHs = 50;
};

// The connection's role: the master's record, or one on the slave side
// (the slave's and the third connection's records).
enum class TComRole { Master, Slave };

// All bytes 0, the port closed (port handle -1), the modem command switches
// at their defaults, the line settings, the modem defaults, the handshake
// lines on and the layout mark of this layout.
void DefaultComParam(const TComLineParams& line, TComParamSpan rec);
// The role's defaults: 8 data bits, 1 stop bit, no parity, the output queue
// of 1000 bytes; the master sends byte by byte with an input queue of 1000
// bytes, the slave side takes 30000 bytes.
void InitComRole(TComRole role, TComParamSpan rec);
// What a project's connection record gets when it has none: the line
// defaults (port 2, 9600 baud, 8 data bits, no parity, 1 stop bit, queues of
// 1000 bytes, a time-out of 50 hundredths), then the role's defaults.
void ProjektComParamDefaults(TComRole role, TComParamSpan rec);
// The alternative (third) connection of a project that has none: the slave
// side's defaults with port 0, the connection switched off until the user
// chooses to use it ("Alternativ Slave-Com-Parameter verwenden?"). A new
// project so never has two connections on one port.
void AlternativeComParamDefaults(TComParamSpan rec);

}  // namespace valdoran
