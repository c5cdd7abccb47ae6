#pragma once
// The master's side of the slave link: the command frame, its reply, the
// wrappers that send a command with retries, a log line and the busy flag,
// and the names of the commands.
//
// A frame is the synchronisation byte 245 (answered with 245 by the slave),
// then, each byte echo-checked, the command code twice, two 16-bit
// parameters (low byte first) and one byte; the slave's reply is one status
// byte sent twice (0: accepted, else the slave's TComError).
//
// Every operation works on the current connection (CurrentComParam()) over
// the line protocol and runs on the line's worker (slave_exchange.h), never
// on the event loop. The error code is passed by reference; a receiving
// operation does nothing when it is already set.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "comm/log/com_error.h"
#include "foundation/numbers/real6.h"
#include "project/link/slave_command.h"

namespace valdoran {

// The synchronisation byte that opens a frame and the slave's answer to it.
inline constexpr std::uint8_t kSlaveSyncByte = 245;
// How long the master waits for the answer to the synchronisation byte.
inline constexpr int kSlaveSyncWaitMs = 2000;
// The protocol version this master speaks.
inline constexpr std::uint8_t kSlaveComVersion = 5;
// Codes of this side: the answer to the synchronisation byte was not 245;
// a count or a length from the slave is beyond the table it goes into.
inline constexpr TComError ceSyncEcho = 9;
inline constexpr TComError ceDataSize = 6;
inline constexpr TComError ceStringTooLong = 4;
inline constexpr TComError ceCountDiffers = 3;

// One command frame, master to slave.
struct TSlaveFrame {
    std::uint8_t command = 0;
    std::uint16_t p1 = 0;
    std::uint16_t p2 = 0;
    std::uint8_t p3 = 0;
};

// The busy flag (0 or 1): raised while an operation of the slave link
// exchanges with the slave; the monitor poll and the background tick start
// nothing while it is set. TSlaveBusyScope raises it and puts back what it
// found.
std::atomic<std::uint16_t>& SlaveComBusy();
class TSlaveBusyScope {
  public:
    TSlaveBusyScope() : previous_(SlaveComBusy().exchange(1)) {}
    ~TSlaveBusyScope() { SlaveComBusy() = previous_; }
    TSlaveBusyScope(const TSlaveBusyScope&) = delete;
    TSlaveBusyScope& operator=(const TSlaveBusyScope&) = delete;

  private:
    std::uint16_t previous_;
};

// Commands sent since the program's start.
std::atomic<std::uint32_t>& SlaveCommandCounter();
// The last command log line (shown in the status line when the option to
// show slave commands is on).
std::string SlaveLastCommandText();
void SetSlaveLastCommandText(std::string_view text);
// The option to show slave commands in the status line.
std::atomic<bool>& ShowSlaveCommands();

// "Befehl " + the data-set name of the code (11 "iovararr" ... 23
// "comvardaten"), every other code by its number; 40 characters at most.
std::string GetSlaveCommandName(int code);
// The SMS word of a code the control program takes by SMS (22, 47, 54, 57,
// 58), "??" for any other.
std::string GetSlaveSmsCommandWord(int code);
// The words of the slave's messages ("PRJSTART" 51 ...), exact and
// case-sensitive; 0 for any other word.
int ParseSlaveCommandWord(std::string_view word);
// The code an SMS command word of the control program stands for (the
// reverse of GetSlaveSmsCommandWord); 0 for any other word.
int GetSlaveSmsComm(std::string_view word);

// The frame as described above; clears code first.
void SendCommandFrame(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                      TComError& code);
void SendCommandFrame(const TSlaveFrame& frame, TComError& code);
// The slave's reply byte (read twice); a failure or a reply other than 0
// goes to the communication log.
void ReadComReply(std::uint8_t command, std::uint8_t& reply, TComError& code);
// Clears the receive queue, sends the frame, counts it; a failure writes
// the command log line.
void SendCommand(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                 TComError& code);
// SendCommand and the reply; a reply other than 0 becomes the code.
void SendComReply(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                  TComError& code);
// SendComReply repeated while the code is 3 or higher, `tries` times at
// most; codes 1 and 2 are not repeated.
void SendComReplyRetry(int tries, std::uint8_t command, std::uint16_t p1, std::uint16_t p2,
                       std::uint8_t p3, TComError& code);
// SendComReply with parameter 3 = 1 and the busy flag raised around it.
void SendComReplyBusy(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, TComError& code);
// A command with its payload: 21 sends the value, 32 the connection's
// password (never logged), then the second reply.
void ExecCommand(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, TComError& code,
                 const TReal6& value = TReal6());

// The check of the block transfers (LineBlockCheck, line_protocol.h). The
// probe is a frame of its own code (TSlaveCommand::BlockCheck; parameter 1:
// 1 asks for CRC-32, 0 for the checksum; parameter 2: 0; parameter 3: 1)
// with no payload from the master. An older slave refuses it as any code
// it does not know (reply 14, or 15 before the password was given), or
// takes the frame and stays silent, and waits for the next frame: the
// checksum stays. A slave that knows it
// replies 0, then sends BlockCheckProof() (the CRC-32 of the 256 byte
// values 0 to 255, as ReceiveLong reads it) and uses the check asked for
// from then on; CRC-32 is used only when the proof matches. The probe is
// sent when the connection is made and before every block transfer, as
// the program on the slave may have changed in between. code: a line
// error of the probe (the check is then the checksum); a refusal is none.
std::int32_t BlockCheckProof();
void NegotiateBlockCheck(TComError& code);

// The command log line: counter ":" " ComFehler " error " bei " name.
std::string SlaveCommandLogLine(std::uint8_t command, TComError code);

// The outcome of a command for the user: "<name>: <error>" or "Befehl
// <name> übermittelt" into the status line; with show and success also an
// information box. Called on the loop's thread.
std::string SlaveCommandReportText(std::string_view routine, TComError code);
void ReportSlaveCommand(bool show, std::string_view routine, TComError code);

}  // namespace valdoran
