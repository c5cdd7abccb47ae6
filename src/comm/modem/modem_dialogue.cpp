/*
 * Talks to a data modem in AT commands, one line out and one reply line back, over the port of the
 * current connection. ModemCommand is the base that initialising, hanging up and setting the
 * answer mode build on, so they share its rule for success. Dialling is split: ModemDial only
 * sends the line, and ModemPollConnect is then called until it reports finished. Log level,
 * numeric mode and the last failed command live in the single ModemDialogue() object, which
 * ModemInit resets before it sends anything.
 */
#include "comm/modem/modem_dialogue.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/secret_mask.h"
#include "foundation/time/date_text.h"

namespace valdoran {

namespace {

// The whole string must be the number: "12" gives 12, while "", " 12" and "12a" give false. After
// "12a" value already holds 12, so it means nothing when the result is false.
bool ToNumber(const std::string& s, int& value) {
    const auto* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, value);
    return r.ec == std::errc() && r.ptr == end && !s.empty();
}

// isspace is undefined for negative values, and cp1252 letters such as \xE4 are negative where
// char is signed, hence the casts.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

void Log(int minLevel, const std::string& text) {
    if (ModemDialogue().logLevel >= minLevel) ComLogIf(1, text);
}

// A reply line: raw bytes up to a CR after at least one character, or 70.
std::string ReadModemLine(TComError& code) {
    std::string line;
    // At level 2 the line ends are spelled out as <CR> and <LF> for the log, which is why
    // ModemCommand and ModemPollConnect cut the reply at its first '<'.
    const bool marks = ModemDialogue().logLevel >= 2;
    while (code == ceOk && line.size() < 70) {
        std::uint8_t b = 0;
        ReceiveByteRaw(b, code);
        if (code != ceOk) break;
        // Of "\r\nOK\r\n" the leading pair is skipped here, "OK" is read and the CR ends it; the
        // last LF stays in the input for the next read to skip. Without this the leading CR would
        // end the line empty.
        if ((b == 10 || b == 13) && line.empty()) continue;
        if (b == 13) {
            if (marks) line += "<CR>";
            break;
        }
        if (b == 10) {
            if (marks) line += "<LF>";
            continue;
        }
        // Control characters stay visible, a bell as "#7". The limit of 70 counts this longer
        // form, not the bytes received.
        if (b < 32)
            line += "#" + std::to_string(b);
        else
            line += char(b);
    }
    return line;
}

}  // namespace

TModemDialogue& ModemDialogue() {
    static TModemDialogue d;
    return d;
}

TModemTiming& ModemTiming() {
    static TModemTiming t;
    return t;
}

void ModemPause(int nominalMs) {
    // in steps: an exchange whose line is closed from the loop ends at once
    constexpr long kStepMs = 50;
    // With percent at 10 a nominal 4000 ms becomes 400 ms, waited in eight steps. A cancelled line
    // is noticed before each step, so the wait overruns by about one step.
    for (long left = long(nominalMs) * ModemTiming().percent / 100; left > 0 && !ComWorker().LineCancelled();
         left -= kStepMs) {
        const long ms = std::min(left, kStepMs);
        timespec t{0, ms * 1000000L};
        ::clock_nanosleep(CLOCK_MONOTONIC, 0, &t, nullptr);
    }
}

// A code without an entry comes back as its number, so the 255 of an unreadable reply reads
// "Modemresult=255".
std::string ModemResultText(int code) {
    switch (code) {
        case 0: return "Verbindung hergestellt";
        case 1: return "Verbindet";
        case 2: return "Rufton";
        case 3: return "Kein Tr\xE4ger";
        case 4: return "Fehler";
        case 5: return "Verbunden 1200";
        case 6: return "kein W\xE4hlton";
        case 7: return "Besetzt";
        case 8: return "Gegenstelle hebt nicht ab";
        case 9: return "Verbunden 600";
        case 10: return "Verbunden 2400";
        case 11: return "Verbunden 4800";
        case 12: return "Verbunden 9600";
        case 13: return "Verbunden 7200";
        case 14: return "Verbunden 12000";
        case 15: return "Verbunden 14400";
        case 16: return "Verbunden 19200";
        case 17: return "Verbunden 38400";
        case 18: return "Verbunden 57600";
        case 19: return "Verbunden 115200";
        case 40: return "Tr\xE4ger 300";
        case 44: case 45: case 46: return "Tr\xE4ger 1200";
        case 47: return "Tr\xE4ger 2400";
        case 48: return "Tr\xE4ger 4800";
        case 49: return "Tr\xE4ger 7200";
        case 50: return "Tr\xE4ger 9600";
        case 51: return "Tr\xE4ger 12000";
        case 52: return "Tr\xE4ger 14400";
        case 53: return "Tr\xE4ger 16800";
        case 54: return "Tr\xE4ger 19200";
        case 55: return "Tr\xE4ger 38400";
        case 56: return "Tr\xE4ger 57600";
        case 57: return "Tr\xE4ger 115200";
        default: return "Modemresult=" + std::to_string(code);
    }
}

// Codes such as 2 (ringing) and 40 to 57 (carrier) are in neither this list nor
// ModemFailureResult, so ModemPollConnect goes on waiting through them.
bool ModemConnectResult(int code) { return code == 0 || code == 1 || code == 5 || (code >= 9 && code <= 23); }

bool ModemFailureResult(int code) { return code == 3 || code == 4 || (code >= 6 && code <= 8); }

bool ModemCommand(const std::string& label, const std::string& command, std::uint8_t& result,
                  TComError& code) {
    TModemDialogue& d = ModemDialogue();
    d.label = label;
    d.sentAt = GetTimeNowMsStr();
    code = ceOk;
    // A late reply to an earlier command would otherwise be read as the answer to this one, and
    // every later answer would be off by one.
    ClearComInput();
    SendLineCR("AT" + command, code);
    std::string reply = ReadModemLine(code);
    std::string value = reply.substr(0, reply.find('<'));
    int number = 0;
    // "OK" counts only until V0 has switched the modem to numbers; a plain number counts in both
    // modes, so the "0" that answers V0 itself is understood. "ERROR" or 300 gives 255.
    if (code != ceOk)
        result = 255;
    else if (!d.numeric && value == "OK")
        result = 0;
    else
        result = ToNumber(value, number) && number >= 0 && number <= 255 ? std::uint8_t(number) : 255;
    const bool ok = code == ceOk && result == 0;
    if (d.logLevel >= 1) {
        std::string line = d.sentAt + ">" + command + " " + label;
        if (ok)
            line += "(" + GetTimeNowMsStr() + "<" + reply + "): ok";
        else if (code != ceOk)
            line += "<" + reply + " Comerror:" + ComErrorText(code);
        else
            line += "<" + reply + " Modemcode:" + std::to_string(result) + " " + ModemResultText(result);
        ComLogIf(1, line);
    }
    // shown and logged: an init string may carry the PIN
    if (!ok) d.failedCommand = MaskSecrets(command);
    if (ok && command == "V0") d.numeric = true;
    ModemPause(100);
    return ok;
}

// The pause lies between the tries, not after the last one. Result and code are those of the last
// try; with tries below 1 nothing is sent and both stay as they were.
bool ModemCommandRetry(int tries, const std::string& label, const std::string& command,
                       std::uint8_t& result, TComError& code) {
    for (int i = 0; i < tries; ++i) {
        if (i > 0) ModemPause(200);
        if (ModemCommand(label, command, result, code)) return true;
    }
    return false;
}

std::string ModemInit(TModemParamRec& m, int logLevel, std::uint8_t& result, TComError& code) {
    TModemDialogue& d = ModemDialogue();
    d.logLevel = logLevel;
    ComLogSettings().repaintRequest = logLevel >= 2;
    d.numeric = false;
    d.failedCommand.clear();
    if (logLevel >= 1) WriteComLogStamped("Modemtest:" + std::to_string(logLevel));
    // The record counts as tested even when the sequence fails, but as initialised only at the
    // very end. Until then no handshake is in effect.
    m.modemTested = 1;
    m.handshakeInEffect = 0;
    m.modemInitialised = 0;
    // A modem that does not answer may still be in a connection and take commands for data. With
    // useHangup set it is brought back to command mode and put on hook, then asked again.
    if (!ModemCommandRetry(3, "Echo off", "E0", result, code) && m.useHangup) {
        ModemPause(4000);
        ModemEscape();
        ModemPause(4000);
        ModemCommand("ON HOOK", "H0", result, code);
        ModemCommandRetry(3, "Echo off", "E0", result, code);
    }
    ModemCommand("Antwortmodus", "Q0", result, code);
    ModemCommandRetry(2, "Num-Antwort", "V0", result, code);
    // The outcome of the opening commands is dropped: a modem that stays with word replies still
    // works, as numeric is then false. The steps below need a clean start, since they stop at the
    // first error.
    result = 0;
    code = ceOk;
    d.failedCommand.clear();

    // The limits are written back into the record, so a stored value of 9 for the volume is 3 from
    // here on.
    m.lautsprechermodus = std::min<std::uint8_t>(m.lautsprechermodus, 2);
    m.lautstaerke = std::min<std::uint8_t>(m.lautstaerke, 3);
    m.dialWaitMode = std::min<std::uint8_t>(m.dialWaitMode, 4);
    const int handshake = m.xcomprotokollart;
    struct Step {
        int number;
        std::string command, label;
        bool send;
    };
    const int setup = std::clamp<int>(m.verbindaufbauzeitsec, 5, 250);
    // The list is in sending order, while number is the 1-based place in useCommand and
    // ignoreResult; 7 therefore stands first. Handshake 2 selects &R0 and &K3, above 2 &R1 and
    // &K4, below 2 &R1 and &K0.
    const Step steps[] = {
        {7, "&D0", "ignore DTR-Signal", true},
        {1, "F1", "Vollduplex", m.useCommand[0] != 0},
        {2, "M" + std::to_string(m.lautsprechermodus), "Lautsprecher", true},
        {3, "L" + std::to_string(m.lautstaerke), "Lautst\xE4rke", true},
        {4, "X" + std::to_string(m.dialWaitMode), "W\xE4hlen-Warteart", true},
        {5, "&C1", "DCD-Signal=Verbindung", true},
        {6, "&S1", "DSR-Signal=online", m.useCommand[5] != 0},
        {8, handshake == 2 ? "&R0" : "&R1", handshake == 2 ? "CTS-Signal" : "CTS-Signal high", true},
        {9, handshake == 2 ? "&K3" : handshake > 2 ? "&K4" : "&K0",
         handshake == 2 ? "RTS-CTS-Protokoll" : handshake > 2 ? "XON-OFF-Protokoll" : "kein Protokoll", true},
        {10, "S0=" + std::to_string(m.anrufebeantworten ? m.beantwortklingelzahl : 0), "Klingelzahl", true},
        {11, "S7=" + std::to_string(setup), "Verbindungwartezeit(s)=" + std::to_string(setup),
         m.useCommand[10] != 0},
        {12, "Y1", "Automatisch auflegen", m.useCommand[11] != 0},
        {13, "W" + std::to_string(m.connectparamreport), "Connectreport W" + std::to_string(m.connectparamreport),
         m.useCommand[12] != 0},
        {14, "&W0", "Store config", m.useCommand[13] != 0},
    };
    for (const Step& s : steps) {
        if (code != ceOk || result != 0) break;
        if (!s.send) continue;
        ModemCommand(s.label, s.command, result, code);
        if (s.number == 14) ModemPause(2000);
        // Clearing both values lets the loop go on after a refused step. Step 13 is forgiven
        // without a flag in the record.
        if (m.ignoreResult[s.number - 1] != 0 || s.number == 13) {
            result = 0;
            code = ceOk;
        }
    }
    if (code == ceOk && result == 0 && m.useInitStrings) {
        for (int i = 0; i < std::min<int>(m.initStringCount, 20) && code == ceOk && result == 0; ++i) {
            // Text from '{' on is a note: "X3 {tone}" sends ATX3 and appears whole as the label.
            // An entry that is only a note sends nothing.
            const std::string whole = ComText(m.initStrings[i]);
            const std::string command = Trim(whole.substr(0, whole.find('{')));
            if (!command.empty()) ModemCommand(whole, command, result, code);
        }
    }
    if (code != ceOk || result != 0) {
        if (logLevel >= 1) ComLogIf(1, "Modeminiterror:" + d.failedCommand);
        // The empty string means success to the caller, so a failure without a command text
        // returns "?".
        return d.failedCommand.empty() ? std::string("?") : d.failedCommand;
    }
    m.modemInitialised = 1;
    m.handshakeInEffect = m.xcomprotokollart;
    return {};
}

// The modem takes "+++" as an escape only with silence before and after it, so nothing may be sent
// during the two pauses. Errors of the line are not reported.
void ModemEscape() {
    Log(2, "vor exittransparentmode");
    ModemPause(4000);
    TComError code = ceOk;
    for (int i = 0; i < 3; ++i) SendByteRaw('+', code);
    ModemPause(4000);
    Log(2, "nach exittransparentmode");
}

// "E0" serves as a probe: no proper answer means the modem is still online and needs the escape
// first. The probe's line error goes to code, that of the hang-up to code2, and the connection
// flags are cleared whatever H0 gave.
void ModemHangup(TModemParamRec& m, TComError& code, TComError& code2) {
    std::uint8_t result = 0;
    if (!ModemCommand("Echo off", "E0", result, code)) ModemEscape();
    ModemCommand("ON HOOK", "H0", result, code2);
    m.verbindungaufgebaut = 0;
    m.verbindaktiv = 0;
}

void ModemHangupRetry(std::uint8_t& result, TComError& code) {
    if (ModemCommand("ON HOOK", "H0", result, code)) return;
    ModemEscape();
    ModemCommand("ON HOOK", "H0", result, code);
}

void ModemEchoOff(std::uint8_t& result, TComError& code) { ModemCommand("Echo off", "E0", result, code); }

// S0=0 keeps the modem from answering calls by itself.
void ModemSetAnswer(const TModemParamRec& m, std::uint8_t& result, TComError& code) {
    ModemCommand("Klingelzahl", "S0=" + std::to_string(m.anrufebeantworten ? m.beantwortklingelzahl : 0),
                 result, code);
}

void ModemDial(const TModemParamRec& m, const std::string& number, TComError& code) {
    ModemPause(500);
    // Tone dialling with waitDialTone and the number 123 sends "ATDTW123", pulse dialling without
    // it "ATDP123".
    std::string dial = std::string("D") + (m.pulswahl ? "P" : "T") + (m.waitDialTone ? "W" : "") +
                       (m.gegenstelleisdn ? "i" : "") + number;
    ClearComInput();
    code = ceOk;
    SendLineCR("AT" + dial, code);
    Log(1, ">AT" + dial);
    Log(1, "W\xE4hlt und wartet auf Verbindung");
}

// A result that is neither connection nor failure leaves both flags false, and the caller polls
// again. Once a byte waits, the call blocks until the line ends or the port reports an error.
void ModemPollConnect(bool& connected, bool& finished, std::string& text) {
    connected = finished = false;
    if (ComBytesWaiting(CurrentComParam().Portid) == 0) return;
    ModemDialogue().label = "Verbind";
    TComError code = ceOk;
    const std::string line = ReadModemLine(code);
    const std::string value = line.substr(0, line.find('<'));
    int result = 255;
    // Word replies are mapped to their numeric codes, so one test serves both modes. "CONNECT
    // 9600" becomes 1, since the speed after the word is not read.
    if (value == "OK") result = 0;
    else if (value.rfind("CONNECT", 0) == 0) result = 1;
    else if (value == "BUSY") result = 7;
    else if (value == "NO CARRIER") result = 3;
    else if (value == "NO DIALTONE") result = 6;
    else if (value == "NO ANSWER") result = 8;
    else if (value == "ERROR") result = 4;
    else if (!ToNumber(value, result)) result = 255;
    connected = code == ceOk && ModemConnectResult(result);
    finished = connected || code != ceOk || ModemFailureResult(result);
    text = code != ceOk ? "Verbindung Comfehler:" + ComErrorTextShort(code)
                        : "Verbindung:" + ModemResultText(result);
    Log(1, text);
}

std::string ModemReadUnsolicited() {
    TComError code = ceOk;
    std::string line = ReadModemLine(code);
    if (line.empty()) return {};
    int number = 0;
    if (ToNumber(line, number)) line += " " + ModemResultText(number);
    if (line.rfind("NMBR", 0) == 0) {
        const auto eq = line.find('=');
        // "NMBR = 123" gives "123"; without '=' all that follows the four letters is taken.
        ModemDialogue().callerId = Trim(eq == std::string::npos ? line.substr(4) : line.substr(eq + 1));
    }
    ModemDialogue().lastUnsolicited = line;
    Log(1, "<- Modem:\"" + line + "\"");
    return line;
}

void ModemQuerySRegisters(TModemSRegisters& r) {
    for (int n = 0; n < kModemSRegisters; ++n) {
        const std::string command = "S" + std::to_string(n) + "?";
        TComError code = ceOk;
        ClearComInput();
        SendLineCR("AT" + command, code);
        const std::string first = ReadModemLine(code);
        // A register query is answered by two lines, the value and then the result. Both are read
        // here, and an error in either is kept in codes.
        const std::string second = ReadModemLine(code);
        r.texts[n] = Trim(first.substr(0, first.find('<')));
        int value = 0;
        // A value line that is not a number is stored as error 6, so values[n] holds good only
        // where codes[n] is ceOk.
        if (code == ceOk && !ToNumber(r.texts[n], value)) code = 6;
        r.values[n] = std::uint16_t(value);
        r.codes[n] = code;
        ComLogIf(ModemDialogue().logLevel, "Mod->:AT" + command + ";<-Mod:\"" + first + "\"\"" + second + "\"");
    }
}

// The list has 21 places, though ModemQuerySRegisters reads just S0 to S12. One literal is split
// after \xFC because the following "c" would count as a hex digit.
std::array<std::string, 21> ModemSRegisterNames() {
    return {
        "Anruf-Klingelzeichen", "Akt. Anzahl Klingelzeichen", "Umschaltzeichen Befehls-Modus",
        "Wagenr\xFC" "cklauf\"-Zeichen", "Zeilenvorschub-Zeichen", "L\xF6sch-Zeichen",
        "W\xE4hlton-Warte-Sekunden", "Verbindungsaufbau-Warte-Sekunden", "Kommazeichen-Warte-Zeit",
        "Carrier-Detect-Zeit(sec*10)", "Carrier-Verlust-Auflegezeit(1/10-Sekunden)",
        "Ton-und-Pausen-Dauer bei Tonwahl (ms)", "Pause vor und nach \"+++\"1/50-Sekunden",
        "Wait for Dial Tone", "Sleep inactivitiy", "Disconnect inactivitiy", "", "", "", "", "",
    };
}

}  // namespace valdoran
