#pragma once
// The GSM phone's dialogue in one run, each step on what the phone
// answers: the initialisation with the PIN, registration and signal, a
// message sent after the prompt, the listing of new messages with their
// reads and deletes, the polled read, a slave's status message and a
// project message with its answer. What must hold whatever the phone sends
// is checked; a breach aborts.

#include <cstdint>
#include <cstring>
#include <string>

#include "comm/line_protocol_ops.h"
#include "comm/phone/gsm_phone.h"
#include "comm/service/project_sms.h"
#include "comm/sms_texts_ops.h"
#include "comm/transfer/slave_sms_status.h"
#include "project/model/model.h"

namespace valdoran::fuzz {

inline constexpr const char* kPhoneAllowedSender = "+491701234567";

inline void RequireSms(const TSmsRec& sms) {
    Require(sms.number[0] <= 40);
}

inline void RunPhoneDialogue(int timeoutHs) {
    SmsServiceSettings().allowedSenders = {kPhoneAllowedSender};
    SmsServiceSettings().slaveNumber = nullptr;
    PhoneInit("1234", 2, 3, 115200, timeoutHs);
    TPhoneState& s = PhoneState();
    Require(s.replyCount >= 0 && s.replyCount <= kPhoneReplyLines);
    // What follows the program does only with a phone that is ready.
    s.ready = true;
    int status = 0, result = 0, quality = 0, rate = 0, reference = 0;
    holregisterstatus(status, result);
    holsignalqual(quality, rate, result);
    SendSms("+491709999", "Messwert 1=20.5", result, reference);
    Require(reference >= 0 && reference <= 255);
    TSmsRec sms;
    for (int i = 0; i < 3; ++i) {
        int got = 0;
        GetNextListedSms(sms, got, result);
        RequireSms(sms);
        Require(s.waiting.size() <= 10);
    }
    getsmsmessage(sms, result);
    RequireSms(sms);

    ProjectModel& m = SmsProject();
    ReadSlaveSmsOnLine(NextSmsStatusSlot(), sms, result);
    RequireSms(sms);
    if (result == 0) {
        std::string shown;
        bool repaint = false;
        HandleSlaveSms(m, sms, 1, shown, repaint);
    }
    int count = 0;
    HandleProjectSms(m, sms, result, count);
    Require(count >= 0 && count <= kSmsMaxEntries);
}

}  // namespace valdoran::fuzz
