/*
 * Drives a GSM phone by AT commands: it opens the port, unlocks the SIM, asks for network and
 * signal, and sends, reads and deletes short messages. PhoneCommand sends one command and gathers
 * the reply lines in PhoneState(), and the field and number readers take them from there, so each
 * command overwrites the reply of the one before. PhoneInit must succeed before the functions that
 * test the ready flag will send anything. The last functions work on text alone and cut a message
 * into words or bits.
 */
#include "comm/phone/gsm_phone.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"

namespace valdoran {

namespace {

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// One pair of quotes is removed, and only when both are there; a lone quote mark stays as it is.
std::string Unquote(std::string s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

bool ToInt(const std::string& s, int& v) {
    const auto* e = s.data() + s.size();
    const auto r = std::from_chars(s.data(), e, v);
    return !s.empty() && r.ec == std::errc() && r.ptr == e;
}

int Level() { return PhoneState().logLevel; }

std::string YesNo(bool b) { return b ? "ja" : "nein"; }

// The index is padded to two places, so 5 is sent as "+CMGR= 5" and 12 as "+CMGR=12".
std::string Index2(int index) {
    std::string s = std::to_string(index);
    return s.size() < 2 ? " " + s : s;
}

void SendCommandLine(const std::string& command, TComError& code) {
    std::string line = "AT" + command;
    // The limit of 80 includes the "AT"; anything longer is cut without an error.
    if (line.size() > 80) line.resize(80);
    SendLineCR(line, code);
}

// The reply line at the reply line index (1-based).
std::string ReplyLine() {
    const TPhoneState& s = PhoneState();
    int index = s.replyLineIndex;
    // An index past the stored lines falls back to the first: with index 2 and a single reply
    // line, that line is returned. Without any reply the text is empty.
    if (index > s.replyCount || index > kPhoneReplyLines) index = 1;
    return index <= s.replyCount ? s.replies[std::size_t(index - 1)] : std::string();
}

}  // namespace

TPhoneState& PhoneState() {
    static TPhoneState s;
    return s;
}

void ClearSmsRec(TSmsRec& sms) { std::memset(&sms, 0, sizeof sms); }
std::string SmsNumber(const TSmsRec& sms) { return ComText(sms.number); }
std::string SmsText(const TSmsRec& sms) { return ComText(sms.text); }
void SetSmsNumber(TSmsRec& sms, const std::string& number) { SetComText(&sms.number[0], 40, number); }
void SetSmsText(TSmsRec& sms, const std::string& text) { SetComText(&sms.text[0], 255, text); }

// A line ends with CR LF. A CR followed by something else gives code 4 with the text kept, which
// the callers tolerate, while a line of 255 characters without an end is given up as a timeout. On
// any error line holds what had arrived.
void ReadPhoneLine(std::string& line, TComError& code) {
    line.clear();
    std::string visible;
    for (;;) {
        std::uint8_t b = 0;
        ReceiveByteRaw(b, code);
        if (code != ceOk) return;
        if (b == 13) {
            std::uint8_t lf = 0;
            ReceiveByteRaw(lf, code);
            if (code != ceOk) return;
            if (lf != 10) code = 4;
            return;
        }
        line += char(b);
        if (line.size() > 254) {
            code = ceTimeout;
            return;
        }
    }
}

// The ranges matter to the callers: below 10 ends a command well, 10 to 19 ends it as refused, and
// 20 is an ordinary line. "+CMS ERROR: 500" gives 10, "OK then" gives 20.
int ClassifyPhoneLine(const std::string& line) {
    // only a whole line is a result code: a message text may hold any word
    const std::string l = Trim(line);
    if (l == "OK") return 0;
    if (l == "ERROR" || l.rfind("+CMS ERROR:", 0) == 0 || l.rfind("+CME ERROR:", 0) == 0) return 10;
    if (l == "NO CARRIER") return 11;
    if (l == "CONNECT" || l.rfind("CONNECT ", 0) == 0) return 1;
    if (l == "RING") return 2;
    return 20;
}

namespace {

// A message header of a listing or a read: the line after it is the
// message's text, whatever it holds.
bool IsMessageHeader(const std::string& line) { return line.rfind("+CMGL:", 0) == 0 || line.rfind("+CMGR:", 0) == 0; }

// The phone sends a reply in one run: after a message's text a line that
// reads like a result but is followed at once by more lines was a line of
// that text.
constexpr int kReplyGapMs = 100;

}  // namespace

// Result is 0 for success, 1 for a refusal and 2 when no final result came. lineCount counts all
// lines taken, also those beyond kPhoneReplyLines that are not stored, and the final result line
// is among them.
void PhoneCommand(const std::string& command, int& result, int& lineCount) {
    TPhoneState& s = PhoneState();
    for (auto& r : s.replies) r.clear();
    s.replyCount = 0;
    lineCount = 0;
    ClearComInput();
    TComError code = ceOk;
    SendCommandLine(command, code);
    result = 2;
    bool textNext = false, inMessages = false;
    while (code == ceOk || code == 4) {
        code = ceOk;
        std::string line;
        ReadPhoneLine(line, code);
        if (Level() >= 2 && (code == ceOk || !line.empty()))
            ComLogNow(1, "<-\"" + line + (code == ceOk ? "<cr><lf>" : "") + "\"");
        // The line after a message header is text by position: it is kept even when empty and
        // never tested as a result. A message reading "OK" would otherwise end the command early.
        const bool isText = textNext;
        if (!line.empty() || isText) {
            if (lineCount < kPhoneReplyLines) s.replies[std::size_t(lineCount)] = line;
            ++lineCount;
            textNext = IsMessageHeader(line) && !isText;
            inMessages = inMessages || textNext;
            if (!isText) {
                int cls = ClassifyPhoneLine(line);
                // Later lines of a text can only be told apart by timing. After header, "Hi",
                // "OK", "bye", "OK" the first "OK" has more input right behind it and counts as
                // text; the last is followed by silence and ends the command. Replies without a
                // header skip this wait.
                if (cls < 20 && inMessages && WaitComInput(kReplyGapMs)) cls = 20;
                if (cls < 10) result = 0;
                else if (cls < 20) result = 1;
            }
        }
        if (result < 2 || code == ceTimeout) break;
        if (code != ceOk && code != 4) break;
    }
    s.replyCount = std::min(lineCount, kPhoneReplyLines);
    ModemPause(100);
}

// parseFlag is true when the line has no colon, and the whole line is then split. Quotes stay on
// the fields, and a comma inside them does not split. Empty fields are dropped, so later ones move
// up: "+X: 1,,3" gives "1" and "3". At most ten fields of 40 characters are kept.
std::vector<std::string> SplitReplyFields(const std::string& line, bool& parseFlag) {
    const auto colon = line.find(':');
    parseFlag = colon == std::string::npos;
    const std::string rest = parseFlag ? line : line.substr(colon + 1);
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    auto flush = [&] {
        std::string f = Trim(field.substr(0, 40));
        if (!f.empty() && fields.size() < 10) fields.push_back(f);
        field.clear();
    };
    for (char c : rest) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            flush();
        else
            field += c;
    }
    flush();
    return fields;
}

void PhoneCommandFields(const std::string& command, int& result, std::vector<std::string>& fields,
                        bool& parseFlag) {
    int lines = 0;
    PhoneCommand(command, result, lines);
    const TPhoneState& s = PhoneState();
    if (Level() >= 2)
        for (int i = 0; i < s.replyCount; ++i) ComLogNow(1, std::to_string(i + 1) + ":" + s.replies[std::size_t(i)]);
    // The line that answers the command: the first one that carries a ":".
    std::string line = ReplyLine();
    // An echo of the command or a bare "OK" may stand before or after the answer, so the colon
    // decides and not the position. A refusal such as "+CMS ERROR: 500" has a colon too, hence the
    // result must be checked before the fields are used.
    for (int i = 0; i < s.replyCount; ++i)
        if (s.replies[std::size_t(i)].find(':') != std::string::npos) {
            line = s.replies[std::size_t(i)];
            break;
        }
    fields = SplitReplyFields(line, parseFlag);
}

void PhoneCommandNumbers(const std::string& command, int maximum, int& result,
                         std::vector<std::uint8_t>& valid, std::vector<int>& numbers, bool& parseFlag) {
    std::vector<std::string> fields;
    PhoneCommandFields(command, result, fields, parseFlag);
    const int n = std::min<int>(maximum, int(fields.size()));
    // In valid, 0 marks a usable number and 1 a missing or unusable one. Both lists always have
    // maximum entries: "+CSQ: 15,300" with maximum 2 gives the numbers 15 and 0, valid 0 and 1.
    valid.assign(std::size_t(maximum), 1);
    numbers.assign(std::size_t(maximum), 0);
    for (int i = 0; i < n; ++i) {
        int v = 0;
        if (ToInt(Unquote(fields[std::size_t(i)]), v) && v >= 0 && v <= 255) {
            numbers[std::size_t(i)] = v;
            valid[std::size_t(i)] = 0;
        }
    }
}

// The current connection's record is closed and filled anew for the phone, so its former line
// settings are gone. timeoutHs is in hundredths of a second: 300 is logged as 3000 ms.
bool OpenPhonePort(int logLevel, int port, std::uint32_t baud, int timeoutHs) {
    TComParamRec& rec = CurrentComParam();
    CloseComPort(rec);
    SetComLineParams(std::uint8_t(port), baud, 8, 0, 0, 1000, 10, std::uint16_t(timeoutHs), rec);
    rec.com_dtr_on = rec.com_rts_on = 1;
    rec.comsend1byte = 1;
    if (logLevel >= 1)
        ComLogTime(1, "COMInit Port:" + std::to_string(port) + " Baud:" + std::to_string(baud) +
                          " Timeout:" + std::to_string(timeoutHs * 10) + " ms");
    TComDcb dcb;
    const bool open = OpenComPort(rec, dcb);
    if (logLevel >= 1) ComLogTime(1, "ComInit ID:" + std::to_string(rec.Portid) + " " + YesNo(open));
    return open;
}

namespace {

// PhoneInit leaves the PIN here for PhoneInitSequence, which takes no parameters.
std::string initPin;

void StepLog(const std::string& label, int lines, int result) {
    if (Level() >= 1)
        ComLogTime(1, label + std::to_string(lines) + (result == 0 ? " OK" : " Fehler " + std::to_string(result)));
}

}  // namespace

// The steps depend on each other and run in order: PIN, text format, message service, service
// centre, message parameters. Results add up in error, and once it is not 0 the remaining steps
// are skipped. The outcome of "E0" is logged but does not count, as replies are found with an echo
// too.
bool PhoneInitSequence() {
    TPhoneState& s = PhoneState();
    int result = 0, lines = 0, error = 0;
    s.lastError.clear();
    PhoneCommand("E0", result, lines);
    StepLog("setcharecho ", lines, result);
    ModemPause(10);
    s.replyLineIndex = 1;

    std::vector<std::string> fields;
    bool parse = false;
    PhoneCommandFields("+CPIN?", result, fields, parse);
    // pinState is 0 for no PIN needed, 1 for PIN, 2 for PUK and 255 for unknown. "+CPIN: READY"
    // gives 0, "+CPIN: SIM PIN" 1 and "+CPIN: SIM PUK" 2.
    if (result != 0) {
        s.pinState = 255;
    } else if (!fields.empty() && Unquote(fields[0]) == "READY") {
        s.pinState = 0;
    } else if (parse) {
        s.pinState = 255;
    } else {
        s.pinState = 1;
        for (const auto& f : fields)
            if (f.find("PUK") != std::string::npos) s.pinState = 2;
    }
    if (Level() >= 1)
        ComLogTime(1, "getpininfo: " + std::to_string(s.replyCount) + " Pin ben\xF6tigt:" +
                          YesNo(s.pinState != 0) + " " + std::to_string(result));
    ModemPause(10);
    // A query that fails tells nothing about the SIM: the phone is not ready.
    if (result != 0 || s.pinState == 255) {
        s.lastError = "Pin-Abfrage fehlgeschlagen";
        ComLogTime(1, "Handyinitialisierung: " + s.lastError);
        return false;
    }
    if (s.pinState == 2) {
        s.lastError = "SIM gesperrt: PUK erforderlich";
        ComLogTime(1, "Handyinitialisierung: " + s.lastError);
        return false;
    }
    const bool pinNeeded = s.pinState != 0;
    if (pinNeeded) {
        if (initPin.empty()) {
            s.lastError = "kein Pincode eingetragen";
            ComLogTime(1, "Handyinitialisierung: " + s.lastError);
            return false;
        }
        // A SIM locks itself after a few wrong PINs, so one that failed is not sent again, even
        // when the initialisation is repeated.
        if (initPin == s.rejectedPin) {
            s.lastError = "Pincode wurde bereits abgelehnt";
            ComLogTime(1, "Handyinitialisierung: " + s.lastError);
            return false;
        }
        TComParamRec& rec = CurrentComParam();
        const std::uint16_t timeout = rec.timeoutHs;
        // Checking the PIN can take the phone long, so it gets 60 seconds. The former timeout must
        // be put back afterwards, or each later command to a silent phone would wait that long.
        rec.timeoutHs = 6000;
        {
            TComSecretScope secret(initPin);
            PhoneCommand("+CPIN=" + initPin, result, lines);
        }
        rec.timeoutHs = timeout;
        StepLog("enterpin:", lines, result);
        // No answer (2) counts as a rejection as well, which errs on the side of not using up
        // another try.
        if (result != 0) {
            s.rejectedPin = initPin;
            s.lastError = "Pincode falsch";
        }
        error += result;
        ModemPause(500);
    }
    if (error == 0) {
        PhoneCommand("+CMGF= 1", result, lines);
        StepLog("setmessageformat ", lines, result);
        // GetNextListedSms picks the form of its listing command by this value.
        if (result == 0) s.messageFormat = 1;
        error += result;
        ModemPause(10);
    }
    if (error == 0) {
        PhoneCommand("+CSMS=0", result, lines);
        StepLog("setmessageservice ", lines, result);
        error += result;
        ModemPause(5000);
    }
    // The service centre is set only in a run that has just entered the PIN, and up to four times,
    // because the SIM may not be ready straight after unlocking.
    if (error == 0 && pinNeeded && !s.serviceCentre.empty()) {
        ModemPause(5000);
        ComLogTime(Level(), "centeradress:  " + s.serviceCentre);
        for (int i = 0; i < 4; ++i) {
            PhoneCommand("+CSCA=\"" + s.serviceCentre + "\"", result, lines);
            if (result == 0) break;
        }
        StepLog("centeradress ", lines, result);
        error += result;
    }
    if (error == 0) {
        // Only whether the phone answers counts here; the parameters themselves are not used.
        PhoneCommand("+CSMP?", result, lines);
        StepLog("getmessageparam ", lines, result);
        error += result;
    }
    ComLogTime(Level(), "Handyinitialisierung:" + YesNo(error == 0));
    return error == 0;
}

bool PhoneInit(const std::string& pin, int logLevel, int port, std::uint32_t baud, int timeoutHs) {
    TPhoneState& s = PhoneState();
    s.logLevel = logLevel;
    s.ready = false;
    s.replyLineIndex = 2;
    s.messageFormat = 0;
    // A call with an empty PIN forgets the rejected one, after which the same PIN may be tried
    // again.
    if (pin != s.rejectedPin && !s.rejectedPin.empty() && pin.empty()) s.rejectedPin.clear();
    initPin = pin;
    if (!OpenPhonePort(logLevel, port, baud, timeoutHs)) {
        s.lastError = "Port " + ComPortName(port) + " nicht offen";
        return false;
    }
    // ready was cleared at the start, so a failed port or sequence leaves the phone marked as not
    // ready.
    s.ready = PhoneInitSequence();
    return s.ready;
}

void getregstat(int& status, int& result) {
    std::vector<std::uint8_t> valid;
    std::vector<int> numbers;
    bool parse = false;
    PhoneCommandNumbers("+CREG?", 2, result, valid, numbers, parse);
    // The first number of "+CREG: 0,1" is the reporting mode, the second the registration, so the
    // status here is 1. A number that could not be read gives 0.
    status = numbers.size() > 1 ? numbers[1] : 0;
}

void getsigqual(int& quality, int& errorRate, int& result) {
    std::vector<std::uint8_t> valid;
    std::vector<int> numbers;
    bool parse = false;
    PhoneCommandNumbers("+CSQ", 2, result, valid, numbers, parse);
    quality = numbers.empty() ? 0 : numbers[0];
    errorRate = numbers.size() > 1 ? numbers[1] : 0;
}

// Without a ready phone no command goes out, and the caller gets status 0 with result 1.
void holregisterstatus(int& status, int& result) {
    status = 0;
    result = 1;
    if (!PhoneState().ready) {
        ComLogTime(Level(), "holregisterstatus: Handy not ok");
        return;
    }
    getregstat(status, result);
    ComLogTime(Level(), "getregstat: " + std::to_string(status) + " " + std::to_string(result));
}

void holsignalqual(int& quality, int& errorRate, int& result) {
    quality = 0;
    errorRate = 1;
    result = 1;
    if (!PhoneState().ready) {
        ComLogTime(Level(), "holsignalqual: Handy not ok");
        return;
    }
    getsigqual(quality, errorRate, result);
    ComLogTime(Level(), "getsigqual: " + std::to_string(quality) + " " + std::to_string(result));
}

// Result is 0 when the phone accepted the message, 19 when it was refused here before anything was
// sent, and 10 for every failure after that. reference stays 0 unless the phone names one.
void SendSms(const std::string& number, const std::string& text, int& result, int& reference) {
    reference = 0;
    result = 10;
    // 1A ends the text entry and 1B aborts it, so inside the text either would send a cut message
    // or none.
    if (text.size() > kSmsMaxText || text.find('\x1A') != std::string::npos ||
        text.find('\x1B') != std::string::npos || number.empty()) {
        ComLogTime(1, "SMS nicht gesendet: Text zu lang oder mit Steuerzeichen");
        result = 19;
        return;
    }
    TComParamRec& rec = CurrentComParam();
    const std::uint16_t timeout = rec.timeoutHs;
    // Handing a message to the network can take long, so the wait is raised to 60 seconds; both
    // ways out below put the old value back.
    rec.timeoutHs = 6000;
    TPhoneState& s = PhoneState();
    for (auto& r : s.replies) r.clear();
    s.replyCount = 0;
    ClearComInput();
    TComError code = ceOk;
    // The number goes out in international form: "49123" is sent as "+49123", and a leading plus
    // is not doubled.
    SendCommandLine("+CMGS=\"" + std::string(number[0] == '+' ? "" : "+") + number + "\"", code);
    std::string first;
    ReadPhoneLine(first, code);  // the empty line before the prompt
    if (code == 4) code = ceOk;
    std::string before;
    bool prompt = false;
    // The prompt '>' comes without a line end, so ReadPhoneLine would wait for it in vain; the
    // bytes are read singly. The check for ERROR waits for the LF, so the refusal is in the log
    // whole.
    while (code == ceOk) {
        std::uint8_t b = 0;
        ReceiveByteRaw(b, code);
        if (code != ceOk) break;
        if (b == '>') {
            prompt = true;
            break;
        }
        before += char(b);
        // a refusal instead of the prompt ends the wait at once
        if (b == 10 && before.find("ERROR") != std::string::npos) break;
        if (before.size() > 255) break;
    }
    if (Level() >= 2) ComLogNow(1, "vor Prompt:\"" + first + before + "\"");
    if (!prompt) {
        // No prompt, no text: an Escape ends what the phone may have begun.
        TComError c = ceOk;
        SendByteRaw(27, c);
        rec.timeoutHs = timeout;
        ComLogTime(1, "Gesendet an:" + number + "; Fehler kein Prompt");
        return;
    }
    for (char c : text) SendByteRaw(std::uint8_t(c), code);
    // Byte 26 closes the text and makes the phone send it.
    SendByteRaw(26, code);
    if (Level() >= 2) ComLogNow(1, "->\"" + text + "\"");
    int lines = 0;
    result = 2;
    while (code == ceOk || code == 4) {
        code = ceOk;
        std::string line;
        ReadPhoneLine(line, code);
        if (!line.empty()) {
            if (lines < kPhoneReplyLines) s.replies[std::size_t(lines)] = line;
            ++lines;
            const int cls = ClassifyPhoneLine(line);
            if (cls < 10) result = 0;
            else if (cls < 20) result = 1;
        }
        if (result < 2 || code == ceTimeout) break;
    }
    s.replyCount = std::min(lines, kPhoneReplyLines);
    rec.timeoutHs = timeout;
    // A refusal (1) and a missing answer (2) look the same to the caller.
    if (result != 0) result = 10;
    for (int i = 0; i < s.replyCount; ++i)
        if (s.replies[std::size_t(i)].rfind("+CMGS", 0) == 0) {
            bool parse = false;
            auto f = SplitReplyFields(s.replies[std::size_t(i)], parse);
            int v = 0;
            // Only the low byte is kept, as the record's field is one byte wide: "+CMGS: 300"
            // gives 44.
            if (!f.empty() && ToInt(f[0], v)) reference = v & 0xFF;
        }
    if (Level() >= 1) {
        for (int i = 0; i < s.replyCount; ++i) ComLogNow(1, s.replies[std::size_t(i)]);
        ComLogTime(1, "Gesendet an:" + number + "; Fehler " + std::to_string(result));
    }
}

// The time is stamped on failure too, so it tells when sending was tried; sendResult, 0 or 2,
// tells how it ended.
void SendSmsRec(TSmsRec& sms, int& result) {
    int reference = 0;
    SendSms(SmsNumber(sms), SmsText(sms), result, reference);
    sms.reference = std::uint8_t(reference);
    sms.sentSecs = GetTimeOfDaySecs();
    sms.sentDate = GetTodayPacked();
    sms.sendResult = result == 0 ? 0 : 2;
}

void sendsmsmessage(const std::string& number, const std::string& text, int& result) {
    result = 1;
    if (!PhoneState().ready) {
        ComLogTime(Level(), "sendsmsmessage: Handy not ok");
        return;
    }
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, number.substr(0, 40));
    SetSmsText(sms, text);
    if (Level() >= 1) ComLogTime(1, "sendsmsmessage0 " + number + ":" + text);
    SendSmsRec(sms, result);
}

// The record is emptied first, so after a failure it holds no part of an earlier message. Result 2
// also covers a place whose status is not one of a received message, as with an empty one where
// only "OK" comes back.
void ReadSms(int index, TSmsRec& sms, int& result) {
    ClearSmsRec(sms);
    std::vector<std::string> fields;
    bool parse = false;
    PhoneCommandFields("+CMGR=" + Index2(index), result, fields, parse);
    if (result != 0) return;
    const std::string status = fields.empty() ? "" : Unquote(fields[0]);
    if (status == "REC UNREAD") sms.status = 0;
    else if (status == "REC READ") sms.status = 1;
    else {
        sms.status = 255;
        result = 2;
        return;
    }
    if (fields.size() > 1) SetSmsNumber(sms, Unquote(fields[1]).substr(0, 20));
    // The stamp is third because SplitReplyFields drops the empty name field before it and keeps
    // the comma between date and time inside the quotes.
    if (fields.size() > 2) {
        const std::string stamp = Unquote(fields[2]);  // yy/mm/dd,hh:mm:ss+zz
        if (stamp.size() >= 17) {
            int yy = 0, mo = 0, dd = 0, h = 0, mi = 0, se = 0, zone = 0;
            ToInt(stamp.substr(0, 2), yy), ToInt(stamp.substr(3, 2), mo), ToInt(stamp.substr(6, 2), dd);
            ToInt(stamp.substr(9, 2), h), ToInt(stamp.substr(12, 2), mi), ToInt(stamp.substr(15, 2), se);
            if (stamp.size() >= 20) ToInt(stamp.substr(18, 2), zone);
            sms.stampDate = yy * 10000 + mo * 100 + dd;
            // 10:20:30 gives 36000 + 1200 + 30 = 37230. A part that is not a number counts as 0.
            sms.stampSecs = h * 3600 + mi * 60 + se;
            sms.zone = std::uint8_t(zone);
        }
    }
    // The text: the reply lines after the header line up to the final result.
    const TPhoneState& s = PhoneState();
    int end = s.replyCount;
    // The final "OK" is left out of the text. For header, "A", "B", "OK" end is 3, and the text
    // becomes "A" and "B" joined by a line feed.
    if (end > 0 && ClassifyPhoneLine(s.replies[std::size_t(end - 1)]) < 20) --end;
    for (int i = 0; i + 1 < s.replyCount; ++i)
        if (s.replies[std::size_t(i)].rfind("+CMGR", 0) == 0) {
            std::string text = s.replies[std::size_t(i + 1)];
            for (int k = i + 2; k < end; ++k) text += "\n" + s.replies[std::size_t(k)];
            SetSmsText(sms, text);
            break;
        }
    sms.readSecs = GetTimeOfDaySecs();
    sms.readDate = GetTodayPacked();
}

void DeleteSms(int index, int& result) {
    int lines = 0;
    PhoneCommand("+CMGD=" + Index2(index), result, lines);
}

// The message is deleted only once it has been read. A delete that fails is not reported, so the
// caller still gets the message it has in hand.
void ReadDeleteSms(int index, TSmsRec& sms, int& result) {
    ReadSms(index, sms, result);
    if (result == 0) {
        int deleted = 0;
        DeleteSms(index, deleted);
    }
}

void PollSmsStorage(TSmsRec& sms, int& result) {
    TPhoneState& s = PhoneState();
    int index = 1;
    // Every second call looks at place 1, the calls between go round places 2 to 8: 1, 2, 1, 3 and
    // so on to 1, 8, then 2 again. One call handles one place, so it stays short.
    if (s.pollIndex % 2 == 1) {
        index = s.pollNext;
        s.pollNext = s.pollNext >= 8 ? 2 : s.pollNext + 1;
    }
    ++s.pollIndex;
    ReadDeleteSms(index, sms, result);
}

void getsmsmessage(TSmsRec& sms, int& result) {
    result = 1;
    if (!PhoneState().ready) {
        ComLogTime(Level(), "getsmsmessage: Handy not ok");
        return;
    }
    PollSmsStorage(sms, result);
}

// The phone is asked for a listing only when the waiting indexes are used up; each call then
// fetches one of them, the last listed first. Result 0 with got 0 means there was nothing to
// deliver.
void GetNextListedSms(TSmsRec& sms, int& got, int& result) {
    got = 0;
    result = 1;
    TPhoneState& s = PhoneState();
    ClearSmsRec(sms);
    if (!s.ready) {
        ComLogTime(Level(), "getsmsmessage: Handy not ok");
        return;
    }
    if (s.waiting.empty()) {
        int lines = 0;
        PhoneCommand(s.messageFormat == 1 ? "+CMGL=\"REC UNREAD\"" : "+CMGL=0", result, lines);
        if (result != 0) return;
        for (int i = 0; i < s.replyCount; ++i) {
            const std::string& line = s.replies[std::size_t(i)];
            if (line.rfind("+CMGL:", 0) != 0) continue;
            ++i;  // its text: never taken for a header
            bool parse = false;
            auto f = SplitReplyFields(line, parse);
            int index = 255;
            // 255 stands for an index that could not be read; such an entry is later dropped
            // without a command to the phone.
            if (f.empty() || !ToInt(Trim(f[0]).substr(0, 20), index)) index = 255;
            if (s.waiting.size() < 10) s.waiting.push_back(index);
        }
    }
    result = 0;
    if (s.waiting.empty()) return;
    const int index = s.waiting.back();
    // The index leaves the list before the read, so a message that cannot be read does not block
    // the others.
    s.waiting.pop_back();
    if (index == 255) return;
    ReadDeleteSms(index, sms, result);
    if (result != 0) {
        ComLogTime(Level(), "error readdeletemessage");
        return;
    }
    // The count includes the message just delivered: with three waiting, the calls give 3, 2 and
    // 1.
    got = int(s.waiting.size()) + 1;
    ComLogTime(Level(), "von:" + SmsNumber(sms) + " Text:" + SmsText(sms));
}

// Each character gives 7 bits, highest first, of its code less 32: "A" is 33 and becomes 0100001.
// The array takes 142 characters and 6 bits of the next, then the rest is dropped; position ends
// as the number of bits written.
void SmsTextToBits(const std::string& text, int& position, std::array<std::uint8_t, 1000>& bits) {
    bits.fill(0);
    position = 0;
    for (unsigned char c : text) {
        const int v = int(c) - 32;
        for (int b = 6; b >= 0; --b) {
            if (position >= 1000) return;
            bits[std::size_t(position++)] = std::uint8_t((v >> b) & 1);
        }
    }
}

// position is 1-based here, so the first value starts at 1 and the next at 33. Bits outside the
// array read as 0, and a value TReal6 cannot take becomes its default.
void BitsToReal(const std::array<std::uint8_t, 1000>& bits, int& position, TReal6& value) {
    std::uint8_t bytes[4] = {};
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 8; ++b) {
            const int at = position - 1 + k * 8 + b;
            const int bit = at >= 0 && at < 1000 ? bits[std::size_t(at)] : 0;
            bytes[k] = std::uint8_t((bytes[k] << 1) | bit);
        }
    float f = 0;
    // The four bytes are taken in memory order, so on a little-endian machine the first is the
    // lowest: 00 00 80 3F gives 1.0.
    std::memcpy(&f, bytes, 4);
    value = TReal6::TryFrom(Extended(f)).value_or(TReal6());
    position += 32;
}

// '=' is a word of its own, while blanks, tabs and semicolons only separate. A single character
// left at the end is returned as it is, even a separator. An empty word means the text is used up.
std::string NextSmsWord(const std::string& text, std::size_t& position) {
    auto sep = [](char c) { return c == ' ' || c == '\t' || c == ';' || c == '='; };
    if (position + 1 == text.size()) return std::string(1, text[position++]);
    while (position < text.size() && sep(text[position]) && text[position] != '=') ++position;
    if (position >= text.size()) return {};
    if (text[position] == '=') {
        ++position;
        return "=";
    }
    const std::size_t start = position;
    while (position < text.size() && !sep(text[position])) ++position;
    return text.substr(start, position - start);
}

// "T1 = 20" gives "T1", "=" and "20". Trimming first keeps a trailing blank from becoming a word,
// and the stop at an empty word covers text that ends in several semicolons.
void SplitSmsWords(const std::string& text, int& count, std::vector<std::string>& words) {
    const std::string t = Trim(text);
    words.clear();
    std::size_t pos = 0;
    while (pos < t.size()) {
        std::string w = NextSmsWord(t, pos);
        if (w.empty()) break;
        words.push_back(w.substr(0, 40));
    }
    count = int(words.size());
}

}  // namespace valdoran
