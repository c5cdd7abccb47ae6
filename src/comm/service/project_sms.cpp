/*
 * Lets a text message set and ask for project variables. FetchProjectSms takes the next message
 * and checks its sender against the allow-list; AnswerProjectSms then parses the text into
 * entries, applies the values and builds the reply from the variables as they stand afterwards.
 * The entries and values run in parallel, with count telling how many are in use. The allow-list
 * is in one settings object shared by the program and has to be loaded before any sender can pass.
 */
#include "comm/service/project_sms.h"

#include <cctype>
#include <fstream>

#include "comm/log/com_log.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "project/names/identifier_lookup.h"
#include "project/names/operand_texts.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

// Marks a text variable: it can be asked for, but ApplySmsAssignments leaves it out.
constexpr int kTextVarClass = 63;

// A phone number in one form, to be compared whole: blanks, '-', '/', '('
// and ')' dropped, a leading "00" written "+". Without a country code of
// its own a national number ("0171 ...") stays national and matches only
// the same national number. Empty when it holds anything else: a sender
// with a letter is a name anyone can choose, never a number.
std::string NormalisedNumber(const std::string& number) {
    // Example: "0049 171/234" is collected as "0049171234" and becomes "+49171234".
    std::string n;
    for (char c : number) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '-' || c == '/' || c == '(' || c == ')') continue;
        // A '+' counts only as the first character kept; a later one fails the digit test below
        // and makes the whole number invalid.
        if (c == '+' && n.empty()) {
            n += c;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return {};
        n += c;
    }
    if (n.rfind("00", 0) == 0) n = "+" + n.substr(2);
    // Refuses a single character, a bare "+" and a zero after the plus: "000123" becomes "+0123"
    // and is turned down.
    if (n.size() < 2 || n.rfind("+0", 0) == 0) return {};
    return n;
}

// The test for empty keeps two unreadable numbers from matching each other, since both normalise
// to the same empty text.
bool SameNumber(const std::string& a, const std::string& b) {
    const std::string x = NormalisedNumber(a);
    return !x.empty() && x == NormalisedNumber(b);
}

// -1 means that the identifier is of a kind that cannot be used by SMS; the parser then treats it
// like an unknown word.
int OperandClassOf(int kind) {
    switch (kind) {
        case kIdentSysVar: return 0;
        case kIdentVar: return 1;
        case kIdentIOVar: return 2;
        case kIdentTextVar: return kTextVarClass;
        default: return -1;
    }
}

}  // namespace

TSmsServiceSettings& SmsServiceSettings() {
    static TSmsServiceSettings s;
    return s;
}

bool LoadSmsAllowList(const std::string& linuxFile) {
    std::ifstream in(linuxFile);
    if (!in) return false;
    // Cleared only once the file is open, so an unreadable file leaves the previous list in force.
    SmsServiceSettings().allowedSenders.clear();
    std::string line;
    while (std::getline(in, line)) {
        const std::string number = NormalisedNumber(line);
        // Blank lines are passed over in silence, while other lines without a usable number go to
        // the log. The carriage return of a Windows text file is dropped by NormalisedNumber.
        if (!number.empty()) SmsServiceSettings().allowedSenders.push_back(number);
        else if (line.find_first_not_of(" \t\r") != std::string::npos)
            ComLogTime(1, "SMSALLOW.TXT: keine Telefonnummer, ignoriert: " + line);
    }
    return true;
}

std::string SmsAllowListNote() {
    const std::size_t n = SmsServiceSettings().allowedSenders.size();
    // \xFC is the u-umlaut in code page 1252; the h after it is no hex digit and so ends the
    // escape.
    if (n == 0) return "keine eingetragen - es wird kein SMS-Befehl ausgef\xFChrt";
    return std::to_string(n) + (n == 1 ? " Nummer eingetragen" : " Nummern eingetragen");
}

bool SmsSenderAllowed(const std::string& sender) {
    for (const auto& n : SmsServiceSettings().allowedSenders)
        if (SameNumber(sender, n)) return true;
    return false;
}

bool SlaveSmsSenderAllowed(const std::string& sender) {
    const auto& s = SmsServiceSettings();
    // slaveNumber may be unset, so it is tested before the call. A slave record without a number
    // matches nobody.
    return (s.slaveNumber && SameNumber(sender, s.slaveNumber())) || SmsSenderAllowed(sender);
}

// With A and B known, the words A, =, 5, B give count 2: entry 0 is A, assigned 5, and entry 1 is
// B, only asked for.
void ParseSmsAssignments(const ProjectModel& m, const std::string& text, int& count,
                         std::vector<TSmsEntry>& entries, std::vector<TReal6>& values) {
    // Both vectors get their full size at once, so each index below count is valid in both, and
    // nothing remains from an earlier message.
    entries.assign(kSmsMaxEntries, TSmsEntry{});
    values.assign(kSmsMaxEntries, TReal6());
    count = 0;
    int words = 0;
    std::vector<std::string> list;
    SplitSmsWords(text, words, list);
    bool pendingValue = false;
    int current = -1;  // the entry of the name right before, -1 after an unknown word
    for (const std::string& w : list) {
        if (w == "=") {
            pendingValue = true;
            continue;
        }
        // The word after "=" is always taken as a value, even if it is also a variable's name.
        // current is then cleared, so in A = 5 = 6 the 6 has no owner and A keeps 5.
        if (pendingValue) {
            pendingValue = false;
            if (current >= 0) {
                TReal6 v;
                StrToReal(w, v);
                values[std::size_t(current)] = v;
                entries[std::size_t(current)].assigned = true;
            }
            current = -1;
            continue;
        }
        const TIdentifierHit hit = FindIdentifierText(m, w);
        const int cls = hit.found ? OperandClassOf(hit.kind) : -1;
        // Once 20 entries are in use, further names are treated as unknown and their values are
        // dropped with them.
        if (cls < 0 || count >= kSmsMaxEntries) {
            current = -1;
            continue;
        }
        TSmsEntry& e = entries[std::size_t(count)];
        e.ref.operandClass = std::uint16_t(cls);
        e.ref.number = std::uint16_t(hit.number);
        current = count++;
    }
}

// One refused value sets result to 1, but the remaining ones are still written. A name given twice
// has two entries, applied in order, so the last value holds.
void ApplySmsAssignments(ProjectModel& m, int count, const std::vector<TSmsEntry>& entries,
                         const std::vector<TReal6>& values, int& result) {
    result = 0;
    for (int i = 0; i < count; ++i) {
        const TSmsEntry& e = entries[std::size_t(i)];
        if (!e.assigned || e.ref.operandClass == kTextVarClass) continue;
        if (!SetOperandValue(m, e.ref, values[std::size_t(i)])) result = 1;
    }
}

// Values are read back from the model, so after a refused assignment the sender sees what the
// variable really holds. Each item ends in a blank, as in "A=5 ".
void SmsAssignmentReply(ProjectModel& m, int count, const std::vector<TSmsEntry>& entries,
                        std::string& reply) {
    reply.clear();
    for (int i = 0; i < count; ++i) {
        const TOperandRef& r = entries[std::size_t(i)].ref;
        if (r.operandClass == kTextVarClass) {
            reply += GetTextVarText(m, r.number) + " ";
            continue;
        }
        TReal6 v;
        GetOperandValue(m, r, v);
        reply += GetOperandText(m, r.operandClass, r.number) + "=" + RealToStrDefault(v.ToExtended()) + " ";
    }
}

void FetchProjectSms(TSmsRec& message, int& result) {
    int got = 0;
    GetNextListedSms(message, got, result);
    if (result != 0 || got == 0) {
        // Turns "no error, but no message" into 1, so that result 0 promises a message to the
        // callers.
        if (result == 0) result = 1;  // nothing waiting
        return;
    }
    const std::string sender = SmsNumber(message);
    if (!SmsSenderAllowed(sender)) {
        // an empty list admits nobody: the log says why every message is dropped
        ComLogTime(1, "SMS von nicht zugelassenem Absender " + sender + " verworfen" +
                          (SmsServiceSettings().allowedSenders.empty() ? " (SMSALLOW.TXT ohne Telefonnummer)" : ""));
        // message stays filled here; callers must go by result before using it.
        result = 19;
    }
}

// Without a recognised name the sender gets only the fixed confirmation. The text is cut to
// kSmsMaxText, so a long list of values may lose its end.
std::string AnswerProjectSms(ProjectModel& m, const TSmsRec& message, int& count) {
    std::string reply = "Nachricht erhalten";
    std::vector<TSmsEntry> entries;
    std::vector<TReal6> values;
    ParseSmsAssignments(m, SmsText(message), count, entries, values);
    if (count > 0) {
        int applied = 0;
        ApplySmsAssignments(m, count, entries, values, applied);
        SmsAssignmentReply(m, count, entries, reply);
    }
    return reply.substr(0, kSmsMaxText);
}

void HandleProjectSms(ProjectModel& m, TSmsRec& message, int& result, int& count) {
    count = 0;
    FetchProjectSms(message, result);
    if (result != 0) return;
    // The outcome of sending is not passed on: result 0 tells that the message was handled, not
    // that the reply went out.
    int sent = 0;
    sendsmsmessage(SmsNumber(message), AnswerProjectSms(m, message, count), sent);
}

int InitHandy(const std::string& pin, int logLevel, int port, int& result, int timeoutHs,
              std::uint32_t baud) {
    const bool ok = PhoneInit(pin, logLevel, port, baud, timeoutHs);
    result = ok ? 0 : 1;
    return result;
}

void sendhandymessage(const std::string& number, const std::string& text, int& result) {
    // Set before the checks, so each early return reports failure; only SendSmsRec can replace it.
    result = 1;
    const int level = PhoneState().logLevel;
    if (!PhoneState().ready) {
        ComLogTime(level, "sendhandymessage: Handy not ok");
        return;
    }
    if (number.empty()) {
        ComLogTime(level, "sendhandymessage: no Telnr");
        return;
    }
    if (text.empty()) {
        ComLogTime(level, "sendhandymessage: no Message");
        return;
    }
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, number);
    SetSmsText(sms, text);
    SendSmsRec(sms, result);
}

}  // namespace valdoran
