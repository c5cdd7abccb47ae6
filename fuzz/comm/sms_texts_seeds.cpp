// SMS texts our program writes: the slave commands the master sends by
// SMS, and the project's answers to assignments and queries.

#include <string>

#include "comm/log/com_log.h"
#include "comm/scripted_line.h"
#include "comm/slave/slave_protocol.h"
#include "comm/sms_texts_ops.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(sms_texts) {
    for (int code : {22, 47, 54, 57, 58}) {
        const std::string word = GetSlaveSmsCommandWord(code);
        fuzz::WriteSeed(folder, "command-" + word, word + (code == 58 ? " MESSUNG.PRG" : ""));
    }
    fuzz::ResetCommState();
    TTextLineTable log;
    SetComLogTable(&log);
    ProjectModel& m = fuzz::SmsProject();
    int n = 0;
    for (const char* asked : {"A=5 B=2,5", "A B T", "T=Neuer Text", "B=-1e3 A"}) {
        TSmsRec sms;
        ClearSmsRec(sms);
        SetSmsText(sms, asked);
        int count = 0;
        fuzz::WriteSeed(folder, "answer" + std::to_string(++n), AnswerProjectSms(m, sms, count));
    }
    SetComLogTable(nullptr);
}
