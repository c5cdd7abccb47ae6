#pragma once
// The AT command dialogue with a data modem on the current connection's
// port: initialising it from the record's modem part, dialling, watching
// for the connection result, the escape to command mode, hanging up and
// reading its S registers. Waits run on the exchange worker (com_worker.h).

#include <array>
#include <cstdint>
#include <string>

#include "comm/log/com_error.h"
#include "comm/record/com_param_rec.h"

namespace valdoran {

struct TModemDialogue {
    int logLevel = 0;
    bool numeric = false;
    std::string label;
    std::string failedCommand;
    std::string sentAt;
    std::string lastUnsolicited;
    std::string callerId;  // from the last "NMBR =" line
};
TModemDialogue& ModemDialogue();

// The fixed pauses in percent of their nominal length (tests shorten them).
struct TModemTiming {
    int percent = 100;
};
TModemTiming& ModemTiming();
void ModemPause(int nominalMs);

std::string ModemResultText(int code);
bool ModemConnectResult(int code);
bool ModemFailureResult(int code);

// One command "AT" + command; result the modem's code (255 not a number),
// code the line's error. True when both are 0.
bool ModemCommand(const std::string& label, const std::string& command, std::uint8_t& result,
                  TComError& code);
bool ModemCommandRetry(int tries, const std::string& label, const std::string& command,
                       std::uint8_t& result, TComError& code);

// Returns the failed command ("" on success).
std::string ModemInit(TModemParamRec& modem, int logLevel, std::uint8_t& result, TComError& code);
void ModemHangup(TModemParamRec& modem, TComError& code, TComError& code2);
void ModemHangupRetry(std::uint8_t& result, TComError& code);
void ModemEscape();
void ModemEchoOff(std::uint8_t& result, TComError& code);
void ModemSetAnswer(const TModemParamRec& modem, std::uint8_t& result, TComError& code);
void ModemDial(const TModemParamRec& modem, const std::string& number, TComError& code);
// Nothing while no byte waits; else reads the result line.
void ModemPollConnect(bool& connected, bool& finished, std::string& text);
std::string ModemReadUnsolicited();

inline constexpr int kModemSRegisters = 13;
struct TModemSRegisters {
    std::array<std::string, kModemSRegisters> texts;
    std::array<std::uint16_t, kModemSRegisters> values{};
    std::array<TComError, kModemSRegisters> codes{};
};
void ModemQuerySRegisters(TModemSRegisters& registers);
std::array<std::string, 21> ModemSRegisterNames();

}  // namespace valdoran
