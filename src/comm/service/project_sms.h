#pragma once
// The project's SMS service: the running project's routines reach the GSM
// phone through it, and an incoming message can set project variables
// and ask for their values, answered to the sender.
//
// Only senders on the allow-list may set or ask anything: the sender's
// number and a listed one are compared whole, each written in one form
// (blanks, '-', '/', brackets dropped, "00" as "+"); a sender with a
// letter in it never matches, and an empty list admits nobody. A value
// belongs to the name right before its "=", so a value after an unknown
// name is dropped.

#include <functional>
#include <string>
#include <vector>

#include "comm/phone/gsm_phone.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

struct TSmsServiceSettings {
    std::vector<std::string> allowedSenders;
    std::function<std::string()> slaveNumber;  // the slave connection's own number
};
TSmsServiceSettings& SmsServiceSettings();
// "SMSALLOW.TXT": one number a line, international ("+49 171 2345678",
// "0049...") or national ("0171 ..."; it then matches only a sender who
// sends the same national number). Without a number in it no SMS sender
// is heard. False when it cannot be read.
bool LoadSmsAllowList(const std::string& linuxFile);
// What the settings say of the allow-list: "2 Nummern eingetragen" or, for
// an empty list, that no SMS command is carried out.
std::string SmsAllowListNote();
bool SmsSenderAllowed(const std::string& sender);
// A message for the master from its slave: the slave's own number or a
// sender on the allow-list.
bool SlaveSmsSenderAllowed(const std::string& sender);

inline constexpr int kSmsMaxEntries = 20;
struct TSmsEntry {
    TOperandRef ref;
    bool assigned = false;
};

void ParseSmsAssignments(const ProjectModel& m, const std::string& text, int& count,
                         std::vector<TSmsEntry>& entries, std::vector<TReal6>& values);
void ApplySmsAssignments(ProjectModel& m, int count, const std::vector<TSmsEntry>& entries,
                         const std::vector<TReal6>& values, int& result);
void SmsAssignmentReply(ProjectModel& m, int count, const std::vector<TSmsEntry>& entries,
                        std::string& reply);
// The next waiting message: its assignments carried out and the reply
// sent. result 0 when a message was handled, count the entries.
void HandleProjectSms(ProjectModel& m, TSmsRec& message, int& result, int& count);
// Its halves: the next waiting message of an allowed sender from the phone
// (result 0; 1 nothing waiting, 19 a sender not allowed, else the
// phone's), then its assignments carried out and the reply made (in the
// program's thread: it writes the project's variables).
void FetchProjectSms(TSmsRec& message, int& result);
std::string AnswerProjectSms(ProjectModel& m, const TSmsRec& message, int& count);

// The routines' phone entry points.
int InitHandy(const std::string& pin, int logLevel, int port, int& result, int timeoutHs,
              std::uint32_t baud);
void sendhandymessage(const std::string& number, const std::string& text, int& result);

}  // namespace valdoran
