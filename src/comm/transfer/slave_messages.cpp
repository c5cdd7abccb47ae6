/*
 * Receives messages from the slave or the modem byte by byte and turns them into log entries and
 * lines to show. The two OnLine functions fill a TSlaveMessageReceipt, which ReceiveSlaveMessage
 * and ReceiveModemMessage then evaluate. A complete slave message is also put into the shared
 * SlaveMessageBuffer, where it replaces the one before. The remaining functions take a message
 * apart and look for the link password at the start of its text.
 */
#include "comm/transfer/slave_messages.h"

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_procs.h"
#include "foundation/text/text_buffer.h"

namespace valdoran {

void ClearSlaveMessage() { SlaveMessageBuffer() = TSlaveMessageBuffer{}; }

void ReceiveSlaveMessageOnLine(TSlaveMessageReceipt& r) {
    r = TSlaveMessageReceipt{};
    LineModes().receiveEcho = false;
    std::uint8_t length = 0;
    ReceiveByte(length, r.code);
    if (r.code != ceOk) return;
    r.announced = length;
    // Stops at the first error, which leaves received below announced. A length of 0 gives an
    // empty message without an error.
    for (int i = 0; i < length && r.code == ceOk; ++i) {
        std::uint8_t c = 0;
        ReceiveByte(c, r.code);
        if (r.code == ceOk) {
            r.text += char(c);
            ++r.received;
        }
    }
}

void ReceiveModemMessageOnLine(TSlaveMessageReceipt& r) {
    r = TSlaveMessageReceipt{};
    TComParamRec& rec = CurrentComParam();
    const auto saved = rec.timeoutHs;
    // Changed in the shared parameter record, so the old value has to be put back once the loop
    // has ended.
    rec.timeoutHs = 7;
    for (;;) {
        std::uint8_t c = 0;
        TComError code = ceOk;
        ReceiveByteRaw(c, code);
        if (code != ceOk) {
            r.code = code;
            break;
        }
        // Only the text is limited: of 300 bytes it keeps 255, while received says 300.
        if (r.text.size() < 255) r.text += char(c);
        ++r.received;
        if (c == 13) break;
    }
    rec.timeoutHs = saved;
    // a line ended by its carriage return is whole even when nothing follows
    if (!r.text.empty() && r.text.back() == '\r') r.code = ceOk;
}

std::vector<std::string> ReceiveSlaveMessage(const TSlaveMessageReceipt& r) {
    std::vector<std::string> lines;
    if (r.code == ceOk) {
        TSlaveMessageBuffer& b = SlaveMessageBuffer();
        b.message = r.text;
        b.waiting = true;
        WriteComLogStamped("Meldung erhalten:" + r.text);
        lines.push_back("Meldung erhalten:" + r.text);
        return lines;
    }
    if (r.text.rfind("++", 0) == 0) {
        lines.push_back("Slave hat aufgelegt");
        return lines;
    }
    lines.push_back("unvollst. Meldung erhalten:" + ShowCrLfMarks(r.text));
    lines.push_back("\r  Soll-L\xE4nge=" + std::to_string(r.announced) + " Ist-L\xE4nge=" + std::to_string(r.received));
    return lines;
}

std::vector<std::string> ReceiveModemMessage(const TSlaveMessageReceipt& r) {
    const std::string text = "ModemMeldung erhalten:" + ShowCrLfMarks(r.text);
    WriteComLogStamped(text);
    return {text};
}

std::string SlaveMessageSender(const std::string& message) {
    const auto colon = message.find(':');
    // A colon in first place leaves no name before it and counts as no sender.
    if (colon == std::string::npos || colon == 0) return {};
    return message.substr(0, colon);
}

std::string SlaveMessageText(const std::string& message) {
    std::string sender, text;
    int textVar = 0;
    SplitSlaveMessage(message, sender, textVar, text);
    return text;
}

bool MessageCarriesLinkPassword(const std::string& message, const TComParamRec& slave) {
    const std::string password = ComText(slave.modem.password);
    // An empty password would match the start of every text.
    if (password.empty()) return false;
    const std::string text = SlaveMessageText(message);
    if (text.compare(0, password.size(), password) != 0) return false;
    // The password must end the text or be followed by a blank: "abc" is found in "abc go" but not
    // in "abcd".
    return text.size() == password.size() || text[password.size()] == ' ';
}

}  // namespace valdoran
