#pragma once
// The readers of an SMS text, given one message of an allowed sender: the
// words, the slave's status and program messages, the project's
// assignments and queries with the answer, the packed values of a monitor
// message, the slave message parts and a phone's reply fields.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/line_protocol_ops.h"
#include "comm/phone/gsm_phone.h"
#include "comm/service/project_sms.h"
#include "comm/slave/slave_procs.h"
#include "comm/transfer/slave_messages.h"
#include "comm/transfer/slave_sms_status.h"
#include "project/link/com_vars.h"
#include "project/model/model.h"

namespace valdoran::fuzz {

inline constexpr const char* kSmsAllowedSender = "+491701234567";

// A project with two variables and a text variable, as the SMS texts name
// them, the two also its monitor and com variables: one model for the whole
// run (a project is large to build), its variables and lists set afresh at
// each call, which is all a message can change in it.
inline ProjectModel& SmsProject() {
    static ProjectModel m;
    int n = 0;
    for (const char* name : {"A", "B"}) {
        AVAR v{};
        v.name = name;
        if (int(m.variablen.Count()) <= n) m.variablen.Append(v);
        else m.variablen[n + 1] = v;
        ++n;
    }
    TTextVarRec t{};
    t.name = "T";
    t.text = "Hallo";
    if (m.textvars.Count() == 0) m.textvars.Append(t);
    else m.textvars[1] = t;
    m.param.monitorVarZahl = 2;
    for (int k = 0; k < 2; ++k) {
        m.param.monitorVars[k] = TOperandRef{};
        m.param.monitorVars[k].operandClass = 1;
        m.param.monitorVars[k].number = std::uint16_t(k + 1);
    }
    CopyMonitorVarsToComVars(m);
    return m;
}

inline void RunSmsTexts(const std::string& text) {
    SmsServiceSettings().allowedSenders = {kSmsAllowedSender};
    SmsServiceSettings().slaveNumber = nullptr;
    ProjectModel& m = SmsProject();
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, kSmsAllowedSender);
    SetSmsText(sms, text);
    const std::string stored = SmsText(sms);

    int count = 0;
    std::vector<std::string> words;
    SplitSmsWords(stored, count, words);
    Require(count == int(words.size()));
    for (const auto& w : words) Require(w.size() <= 40);

    std::string shown;
    bool repaint = false;
    HandleSlaveSms(m, sms, 1, shown, repaint);

    std::vector<TSmsEntry> entries;
    std::vector<TReal6> values;
    ParseSmsAssignments(m, stored, count, entries, values);
    Require(count >= 0 && count <= kSmsMaxEntries);
    int result = 0;
    ApplySmsAssignments(m, count, entries, values, result);
    std::string reply;
    SmsAssignmentReply(m, count, entries, reply);
    AnswerProjectSms(m, sms, count);
    SetMonitorValuesFromSms(m, stored);

    std::array<std::uint8_t, 1000> bits{};
    int position = 0;
    SmsTextToBits(stored, position, bits);
    Require(position >= 0 && position <= 1000);
    for (int at = 1; at < position; ) {
        TReal6 v;
        BitsToReal(bits, at, v);
    }

    std::string sender, part;
    int textVar = 0;
    SplitSlaveMessage(stored, sender, textVar, part);
    SlaveMessageSender(stored);
    bool parse = false;
    const auto fields = SplitReplyFields(stored, parse);
    Require(fields.size() <= 10);
    for (const auto& f : fields) Require(f.size() <= 40);
    ClassifyPhoneLine(stored);
}

}  // namespace valdoran::fuzz
