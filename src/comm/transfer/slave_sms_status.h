#pragma once
// The slave's SMS status messages on a phone link: one stored message read
// per background tick (slot 1, then the next of 2 .. 8 in turn), and its
// words turned into the slave's state, the project's com variables or its
// monitor variables.
//
// Only messages of an allowed sender (the SMS allow-list, else the slave's
// own number) are handled; others are logged and dropped. A message can
// set com variables only (the variables the master exchanges with the
// slave), never any other variable of the project.

#include <cstdint>
#include <string>
#include <vector>

#include "comm/log/com_error.h"
#include "comm/phone/gsm_phone.h"
#include "project/model/model.h"

namespace valdoran {

// Slot 1, then k, then 1, then k + 1 ... (k runs 2 .. 8 and starts again at 2).
int NextSmsStatusSlot();
void ResetSmsStatusSlots();

// The control program's message (word 1 "OSTRELCTL"): "PROG" and
// "AUTOSTART" values into the slave state.
void HandleCtlSms(int wordCount, const std::vector<std::string>& words);
// "STATUS": program name, "AKTIV", "PRJNR", "PRJVERS".
void HandleStatusSms(int wordCount, const std::vector<std::string>& words);
// Assignments of three words (name, "=", value) from `first` on (1-based);
// a name that is not a com variable of the project is left alone. The
// number of variables set.
int SetVariablesFromSmsWords(ProjectModel& m, int first, int wordCount,
                             const std::vector<std::string>& words);
// The packed values of a "MO" message into the monitor variables in order.
int SetMonitorValuesFromSms(ProjectModel& m, const std::string& text);
// The slave program's message by its first word; the message for the user
// (ShowMessageText), empty when there is none.
std::string HandleProgramSms(ProjectModel& m, int wordCount, const TSmsRec& message,
                             const std::vector<std::string>& words, bool& repaintMonitor);

// One read message handled: the log lines, the sender check, the words
// (upper case) to HandleCtlSms or HandleProgramSms. False when the sender
// is not allowed (nothing changed). `shown` takes the message for the user.
bool HandleSlaveSms(ProjectModel& m, const TSmsRec& message, int slot, std::string& shown,
                    bool& repaintMonitor);
// The line part: the message of the next slot (ReadSms). result 0 when one was read.
void ReadSlaveSmsOnLine(int slot, TSmsRec& message, int& result);
// Both parts at once (the tick of a program without a worker, the tests):
// err 0 when a message was read and handled.
void ReadSlaveSmsStatus(ProjectModel& m, TComError& err, std::string& shown);

}  // namespace valdoran
