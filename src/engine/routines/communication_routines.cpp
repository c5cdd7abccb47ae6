// The communication routines: the program's role and the master's state
// from the slave link, the data modem and the GSM phone with its SMS
// through the slave service (slave_service.h), and the status mail.
//
// A phone or modem routine hands its exchange to the service and returns
// at once: its result variables hold kComPending (255) until the exchange
// has ended, then the result is written into them, in a later cycle. A
// call of the same routine while its exchange runs starts nothing and
// answers kComPending again. A result arrives only within the run that
// asked for it, and only into a project variable (a var argument that is
// a local of a user routine gets kComPending alone). Modemok() answers
// the outcome of the last finished "ATE0" probe and starts the next one.
// SendStatusMail writes its file and starts the mail; a mail that fails
// later leaves its error in the run protocol.

#include <cstdio>
#include <memory>
#include <set>
#include <utility>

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
#include "project/variables/variable_access.h"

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

// The routines whose exchange runs (procedures by number, functions by
// number + 1000), and the run they belong to.
std::set<int> pendingRoutines;
std::uint32_t exchangeRun = 0;
int lastModemProbe = kComNoLink;

constexpr int FunctionKey(int n) { return n + 1000; }

// Where one call's results go: into its argument block while the call
// runs, into the caller's variables when its exchange ends later.
class TRoutineResults {
  public:
    TRoutineResults(ProjectModel& m, TSysParamBlock& block, int key)
        : m_(m), block_(&block), args_(block), key_(key), run_(exchangeRun) {}
    bool Delivered() const { return delivered_; }
    // The call has returned: what follows goes to the variables.
    void Detach() { block_ = nullptr; }
    bool Current() const { return block_ != nullptr || run_ == exchangeRun; }
    void Set(int k, Extended v) {
        if (block_) {
            SetArgValue(*block_, k, v);
            return;
        }
        if (!Current() || args_.kinds[k - 1] != pkVar) return;
        const int cls = NormalizeOperandClass(args_.classes[k - 1]);
        if (cls > 2) return;  // a routine's local: gone with the routine's frame
        SetVariableValue(m_, cls, args_.numbers[k - 1], TReal6::From(v));
    }
    void Text(int n, const std::string& text) {
        if (Current() && IsTextVarNrValid(m_, n)) StoreReceived(m_, n, text);
    }
    // The exchange has ended: the routine may start the next one.
    void Finish() {
        delivered_ = true;
        if (run_ == exchangeRun) pendingRoutines.erase(key_);
    }

  private:
    ProjectModel& m_;
    TSysParamBlock* block_;
    TSysParamBlock args_;  // the kinds and addresses of the arguments
    int key_;
    bool delivered_ = false;
    std::uint32_t run_;
};

using TPendingArgs = std::initializer_list<std::pair<int, Extended>>;

// Starts routine `key`'s exchange: `line` fills the outcome beside the run,
// `deliver` writes it through the results on the loop's thread. Until then
// the arguments `pending` hold their values. A call while the routine's
// exchange runs only writes `pending`.
template <class Outcome, class Line, class Deliver>
void StartExchange(ProjectModel& m, TSysParamBlock& block, int key, TPendingArgs pending, Line line,
                   Deliver deliver) {
    auto results = std::make_shared<TRoutineResults>(m, block, key);
    if (!pendingRoutines.insert(key).second) {
        for (const auto& [k, v] : pending) results->Set(k, v);
        return;
    }
    auto outcome = std::make_shared<Outcome>();
    ISlaveService* service = &SlaveService();
    service->RunExchange([service, outcome, line] { line(*service, *outcome); },
                         [service, results, outcome, deliver] {
                             results->Finish();
                             deliver(*service, *results, *outcome);
                         });
    if (!results->Delivered())
        for (const auto& [k, v] : pending) results->Set(k, v);
    results->Detach();
}

struct TSmsOutcome {
    int error = kComNoLink;
    TSmsMessage sms;
};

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

void EndRoutineExchanges() {
    ++exchangeRun;
    pendingRoutines.clear();
    lastModemProbe = kComNoLink;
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
    d.RegisterFunction(fnModemok, [&m](TSysParamBlock& block, bool&) -> Extended {
        StartExchange<int>(
            m, block, FunctionKey(fnModemok), {},
            [](ISlaveService& s, int& error) { error = s.ModemCommand("ATE0"); },
            [](ISlaveService&, TRoutineResults& r, int error) {
                if (r.Current()) lastModemProbe = error;
            });
        return lastModemProbe == 0 ? 1 : 0;
    });
    d.RegisterProcedure(prInitmodem, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            StartExchange<bool>(
                                m, block, prInitmodem, {{1, kComPending}},
                                [](ISlaveService& s, bool& ready) { ready = s.InitModem(); },
                                [](ISlaveService&, TRoutineResults& r, bool ready) { r.Set(1, ready ? 1 : 0); });
                        }));
    d.RegisterProcedure(prInitHandy, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const int pin = RealToWordLimited(ArgValue(block, 1));
                            const int port = RealToByte(ArgValue(block, 2));
                            const bool test = RealToByte(ArgValue(block, 3)) != 0;
                            if (port < 1 || port > 4 || pin < 1 || pin > 9999) {
                                SetArgValue(block, 4, kComNoLink);
                                return;
                            }
                            // A PIN keeps its four digits: 0123 is not 123.
                            char digits[8];
                            std::snprintf(digits, sizeof digits, "%04d", pin);
                            const std::string text = digits;
                            StartExchange<int>(
                                m, block, prInitHandy, {{4, kComPending}},
                                [port, text, test](ISlaveService& s, int& error) {
                                    error = s.InitHandy(port, text, test);
                                },
                                [](ISlaveService&, TRoutineResults& r, int error) { r.Set(4, error); });
                        }));
    d.RegisterProcedure(prHandyRegstat, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            struct Outcome {
                                int error = kComNoLink, status = 0;
                            };
                            StartExchange<Outcome>(
                                m, block, prHandyRegstat, {{1, 0}, {2, kComPending}},
                                [](ISlaveService& s, Outcome& o) { o.error = s.holregisterstatus(o.status); },
                                [](ISlaveService&, TRoutineResults& r, const Outcome& o) {
                                    r.Set(1, o.status);
                                    r.Set(2, o.error);
                                });
                        }));
    d.RegisterProcedure(prHandySigQual, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            struct Outcome {
                                int error = kComNoLink, quality = 0, bitError = 0;
                            };
                            StartExchange<Outcome>(
                                m, block, prHandySigQual, {{1, 0}, {2, 0}, {3, kComPending}},
                                [](ISlaveService& s, Outcome& o) { o.error = s.holsignalqual(o.quality, o.bitError); },
                                [](ISlaveService&, TRoutineResults& r, const Outcome& o) {
                                    r.Set(1, o.quality);
                                    r.Set(2, o.bitError);
                                    r.Set(3, o.error);
                                });
                        }));
    d.RegisterProcedure(prHandySendMess, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const int number = TextVarArg(block, 1);
                            const int text = TextVarArg(block, 2);
                            if (!IsTextVarNrValid(m, number) || !IsTextVarNrValid(m, text)) {
                                SetArgValue(block, 3, kComNoLink);
                                return;
                            }
                            StartExchange<int>(
                                m, block, prHandySendMess, {{3, kComPending}},
                                [to = GetTextVarText(m, number), body = GetTextVarText(m, text)](
                                    ISlaveService& s, int& error) { error = s.sendhandymessage(to, body); },
                                [](ISlaveService&, TRoutineResults& r, int error) { r.Set(3, error); });
                        }));
    d.RegisterProcedure(prHandyRecMess, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const bool proto = RealToByte(ArgValue(block, 1)) != 0;
                            const int number = TextVarArg(block, 2);
                            const int text = TextVarArg(block, 3);
                            ok = IsTextVarNrValid(m, number) && IsTextVarNrValid(m, text);
                            if (!ok) {
                                SetArgValue(block, 4, 0);
                                SetArgValue(block, 5, kRecArgumentsBad);
                                return;
                            }
                            StartExchange<TSmsOutcome>(
                                m, block, prHandyRecMess, {{4, 0}, {5, kComPending}},
                                [](ISlaveService& s, TSmsOutcome& o) { o.error = s.getsmsmessage(o.sms); },
                                [proto, number, text](ISlaveService& s, TRoutineResults& r, const TSmsOutcome& o) {
                                    if (o.error == 0) {
                                        r.Text(number, o.sms.number);
                                        r.Text(text, o.sms.text);
                                        if (proto) s.WriteComLog("SMS von " + o.sms.number + ":" + o.sms.text);
                                    }
                                    r.Set(4, o.error == 0 ? 1 : 0);
                                    r.Set(5, o.error);
                                });
                        }));
    d.RegisterProcedure(prHandyExecMess, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            const bool proto = RealToByte(ArgValue(block, 1)) != 0;
                            const int target = TextVarArg(block, 2);
                            StartExchange<TSmsOutcome>(
                                m, block, prHandyExecMess, {{3, kComPending}, {4, 0}},
                                [](ISlaveService& s, TSmsOutcome& o) { o.error = s.FetchProjectSms(o.sms); },
                                [proto, target](ISlaveService& s, TRoutineResults& r, const TSmsOutcome& o) {
                                    int assigned = 0;
                                    if (o.error == 0) {
                                        const std::string line = "SMS von " + o.sms.number + ":" + o.sms.text;
                                        if (proto) s.WriteComLog(line);
                                        r.Text(target, line);
                                        // The assignments only within the run that asked.
                                        std::string reply;
                                        if (r.Current()) assigned = s.AnswerProjectSms(o.sms, reply);
                                        // The reply's failure shows in the communication log alone.
                                        if (!reply.empty())
                                            s.RunExchange([&s, to = o.sms.number, reply] { s.sendhandymessage(to, reply); },
                                                          [] {});
                                    }
                                    r.Set(3, o.error);
                                    r.Set(4, assigned);
                                });
                        }));
    // SendStatusMail(Adresse, SendProto): an empty address does nothing;
    // the status file is written before the mail is started.
    d.RegisterProcedure(prSendStatusMail, GuardedProcedure([&d, &context](TSysParamBlock& block, bool& ok) {
                            const RoutineContext& c = context;
                            const int address = TextVarArg(block, 1);
                            ok = IsTextVarNrValid(c.model, address);
                            if (!ok) return;
                            const bool withProtokoll = RealToWordLimited(ArgValue(block, 2)) != 0;
                            switch (StartStatusReport(context, withProtokoll, TextVarDisplayText(c, address),
                                                      "SendStatusMail")) {
                                case TStatusReport::Sent:
                                case TStatusReport::Started: break;
                                case TStatusReport::NoMailService:
                                    FailServiceAbsent(d, false, prSendStatusMail, "E-Mail-Versand", ok);
                                    break;
                                case TStatusReport::FileFailed:
                                case TStatusReport::MailFailed: ok = false; break;
                            }
                        }));
}

}  // namespace valdoran
