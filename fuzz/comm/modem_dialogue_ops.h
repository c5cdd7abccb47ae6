#pragma once
// The data modem's dialogue in one run, each step on what the modem
// answers: the initialisation with an init string of the record, the S
// registers, dialling and the connection result, a line the modem sends
// on its own (a ring with the caller's number), and hanging up.

#include <cstdint>
#include <string>

#include "comm/line_protocol_ops.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"

namespace valdoran::fuzz {

inline void RunModemDialogue(int waitMs) {
    TModemParamRec m = CurrentComParam().modem;
    m.useInitStrings = 1;
    m.initStringCount = 2;
    SetComText(&m.initStrings[0][0], 40, "&F {Werkseinstellung}");
    SetComText(&m.initStrings[1][0], 40, "S11=60");
    std::uint8_t result = 0;
    TComError code = ceOk;
    const std::string failed = ModemInit(m, 2, result, code);
    Require(ModemDialogue().failedCommand.size() <= 80);
    TModemSRegisters registers;
    ModemQuerySRegisters(registers);
    for (const auto& text : registers.texts) Require(text.size() <= 256);
    ModemDial(m, "5551234", code);
    for (int i = 0; i < 3; ++i) {
        WaitComInput(waitMs);
        bool connected = false, finished = false;
        std::string text;
        ModemPollConnect(connected, finished, text);
        if (finished) break;
    }
    WaitComInput(waitMs);
    ModemReadUnsolicited();
    TComError code2 = ceOk;
    ModemHangup(m, code, code2);
    ModemHangupRetry(result, code);
    (void)failed;
}

}  // namespace valdoran::fuzz
