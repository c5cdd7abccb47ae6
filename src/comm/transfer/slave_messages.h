#pragma once
// The slave's own messages over a modem link: a length-prefixed text (the
// slave's message for the statement language and the project monitoring)
// or a modem's line up to its carriage return, received on the line and
// taken into the slave message buffer on the loop; and which watched
// project a message belongs to.

#include <cstdint>
#include <string>
#include <vector>

#include "comm/log/com_error.h"
#include "comm/record/com_param_rec.h"

namespace valdoran {

// Empties the slave message buffer and its waiting flag.
void ClearSlaveMessage();

// What the line gave: the whole text, or the part received with the
// announced and the received length.
struct TSlaveMessageReceipt {
    TComError code = ceOk;
    std::string text;
    int announced = -1, received = 0;
};
// Line part: the length byte and the text without echo.
void ReceiveSlaveMessageOnLine(TSlaveMessageReceipt& r);
// Line part: bytes up to a carriage return (included, at most 255) with a
// receive time-out of 7 hundredths for each.
void ReceiveModemMessageOnLine(TSlaveMessageReceipt& r);
// Loop part: a whole message goes into the buffer (waiting) with the log
// and protocol line "Meldung erhalten:" + text; an incomplete one is not
// stored: "Slave hat aufgelegt" for one that begins with "++", else
// "unvollst. Meldung erhalten:" and the lengths. The protocol lines.
std::vector<std::string> ReceiveSlaveMessage(const TSlaveMessageReceipt& r);
std::vector<std::string> ReceiveModemMessage(const TSlaveMessageReceipt& r);

// The sender of a message: the text before its first ":" (none when the
// ":" is missing or first).
std::string SlaveMessageSender(const std::string& message);
// The message's text after the text-variable number (after the first ";"),
// or after the ":" without one.
std::string SlaveMessageText(const std::string& message);
// Whether the message proves that it comes from the project's slave: its
// text begins with the link password of the project's slave connection
// (a non-empty password, followed by a blank or the end).
bool MessageCarriesLinkPassword(const std::string& message, const TComParamRec& slave);

}  // namespace valdoran
