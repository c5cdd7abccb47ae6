/*
 * Polls the slave's stored SMS messages one slot at a time and turns their words into slave state,
 * com variables or monitor values. ReadSlaveSmsStatus picks the slot, reads the message and passes
 * it to HandleSlaveSms, which logs it, checks the sender and splits the text into upper-case
 * words. A text whose first word is OSTRELCTL goes to HandleCtlSms; other texts go to
 * HandleProgramSms, which branches on the command number of the first word. The slot cycle lives
 * in one static object, and the slave state is reached through shared accessors such as
 * SlaveActive().
 */
#include "comm/transfer/slave_sms_status.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/service/project_sms.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "project/link/com_vars.h"
#include "project/names/identifier_lookup.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// k is the slot that the next even call returns; it stays within 2 .. 8.
struct TSlotCycle {
    bool nextIsOne = true;
    int k = 2;
};
TSlotCycle& Cycle() {
    static TSlotCycle c;
    return c;
}

// Words count from 1. A position outside the list gives an empty string, so callers can compare a
// word without checking the length first; n >= 1 is tested before the cast because n - 1 would
// wrap for 0.
std::string Word(const std::vector<std::string>& words, int n) {
    return n >= 1 && std::size_t(n) <= words.size() ? words[std::size_t(n) - 1] : std::string();
}

// Reads an optional '-' and the digits after it and stops at the first other character: "12AB"
// gives 12, "-7" gives -7. Without a digit in that place the result is 0, so "+5" and an empty
// word both give 0.
long WordNumber(const std::string& w) {
    long v = 0;
    bool any = false;
    std::size_t i = 0;
    const bool minus = !w.empty() && w[0] == '-';
    if (minus) i = 1;
    for (; i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])); ++i) {
        v = v * 10 + (w[i] - '0');
        any = true;
        if (v > 0x7FFFFFFFL) break;
    }
    if (!any) return 0;
    return minus ? -v : v;
}

std::string Upper(std::string s) {
    // toupper needs a value in the unsigned char range; a negative char, such as an umlaut where
    // char is signed, would be undefined behaviour.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Maps an identifier kind to the class number that FindComVar and SetVariableValue are called
// with. -1 marks the kinds that an SMS cannot assign, and the caller skips them.
int ClassOf(int kind) {
    switch (kind) {
        case kIdentSysVar: return 0;
        case kIdentVar: return 1;
        case kIdentIOVar: return 2;
        default: return -1;
    }
}

bool IsMonitorSmsClass(int operandClass) {
    return operandClass == kClassSysVar || operandClass == kClassVar || operandClass == kClassIOVar ||
           operandClass == kClassAddinVar;
}

std::string DateTimeOf(std::int32_t date, std::int32_t secs) {
    return DateToStr(TPackedDate(date)) + " " + SecondsToTimeStr(secs);
}

}  // namespace

// The flag alternates between slot 1 and the running slot k, and k moves on only when it was used.
// The calls give 1, 2, 1, 3 up to 1, 8 and then start again, so a round takes 14 calls and reads
// slot 1 seven times.
int NextSmsStatusSlot() {
    TSlotCycle& c = Cycle();
    if (c.nextIsOne) {
        c.nextIsOne = false;
        return 1;
    }
    c.nextIsOne = true;
    const int slot = c.k;
    c.k = c.k >= 8 ? 2 : c.k + 1;
    return slot;
}

void ResetSmsStatusSlots() { Cycle() = TSlotCycle{}; }

// Word 3 and word 6 stand between keyword and value and are not examined. The words arrive in
// upper case from HandleSlaveSms, so the program name is stored in upper case too.
void HandleCtlSms(int wordCount, const std::vector<std::string>& words) {
    if (wordCount >= 4 && Word(words, 2) == "PROG") SlaveProgrammName() = Word(words, 4).substr(0, 120);
    if (wordCount >= 7 && Word(words, 5) == "AUTOSTART")
        SlaveAutostart() = std::uint8_t(WordNumber(Word(words, 7)));
}

// The layout is fixed by position: the name is word 2, AKTIV is word 3 with its value in word 5,
// PRJNR is word 6 with its value in word 8, and PRJVERS is word 9 with its value directly behind
// it in word 10. A field whose keyword is not in its place leaves the stored value alone.
void HandleStatusSms(int wordCount, const std::vector<std::string>& words) {
    if (wordCount >= 2) SlaveProgrammName() = Word(words, 2).substr(0, 120);
    if (wordCount >= 5 && Word(words, 3) == "AKTIV") SlaveActive() = std::uint8_t(WordNumber(Word(words, 5)));
    if (wordCount >= 8 && Word(words, 6) == "PRJNR") SlaveProjektNr() = std::int32_t(WordNumber(Word(words, 8)));
    if (wordCount >= 10 && Word(words, 9) == "PRJVERS")
        SlaveProjektVersion() = std::uint16_t(WordNumber(Word(words, 10)));
}

int SetVariablesFromSmsWords(ProjectModel& m, int first, int wordCount, const std::vector<std::string>& words) {
    int set = 0;
    // Word positions start at 1, so a smaller start is raised to 1.
    int i = std::max(first, 1);
    while (i + 2 <= wordCount) {
        const std::string name = Word(words, i);
        // Without "=" in second place the search moves on by one word, so stray words before an
        // assignment are skipped.
        if (Word(words, i + 1) != "=") {
            ++i;
            continue;
        }
        std::string number = Word(words, i + 2);
        // A decimal comma is accepted: "3,5" is parsed as "3.5".
        std::replace(number.begin(), number.end(), ',', '.');
        TReal6 value;
        const bool isNumber = StrToRealOk(number, value);
        const TIdentifierHit hit = FindIdentifierText(m, name);
        const int cls = hit.found ? ClassOf(hit.kind) : -1;
        if (isNumber && cls >= 0) {
            // only the variables the master exchanges with the slave
            if (FindComVar(m.comExchange.comVars, cls, hit.number) > 0) {
                if (SetVariableValue(m, cls, hit.number, value)) ++set;
            } else {
                WriteComLogStamped("SMS: " + name + " ist keine Comvariable, nicht gesetzt");
            }
        }
        // A complete triple is consumed even when nothing was set. For the words SET, X, =, 3,5
        // and first = 2, i goes from 2 to 5 and the loop ends.
        i += 3;
    }
    return set;
}

int SetMonitorValuesFromSms(ProjectModel& m, const std::string& text) {
    std::array<std::uint8_t, 1000> bits{};
    int length = 0;
    SmsTextToBits(text, length, bits);
    const int count = std::min<int>(m.param.monitorVarZahl, kMaxMonitorVars);
    // Bit positions count from 1, as the slave packs them.
    int position = 1, set = 0;
    // A value is read only while 32 bits are left from position on: position 1 needs a length of
    // at least 32, position 33 one of at least 64. A cut-off value at the end is therefore
    // dropped.
    for (int k = 0; k < count && position - 1 + 32 <= length; ++k) {
        TReal6 value;
        BitsToReal(bits, position, value);
        const TOperandRef ref = m.param.monitorVars[k];
        // a monitor value is a variable's: system, user, IO or add-in
        if (IsMonitorSmsClass(ref.operandClass) && SetOperandValue(m, ref, value)) ++set;
    }
    return set;
}

std::string HandleProgramSms(ProjectModel& m, int wordCount, const TSmsRec& message,
                             const std::vector<std::string>& words, bool& repaintMonitor) {
    repaintMonitor = false;
    const std::string stamp = DateTimeOf(message.stampDate, message.stampSecs);
    const std::string reference = stamp + " " + Word(words, 2);
    switch (ParseSlaveCommandWord(Word(words, 1))) {
        case 20: {
            // Taken from the message itself, not from words: those were split and turned to upper
            // case, which would destroy the packed characters.
            std::string text = SmsText(message);
            // the packed values follow the word "MO"
            const auto at = text.find("MO");
            text = at == std::string::npos ? std::string() : text.substr(at + 2);
            while (!text.empty() && text[0] == ' ') text.erase(0, 1);
            SetMonitorValuesFromSms(m, text);
            // Set whatever the number of values taken over; the count returned above is not used.
            repaintMonitor = true;
            return "Monitorvariable per SMS aktualisiert, Stand:" + stamp;
        }
        case 21: return ApplyTranslateHook(Cp1252("Varwerte an Slave übertragen:")) + reference;
        case 22: HandleStatusSms(wordCount, words); return {};
        case 23:
            SetVariablesFromSmsWords(m, 2, wordCount, words);
            return "Variable per SMS akualisiert, Stand:" + stamp;
        case 49: return ApplyTranslateHook("Slaveprogramm beendet:") + reference;
        case 51: SlaveActive() = 1; return ApplyTranslateHook("Projekt gestartet:") + reference;
        case 52: SlaveActive() = 0; return ApplyTranslateHook("Projekt beendet:") + reference;
        case 53: SlaveActive() = 0; return ApplyTranslateHook("Projekt abgebrochen:") + reference;
        default:
            return "Nachricht vom Slaveprojekt: Gesendet:" + stamp +
                   " Gelesen:" + DateTimeOf(message.readDate, message.readSecs);
    }
}

bool HandleSlaveSms(ProjectModel& m, const TSmsRec& message, int slot, std::string& shown,
                    bool& repaintMonitor) {
    shown.clear();
    repaintMonitor = false;
    std::string sender = SmsNumber(message);
    const std::string text = SmsText(message);
    WriteComLogStamped(InsertTextArgs("Nachricht von:# STAT: # Gelesen aus Speicher", sender,
                                      std::to_string(message.status)) +
                       std::to_string(slot) + " StatZeit:" + DateTimeOf(message.stampDate, message.stampSecs) +
                       " Readzeit:" + DateTimeOf(message.readDate, message.readSecs));
    WriteComLog(text);
    // The shortened number serves the log line below; the sender check gets the number as it was
    // received.
    if (!sender.empty() && sender[0] == '+') sender.erase(0, 1);
    const std::string slaveNumber = SmsServiceSettings().slaveNumber ? SmsServiceSettings().slaveNumber() : "";
    if (!SlaveSmsSenderAllowed(SmsNumber(message))) {
        // a message of any other number would change the slave's state and
        // the project's variables: it is logged and dropped
        WriteComLogStamped("Nachricht, Falsche Telefonnr.:" + sender + " Slavetel:" + slaveNumber +
                           " verworfen");
        return false;
    }
    int count = 0;
    std::vector<std::string> words;
    SplitSmsWords(text, count, words);
    for (std::string& w : words) w = Upper(w);
    // The control program reports itself, so the slave program counts as neither loaded nor
    // active.
    if (Word(words, 1) == "OSTRELCTL") {
        CurrentComParam().modem.verbindaktiv = 2;
        SlaveLoaded() = 0;
        SlaveActive() = 0;
        HandleCtlSms(count, words);
        return true;
    }
    // A message from the program shows that it is loaded. Whether it is active is left to
    // HandleProgramSms, which sets it for the status, start and end messages.
    SlaveLoaded() = 1;
    CurrentComParam().modem.verbindaktiv = 2;
    shown = HandleProgramSms(m, count, message, words, repaintMonitor);
    return true;
}

void ReadSlaveSmsOnLine(int slot, TSmsRec& message, int& result) {
    // Cleared first, so a failed read cannot leave the fields of an earlier message behind.
    ClearSmsRec(message);
    ReadSms(slot, message, result);
}

void ReadSlaveSmsStatus(ProjectModel& m, TComError& err, std::string& shown) {
    err = ceOk;
    shown.clear();
    TSmsRec message;
    int result = 0;
    // The cycle moves on before the read, so a slot that fails does not hold up the others.
    const int slot = NextSmsStatusSlot();
    ReadSlaveSmsOnLine(slot, message, result);
    if (result != 0) {
        err = TComError(result);
        return;
    }
    bool repaint = false;
    // 19 reports that a message was read but its sender was not allowed.
    if (!HandleSlaveSms(m, message, slot, shown, repaint)) err = 19;
}

}  // namespace valdoran
