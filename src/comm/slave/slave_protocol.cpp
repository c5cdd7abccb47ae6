/*
 * Carries commands from the master to the slave over the current connection and turns each outcome
 * into one TComError. A frame goes out through SendCommandFrame; SendCommand adds the cleared
 * input, the count and the log line, SendComReply the slave's status byte, and the retry, busy and
 * payload variants build on that. The calls run in order on the line's worker, so texts for the
 * user are posted to the loop's thread. The state shared between threads is the busy flag, the
 * counter, the show option and the last log text, the text behind a mutex and the others atomic.
 * NegotiateBlockCheck also sets the line's block check.
 */
#include "comm/slave/slave_protocol.h"

#include <array>
#include <chrono>
#include <mutex>
#include <numeric>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

std::mutex& TextMutex() {
    static std::mutex m;
    return m;
}

// Hands out the bare string, so a caller must hold TextMutex for as long as it uses the reference.
std::string& LastText() {
    static std::string text;
    return text;
}

// Send-echo on for the frame's body, off again however it ends.
struct TFrameEcho {
    TFrameEcho() { LineModes().sendEcho = true; }
    ~TFrameEcho() { LineModes().sendEcho = false; }
};

// Pads with blanks on the left: 14 at width 3 gives " 14"; a number wider than the field stays
// whole.
std::string RightAligned(int value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// A text for the status line, on the loop's thread.
void PostStatusLine(const std::string& text) {
    // The text is captured by value because the posted function can run after the caller's string
    // is gone.
    ComLoopPost([text] {
        SetStatusLine(text);
        SetMainStatusText(0, 0, text);
    });
}

}  // namespace

std::atomic<std::uint16_t>& SlaveComBusy() {
    static std::atomic<std::uint16_t> busy{0};
    return busy;
}

std::atomic<std::uint32_t>& SlaveCommandCounter() {
    static std::atomic<std::uint32_t> counter{0};
    return counter;
}

std::string SlaveLastCommandText() {
    std::lock_guard<std::mutex> lock(TextMutex());
    return LastText();
}

void SetSlaveLastCommandText(std::string_view text) {
    // Keeps 255 characters at most; a shorter or empty text is taken as it is.
    std::lock_guard<std::mutex> lock(TextMutex());
    LastText() = std::string(text.substr(0, 255));
}

std::atomic<bool>& ShowSlaveCommands() {
    static std::atomic<bool> show{false};
    return show;
}

std::string GetSlaveCommandName(int code) {
    const char* name = nullptr;
    switch (code) {
        case 11: name = "iovararr"; break;
        case 12: name = "sysvararr"; break;
        case 13: name = "ufuncarr"; break;
        case 14: name = "uprocarr"; break;
        case 15: name = "anweisarr"; break;
        case 16: name = "bedingarr"; break;
        case 17: name = "visibobjarr"; break;
        case 18: name = "prozessrec"; break;
        case 19: name = "projektparam"; break;
        case 20: name = "monvardaten"; break;
        case 23: name = "comvardaten"; break;
        default: break;
    }
    // Code 20 gives "Befehl monvardaten", code 32, which has no name here, "Befehl 32".
    std::string text = "Befehl " + (name ? std::string(name) : std::to_string(code));
    return text.substr(0, 40);
}

std::string GetSlaveSmsCommandWord(int code) {
    switch (code) {
        case 22: return "STATUS";
        case 47: return "CTLEXIT";
        case 54: return "STARTPROG";
        case 57: return "AUTOSTART";
        case 58: return "PROGNAME";
        default: return "??";
    }
}

int ParseSlaveCommandWord(std::string_view word) {
    struct Entry {
        const char* word;
        int code;
    };
    static constexpr Entry table[] = {{"PRJSTART", 51}, {"PRJABBRUCH", 53}, {"PRJENDE", 52},
                                      {"PROGEXIT", 49}, {"SET", 21},        {"GET", 23},
                                      {"MO", 20},       {"STATUS", 22}};
    for (const Entry& e : table)
        if (word == e.word) return e.code;
    return 0;
}

int GetSlaveSmsComm(std::string_view word) {
    for (int code : {22, 47, 54, 57, 58})
        if (word == GetSlaveSmsCommandWord(code)) return code;
    return 0;
}

void SendCommandFrame(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                      TComError& code) {
    if (ComLogSettings().lineLogLevel > 0) WriteComLog("Command" + std::to_string(command) + ":");
    code = ceOk;
    const TComParamRec& rec = CurrentComParam();
    if (rec.modem.modembenutzen == lkModem && rec.modem.modemumschaltzeitMs != 0)
        // the modem turns the line round; this runs on the line's worker
        std::this_thread::sleep_for(std::chrono::milliseconds(rec.modem.modemumschaltzeitMs));
    LineModes().sendEcho = false;
    // The answer to this byte is read and compared below, so that a wrong one gets its own code,
    // ceSyncEcho. That code is 9, hence SendComReplyRetry repeats the frame.
    SendByteRaw(kSlaveSyncByte, code);
    if (code != ceOk) return;
    WaitComInput(kSlaveSyncWaitMs);
    code = ceOk;
    std::uint8_t answer = 0;
    ReceiveByte(answer, code);
    if (code == ceOk && answer != kSlaveSyncByte) code = ceSyncEcho;
    if (code != ceOk) return;
    // Raised only after the synchronisation has succeeded; the destructor drops it on return,
    // before a caller reads the reply.
    TFrameEcho echo;
    SendByte(command, code);
    // From here each send runs only while the code is clear, so the first error ends the frame and
    // is the one the caller sees.
    if (code == ceOk) SendByte(command, code);
    if (code == ceOk) SendWord(p1, code);
    if (code == ceOk) SendWord(p2, code);
    if (code == ceOk) SendByte(p3, code);
}

void SendCommandFrame(const TSlaveFrame& frame, TComError& code) {
    SendCommandFrame(frame.command, frame.p1, frame.p2, frame.p3, code);
}

// Keeps two results apart: code tells whether the byte arrived, reply what the slave said. A
// refusal leaves code at ceOk, and the callers decide what it means.
void ReadComReply(std::uint8_t command, std::uint8_t& reply, TComError& code) {
    code = ceOk;
    reply = 0;
    ReceiveByteTwice(reply, code);
    if (code != ceOk || reply != 0)
        WriteComLog("Reply " + GetSlaveCommandName(command) + " " + ComErrorText(code) +
                    RightAligned(reply, 3) + ":" + ComErrorText(reply));
}

std::string SlaveCommandLogLine(std::uint8_t command, TComError code) {
    return std::to_string(SlaveCommandCounter().load()) + ":" + " ComFehler " + ComErrorText(code) +
           " bei " + GetSlaveCommandName(command);
}

namespace {

void CommandLogLine(std::uint8_t command, TComError code) {
    const std::string text = SlaveCommandLogLine(command, code);
    SetSlaveLastCommandText(text);
    if (ShowSlaveCommands()) PostStatusLine(text);
}

}  // namespace

void SendCommand(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                 TComError& code) {
    // Bytes left over from an earlier exchange would otherwise be read as the answer to the
    // synchronisation byte.
    ClearComInput();
    SendCommandFrame(command, p1, p2, p3, code);
    // Counts failed frames as well, and before the log line, so that the line carries this
    // command's own number.
    ++SlaveCommandCounter();
    if (code != ceOk) CommandLogLine(command, code);
}

void SendComReply(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, std::uint8_t p3,
                  TComError& code) {
    SendCommand(command, p1, p2, p3, code);
    // SendCommand has already written the log line for this failure.
    if (code != ceOk) return;
    std::uint8_t reply = 0;
    ReadComReply(command, reply, code);
    if (code == ceOk && reply != 0) code = reply;
    if (code != ceOk) CommandLogLine(command, code);
}

void SendComReplyRetry(int tries, std::uint8_t command, std::uint16_t p1, std::uint16_t p2,
                       std::uint8_t p3, TComError& code) {
    int done = 0;
    do {
        SendComReply(command, p1, p2, p3, code);
        // The frame goes out at least once, even with tries 0. A refusal counts like a line error:
        // with tries 3 and reply 14 each time, three frames are sent and code ends as 14.
        ++done;
    } while (code >= 3 && done < tries);
}

void SendComReplyBusy(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, TComError& code) {
    // Scopes may nest: an inner one finds 1 and puts 1 back, so the flag falls only when the
    // outermost ends.
    TSlaveBusyScope busy;
    SendComReply(command, p1, p2, 1, code);
}

// Works in two stages: the first reply accepts the command, and only then does the payload follow,
// answered by a second reply. Both stages run under one busy scope.
void ExecCommand(std::uint8_t command, std::uint16_t p1, std::uint16_t p2, TComError& code,
                 const TReal6& value) {
    TSlaveBusyScope busy;
    SendComReply(command, p1, p2, 1, code);
    if (code != ceOk) return;
    bool payload = false;
    TComError sent = ceOk;  // the reply that follows decides
    if (command == SlaveCommandCode(TSlaveCommand::SetVariable)) {
        SendReal(value, sent);
        payload = true;
    } else if (command == SlaveCommandCode(TSlaveCommand::Password)) {
        const std::string password = ComText(CurrentComParam().modem.password);
        // Must be open before SendString, as the password may not reach the log.
        TComSecretScope secret(password);
        SendString(password, sent);
        payload = true;
    }
    // Without a payload the slave sends no second reply, so reading one would only wait for
    // nothing.
    if (!payload) return;
    std::uint8_t reply = 0;
    ReadComReply(command, reply, code);
    if (code == ceOk && reply != 0) code = reply;
    if (code != ceOk) CommandLogLine(command, code);
}

std::int32_t BlockCheckProof() {
    // 256 entries filled from 0 give each byte value once, in rising order.
    std::array<std::uint8_t, 256> values{};
    std::iota(values.begin(), values.end(), std::uint8_t(0));
    return BlockCrc32(values.data(), values.size());
}

void NegotiateBlockCheck(TComError& code) {
    constexpr int kTries = 4;
    TSlaveBusyScope busy;
    const std::uint8_t command = std::uint8_t(SlaveCommandCode(TSlaveCommand::BlockCheck));
    // Set first, so that every way out except a matching proof leaves the checksum in force.
    LineBlockCheck() = TBlockCheck::Checksum;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Sends and reads the reply separately instead of using SendComReply, because a refusal
        // and a silent slave must be told apart from a line error here.
        SendCommand(command, 1, 0, 1, code);
        std::uint8_t reply = 0;
        if (code == ceOk) {
            ReadComReply(command, reply, code);
            if (code == ceTimeout) {
                // it echoed the frame and says nothing: it passes over the code
                WriteComLog(Cp1252("Blockprüfung Prüfsumme: keine Antwort"));
                code = ceOk;
                return;
            }
        }
        if (code == ceOk && reply != 0) {
            // the slave refused the code and waits for the next frame
            WriteComLog(Cp1252("Blockprüfung Prüfsumme: ") + ComErrorText(reply));
            // code is still ceOk: a refusal, such as reply 14, is a valid outcome and the caller
            // goes on with the checksum.
            return;
        }
        if (code == ceOk) {
            std::int32_t proof = 0;
            ReceiveLong(proof, code);
            if (code == ceOk && proof == BlockCheckProof()) {
                LineBlockCheck() = TBlockCheck::Crc32;
                WriteComLog(Cp1252("Blockprüfung CRC-32"));
                return;
            }
            // ceOk here means that a number came but did not match, ceTimeout that none came.
            if (code == ceOk || code == ceTimeout) {
                // accepted without the proof: a slave that takes any code
                WriteComLog(Cp1252("Blockprüfung Prüfsumme: ohne Nachweis"));
                code = ceOk;
                return;
            }
        }
        // Only line errors get this far. Codes from 3 up are tried again, four frames in all, and
        // the last code stays with the caller.
        if (code < 3) return;  // as SendComReplyRetry: no repeat for 1 and 2
    }
}

std::string SlaveCommandReportText(std::string_view routine, TComError code) {
    if (code != ceOk) return std::string(routine) + ": " + ComErrorText(code);
    return "Befehl " + std::string(routine) + Cp1252(" übermittelt");
}

void ReportSlaveCommand(bool show, std::string_view routine, TComError code) {
    const std::string text = SlaveCommandReportText(routine, code);
    SetStatusLine(text);
    SetMainStatusText(0, 0, text);
    // The box appears only on success; a failure shows in the status line alone, whatever show
    // says.
    if (show && code == ceOk) InfoMessageBox(text);
}

}  // namespace valdoran
