// The communication routines: the program's role and the master's state
// from the slave link, the data modem and the GSM phone with its SMS
// through the slave service (slave_service.h).

#include <cstdio>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/slave_service.h"
#include "engine/routines/status_mail.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/short_string.h"
#include "project/link/slave_link.h"
#include "project/names/element_names.h"
#include "project/variables/value_texts.h"

namespace valdoran {

namespace {

enum : int {
    fnMasterSlave = 34,
    fnMasteraktiv = 39,
    fnModemok = 41,
    prInitHandy = 107,
    prHandyRegstat = 108,
    prHandySigQual = 109,
    prHandySendMess = 110,
    prHandyExecMess = 111,
    prInitmodem = 138,
    prHandyRecMess = 173,
    prSendStatusMail = 95,
};

constexpr int kRecArgumentsBad = 10;

ISlaveService defaultService;
ISlaveService* installed = nullptr;

int TextVarArg(const TSysParamBlock& block, int k) {
    return RealToWordLimited(ArgValue(block, k));
}

// A received text stored as it is: its embedded variables dropped.
void StoreReceived(ProjectModel& m, int n, const std::string& text) {
    TTextVarRec& v = m.textvars[static_cast<std::size_t>(n)];
    v.text = ClipText(text, 249);
    v.refCount = 0;
}

}  // namespace

ISlaveService& SlaveService() {
    return installed ? *installed : defaultService;
}

void InstallSlaveService(ISlaveService* service) {
    installed = service;
}

bool SlaveServiceInstalled() { return installed != nullptr; }

bool& SlaveExchangeBusy() {
    static bool busy = false;
    return busy;
}

int SlaveExchangeAfterRounds(int first, int last) {
    bool& busy = SlaveExchangeBusy();
    if (busy) return kComNoLink;
    busy = true;
    const int answer = SlaveService().ExchangeAfterRounds(first, last);
    busy = false;
    return answer;
}

void RegisterCommunicationRoutines(SysRoutineDispatcher& d, RoutineContext& context) {
    ProjectModel& m = context.model;
    d.RegisterFunction(fnMasterSlave, [](TSysParamBlock&, bool&) -> Extended {
        return SlaveLink().RunMode();
    });
    d.RegisterFunction(fnMasteraktiv, [](TSysParamBlock&, bool&) -> Extended {
        return SlaveLink().MasterActive() ? 1 : 0;
    });
    d.RegisterFunction(fnModemok, [](TSysParamBlock&, bool&) -> Extended {
        return SlaveService().ModemCommand("ATE0") == 0 ? 1 : 0;
    });
    d.RegisterProcedure(prInitmodem, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            SetArgValue(block, 1, SlaveService().InitModem() ? 1 : 0);
                        }));
    d.RegisterProcedure(prInitHandy, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            const int pin = RealToWordLimited(ArgValue(block, 1));
                            const int port = RealToByte(ArgValue(block, 2));
                            const bool test = RealToByte(ArgValue(block, 3)) != 0;
                            int error = kComNoLink;
                            if (port >= 1 && port <= 4 && pin >= 1 && pin <= 9999) {
                                // A PIN keeps its four digits: 0123 is not 123.
                                char digits[8];
                                std::snprintf(digits, sizeof digits, "%04d", pin);
                                error = SlaveService().InitHandy(port, digits, test);
                            }
                            SetArgValue(block, 4, error);
                        }));
    d.RegisterProcedure(prHandyRegstat, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            int status = 0;
                            const int error = SlaveService().holregisterstatus(status);
                            SetArgValue(block, 1, status);
                            SetArgValue(block, 2, error);
                        }));
    d.RegisterProcedure(prHandySigQual, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            int quality = 0, bitError = 0;
                            const int error = SlaveService().holsignalqual(quality, bitError);
                            SetArgValue(block, 1, quality);
                            SetArgValue(block, 2, bitError);
                            SetArgValue(block, 3, error);
                        }));
    d.RegisterProcedure(prHandySendMess, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const int number = TextVarArg(block, 1);
                            const int text = TextVarArg(block, 2);
                            int error = kComNoLink;
                            if (IsTextVarNrValid(m, number) && IsTextVarNrValid(m, text))
                                error = SlaveService().sendhandymessage(GetTextVarText(m, number),
                                                               GetTextVarText(m, text));
                            SetArgValue(block, 3, error);
                        }));
    d.RegisterProcedure(prHandyRecMess, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const bool proto = RealToByte(ArgValue(block, 1)) != 0;
                            const int number = TextVarArg(block, 2);
                            const int text = TextVarArg(block, 3);
                            int error = kRecArgumentsBad;
                            ok = IsTextVarNrValid(m, number) && IsTextVarNrValid(m, text);
                            bool read = false;
                            if (ok) {
                                TSmsMessage sms;
                                error = SlaveService().getsmsmessage(sms);
                                if (error == 0) {
                                    StoreReceived(m, number, sms.number);
                                    StoreReceived(m, text, sms.text);
                                    if (proto)
                                        SlaveService().WriteComLog("SMS von " + sms.number + ":" +
                                                                   sms.text);
                                    read = true;
                                }
                            }
                            SetArgValue(block, 4, read ? 1 : 0);
                            SetArgValue(block, 5, error);
                        }));
    d.RegisterProcedure(prHandyExecMess, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const bool proto = RealToByte(ArgValue(block, 1)) != 0;
                            const int target = TextVarArg(block, 2);
                            TSmsMessage sms;
                            int assigned = 0;
                            const int error = SlaveService().ExecuteSms(sms, assigned);
                            if (error == 0) {
                                const std::string line = "SMS von " + sms.number + ":" + sms.text;
                                if (proto) SlaveService().WriteComLog(line);
                                if (IsTextVarNrValid(m, target)) StoreReceived(m, target, line);
                            }
                            SetArgValue(block, 3, error);
                            SetArgValue(block, 4, assigned);
                        }));
    // SendStatusMail(Adresse, SendProto): an empty address does nothing;
    // the status file is written before the mail is sent.
    d.RegisterProcedure(prSendStatusMail, GuardedProcedure([&d, &context](TSysParamBlock& block, bool& ok) {
                            const RoutineContext& c = context;
                            const int address = TextVarArg(block, 1);
                            ok = IsTextVarNrValid(c.model, address);
                            if (!ok) return;
                            const bool withProtokoll = RealToWordLimited(ArgValue(block, 2)) != 0;
                            switch (SendStatusReport(c, withProtokoll, TextVarDisplayText(c, address))) {
                                case TStatusReport::Sent: break;
                                case TStatusReport::NoMailService:
                                    FailServiceAbsent(d, false, prSendStatusMail, "E-Mail-Versand", ok);
                                    break;
                                case TStatusReport::FileFailed:
                                case TStatusReport::MailFailed: ok = false; break;
                            }
                        }));
}

}  // namespace valdoran
