/*
 * Serves the system routines 112 to 125, with which a running project works the slave link.
 * SlaveSysProcHook picks the routine; those that need the line go through StartProc, which starts
 * an exchange on the worker and returns without waiting for it. Results are written to the
 * argument block during the call and to the caller's variables afterwards, with kComPending
 * standing in them meanwhile. The remaining routines answer at once from the message buffer, the
 * model or the callbacks in SlaveProcServices, which InstallSlaveProcs fills in before it sets the
 * hook.
 */
#include "comm/slave/slave_procs.h"

#include <cmath>
#include <memory>

#include "comm/log/com_log.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_protocol.h"
#include "engine/routines/slave_service.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"
#include "project/code/routine_descriptor.h"
#include "project/link/com_vars.h"
#include "project/model/model.h"
#include "project/names/element_names.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// The numbers must stay without a gap and in this order, because the hook tests only the first and
// last and ProcName uses the distance from the first as its index.
enum : int {
    prSlConnect = 112,
    prSlDisconnect = 113,
    prSlStatus = 114,
    prSLStartOstrelPrg = 115,
    prSLProjectStart = 116,
    prSLProjectEnd = 117,
    prSLProjectAbbruch = 118,
    prSlGetData = 119,
    prSlSetValue = 120,
    prSlStoreData = 121,
    prSlGetMessage = 122,
    prSlStoreMessage = 123,
    prZeigmessdatei = 124,
    prGetmesswert = 125,
};

// The index must already be in the range 112 to 125; 119, for example, gives place 7, "SlGetData".
const char* ProcName(int index) {
    static const char* names[] = {"SlConnect",        "SlDisconnect",  "SlStatus",      "SLStartOstrelPrg",
                                  "SLProjectStart",   "SLProjectEnd",  "SLProjectAbbruch", "SlGetData",
                                  "SlSetValue",       "SlStoreData",   "SlGetMessage",  "SlStoreMessage",
                                  "Zeigmessdatei",    "Getmesswert"};
    return names[index - prSlConnect];
}

// Without an installed protocolLine the line is dropped.
void Protocol(const std::string& line) {
    if (SlaveProcServices().protocolLine) SlaveProcServices().protocolLine(line);
}

std::string Success(bool ok) { return " Erfolg:" + BoolToYesNoStr(ok); }

// Rounds to the nearest whole number, halves away from zero, and clamps to a word: 2.5 gives 3, -4
// gives 0 and 70000 gives 65535.
int RoundedWord(Extended v) {
    const long long n = std::llround(v);
    return int(std::clamp<long long>(n, 0, 65535));
}

// Where a call's results go: the argument block while the call runs, the
// caller's variables once its exchange has ended.
class TProcResults {
  public:
    // The arguments are copied at once, because their kinds, classes and numbers are still needed
    // when the block no longer exists.
    explicit TProcResults(TSysParamBlock& block) : block_(&block), args_(block) {}
    // Must be called before the argument block goes away; from then on Set writes to the project's
    // variables.
    void Detach() { block_ = nullptr; }
    // k counts from 1, the arrays from 0. After Detach only an argument passed as a variable can
    // take a result, and without a model the value is dropped.
    void Set(int k, Extended v) {
        const TReal6 value = TReal6::From(v);
        if (block_) {
            block_->values[k - 1] = value;
            return;
        }
        ProjectModel* m = SlaveProcServices().model;
        if (!m || args_.kinds[k - 1] != pkVar) return;
        const int cls = NormalizeOperandClass(args_.classes[k - 1]);
        if (cls > 2) return;  // a routine's local: gone with its frame
        SetVariableValue(*m, cls, args_.numbers[k - 1], value);
    }
    const TSysParamBlock& Args() const { return args_; }

  private:
    // Null once the call has returned, which is how Set tells the two destinations apart.
    TSysParamBlock* block_;
    TSysParamBlock args_;
};

// Runs `line` on the worker and `deliver` on the loop; until then the
// result arguments hold kComPending. A busy line answers ok 0 at once.
template <class Line, class Deliver>
void StartProc(TSysParamBlock& block, std::initializer_list<int> pending, int okArg, Line line,
               Deliver deliver) {
    // Shared with the lambda that delivers, since the exchange can end long after this function
    // has returned.
    auto results = std::make_shared<TProcResults>(block);
    // Tells whether the exchange already ended inside RunSlaveExchange. In that case the results
    // are in the block and the pending marks below must not overwrite them.
    auto delivered = std::make_shared<bool>(false);
    const bool started = RunSlaveExchange({"", false}, line, [results, delivered, deliver] {
        *delivered = true;
        deliver(*results);
    });
    if (!started) {
        // Only the success argument is set for a busy line. For SlStatus that is argument 2, while
        // argument 1 keeps its value.
        results->Set(okArg, 0);
    } else if (!*delivered) {
        for (int k : pending) results->Set(k, kComPending);
    }
    // Comes last, as the pending marks still have to go into the block.
    results->Detach();
}

// Any state but 0 is enough to try a command; SlConnect is stricter and reports success only for
// state 2.
bool Linked() { return SlaveLinkState() != 0; }

// Runs a command that has no payload and whose only result is argument 1: 1 for success, 0 for a
// failure. Without a link it answers 0 at once and leaves the line alone.
void SimpleCommand(TSysParamBlock& block, TSlaveCommand command) {
    if (!Linked()) {
        block.values[0] = TReal6::From(0);
        return;
    }
    // Written by the worker and read afterwards on the loop, so it has to outlive this call. The
    // other routines keep their replies in shared pointers for the same reason.
    auto code = std::make_shared<TComError>(ceOk);
    StartProc(block, {1}, 1,
              [code, command] { SendComReplyBusy(std::uint8_t(SlaveCommandCode(command)), 0, 0, *code); },
              [code](TProcResults& r) { r.Set(1, *code == ceOk ? 1 : 0); });
}

}  // namespace

// One buffer for the whole program. SlGetMessage takes the waiting message from it and leaves the
// bare text there for SlStoreMessage.
TSlaveMessageBuffer& SlaveMessageBuffer() {
    static TSlaveMessageBuffer buffer;
    return buffer;
}

// The model and the callbacks may each be empty, so every user here tests them before use.
TSlaveProcServices& SlaveProcServices() {
    static TSlaveProcServices services;
    return services;
}

// Takes apart "sender:number;text": "4711:12;Pumpe aus" gives sender 4711, text variable 12 and
// "Pumpe aus". Without a colon, or with one in first place, the whole message is the text. If the
// part before the semicolon is not a number, it stays in the text: "4711:ab;x" gives variable 0
// and "ab;x".
void SplitSlaveMessage(std::string_view message, std::string& sender, int& textVar, std::string& text) {
    sender.clear();
    textVar = 0;
    const std::size_t colon = message.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        text = std::string(message);
        return;
    }
    sender = std::string(message.substr(0, colon));
    std::string_view rest = message.substr(colon + 1);
    const std::size_t semi = rest.find(';');
    if (semi != std::string_view::npos && semi > 0) {
        int n = 0;
        bool digits = true;
        for (char c : rest.substr(0, semi)) {
            // Testing n before the next digit is added keeps it at 655359 or less, so a long row
            // of digits cannot overflow the int.
            if (c < '0' || c > '9' || n > 65535) {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) {
            textVar = n;
            rest = rest.substr(semi + 1);
        }
    }
    text = std::string(rest);
}

void SlaveSysProcHook(int index, TSysParamBlock& block, bool& handled) {
    // This range also protects the table access in ProcName. For a foreign number the block stays
    // untouched and handled is false.
    handled = index >= prSlConnect && index <= prGetmesswert;
    if (!handled) return;
    const std::string name = ProcName(index);
    TSlaveProcServices& services = SlaveProcServices();
    switch (index) {
        case prSlConnect: {
            // Both records are fetched here and copied into the lambda, so the worker does not
            // call the services. Without a callback the current connection's record stands in for
            // the master's and an empty one for the slave's.
            const TComParamRec master = services.masterRecord ? services.masterRecord() : CurrentComParam();
            const TComParamRec slave = services.slaveRecord ? services.slaveRecord() : TComParamRec{};
            auto result = std::make_shared<TSlaveConnectResult>();
            StartProc(block, {1}, 1,
                      [master, slave, result] {
                          UseMasterSettings(master);
                          ConnectSlave(true, slave, *result);
                          // The status is read here only if ConnectSlave made a link without
                          // reading it. Setting statusRead makes the delivery below pass the reply
                          // on in either case.
                          if (SlaveLinkState() != 0 && !result->statusRead) {
                              result->statusRead = true;
                              ReadSlaveStatusOnLine(result->status, result->statusCode);
                              // On a link without a modem the answered status is the proof of a
                              // connection, so verbindaktiv moves up to 2. The delivery counts
                              // only link state 2 as success.
                              if (result->statusCode == ceOk && SlaveLinkState() == 1 &&
                                  CurrentComParam().modem.modembenutzen != lkModem)
                                  CurrentComParam().modem.verbindaktiv = 2;
                          }
                      },
                      [name, result](TProcResults& r) {
                          if (result->statusRead) FinishSlaveStatusRead(result->status, result->statusCode);
                          const bool ok = SlaveLinkState() == 2;
                          r.Set(1, ok ? 1 : 0);
                          const std::string line = name + Success(ok);
                          Protocol(line);
                          WriteComLogStamped(line);
                      });
            break;
        }
        case prSlDisconnect: {
            // Having nothing to hang up counts as success, so 1 is set before the test for a
            // linked modem.
            block.values[0] = TReal6::From(1);
            if (CurrentComParam().modem.modembenutzen != lkModem || !Linked()) break;
            const std::string line = name + ":Modemverbindung beenden";
            WriteComLogStamped(line);
            Protocol(line);
            // The pending list is empty, so the argument keeps its 1 while the modem hangs up; a
            // busy line turns it into 0.
            StartProc(block, {}, 1, [] { EndModemConnection(); }, [](TProcResults& r) { r.Set(1, 1); });
            break;
        }
        case prSlStatus: {
            auto reply = std::make_shared<TSlaveStatusReply>();
            auto code = std::make_shared<TComError>(ceOk);
            // No link is required beforehand, unlike for the commands. Both arguments are pending
            // until the reply has arrived.
            StartProc(block, {1, 2}, 2, [reply, code] { ReadSlaveStatusOnLine(*reply, *code); },
                      [name, reply, code](TProcResults& r) {
                          FinishSlaveStatusRead(*reply, *code);
                          const bool ok = *code == ceOk;
                          // A loaded slave whose active flag is also 1 gives 2; loaded but not
                          // active gives 1. After a failed read the caller gets 0 for both
                          // arguments.
                          const int status = SlaveLoaded() == 1 && SlaveActive() == 1 ? 2 : SlaveLoaded();
                          r.Set(1, ok ? status : 0);
                          r.Set(2, ok ? 1 : 0);
                          if (ok) Protocol(name + " " + std::to_string(status) + Success(true));
                      });
            break;
        }
        case prSLStartOstrelPrg: SimpleCommand(block, TSlaveCommand::StartSlaveProgram); break;
        case prSLProjectStart: SimpleCommand(block, TSlaveCommand::StartProject); break;
        case prSLProjectEnd: SimpleCommand(block, TSlaveCommand::EndProject); break;
        case prSLProjectAbbruch: SimpleCommand(block, TSlaveCommand::AbortProject); break;
        case prSlGetData: {
            if (!Linked() || !services.model) {
                block.values[0] = TReal6::From(0);
                break;
            }
            // The lambda keeps this plain pointer, so the model has to live until the exchange has
            // been delivered.
            ProjectModel* m = services.model;
            const int count = m->comExchange.comVars.count;
            auto values = std::make_shared<TSlaveComVarValues>();
            auto received = std::make_shared<int>(0);
            auto code = std::make_shared<TComError>(ceOk);
            StartProc(block, {1}, 1,
                      [count, values, received, code] { ReadSlaveComvarDaten(count, *values, *received, *code); },
                      [m, values, received, code](TProcResults& r) {
                          // A count that differs from the master's is an error code too, so the
                          // project's variables then stay as they are and the result is 0.
                          if (*code == ceOk && *received > 0) {
                              const auto& list = m->comExchange.comVars;
                              // The list may have changed since the call, hence the smaller of the
                              // two counts. The values start at place 1, as place 0 is unused.
                              SetComVarValues(*m, std::size_t(std::min<int>(*received, list.count)), list,
                                              std::span<const TReal6>(values->data() + 1, std::size_t(*received)));
                          }
                          r.Set(1, *code == ceOk ? 1 : 0);
                      });
            break;
        }
        case prSlSetValue: {
            if (!Linked()) {
                block.values[1] = TReal6::From(0);
                break;
            }
            // Operand, value and log text are taken at the time of the call, so a later change of
            // the variable does not alter what is sent or logged. The result belongs to argument
            // 2.
            const int cls = NormalizeOperandClass(block.classes[0]);
            const int number = block.numbers[0];
            const TReal6 value = block.values[0];
            auto code = std::make_shared<TComError>(ceOk);
            std::string text = name + " ";
            if (services.model) text += GetOperandName(*services.model, cls, number);
            text += "=" + std::to_string(double(value.ToExtended()));
            StartProc(block, {2}, 2,
                      [code, cls, number, value] {
                          ExecCommand(std::uint8_t(SlaveCommandCode(TSlaveCommand::SetVariable)),
                                      std::uint16_t(cls), std::uint16_t(number), *code, value);
                      },
                      [code, text](TProcResults& r) {
                          r.Set(2, *code == ceOk ? 1 : 0);
                          Protocol(text + Success(*code == ceOk));
                      });
            break;
        }
        case prSlStoreData: {
            if (!Linked() || !services.model) {
                block.values[0] = TReal6::From(0);
                break;
            }
            const int count = services.model->param.monitorVarZahl;
            auto values = std::make_shared<TSlaveMonitorValues>();
            auto received = std::make_shared<int>(0);
            auto code = std::make_shared<TComError>(ceOk);
            StartProc(block, {1}, 1,
                      [count, values, received, code] { ReadSlaveMonitorDaten(count, *values, *received, *code); },
                      [values, received, code](TProcResults& r) {
                          bool ok = *code == ceOk;
                          const auto& store = SlaveProcServices().storeMonitorRecord;
                          // The store is called only after a good read; a missing or refusing
                          // store gives 0 as well. The count it gets includes value 0, so a
                          // highest index of 5 means 6 values.
                          ok = ok && store && store(*values, *received);
                          r.Set(1, ok ? 1 : 0);
                      });
            break;
        }
        case prSlGetMessage: {
            TSlaveMessageBuffer& buffer = SlaveMessageBuffer();
            // Argument 2 is 0 without a message, 1 for a message from another sender and 2 for one
            // from the slave's own number.
            block.values[1] = TReal6::From(0);
            if (!buffer.waiting) break;
            // Each message is handed out once; the next call answers 0 until waiting is set again.
            buffer.waiting = false;
            std::string sender, text;
            int textVar = 0;
            SplitSlaveMessage(buffer.message, sender, textVar, text);
            buffer.text = text;
            const TComParamRec slave = services.slaveRecord ? services.slaveRecord() : TComParamRec{};
            const std::string own = ComText(slave.modem.ownNumber);
            int ok = 1;
            // An empty own number must not match, otherwise a message without a sender would count
            // as the slave's.
            if (!own.empty() && sender == own)
                ok = 2;
            else
                Protocol("Telnr. erhalten:" + sender + " SlaveTelnr.:" + own);
            block.values[0] = TReal6::From(textVar);
            block.values[1] = TReal6::From(ok);
            break;
        }
        case prSlStoreMessage: {
            const int n = RoundedWord(block.values[0].ToExtended());
            TSlaveMessageBuffer& buffer = SlaveMessageBuffer();
            // With an invalid number the text stays in the buffer, so the project can call again
            // with another one. After a successful store it is cleared, and a repeated call
            // changes nothing.
            if (!services.model || !IsTextVarNrValid(*services.model, n) || buffer.text.empty()) break;
            TTextVarRec& v = services.model->textvars[std::size_t(n)];
            v.text = ClipText(buffer.text, 249);
            v.refCount = 0;
            buffer.text.clear();
            break;
        }
        case prZeigmessdatei: {
            // Number and kind are reduced to their low byte after rounding: 300 becomes 44.
            const int n = RoundedWord(block.values[0].ToExtended()) & 0xFF;
            const int kind = RoundedWord(block.values[1].ToExtended()) & 0xFF;
            // Another number shows nothing and succeeds; a shown file
            // decides the call.
            if (!services.model || n < 1 || n > int(services.model->speicherprozesse.Count())) break;
            handled = services.showMeasurementFile && services.showMeasurementFile(n, kind);
            break;
        }
        case prGetmesswert: {
            const int sp = RoundedWord(block.values[0].ToExtended());
            // The record number is not limited to a word as the other two arguments are, because a
            // file can hold more records than that.
            const int record = int(std::llround(block.values[1].ToExtended()));
            const int column = RoundedWord(block.values[2].ToExtended());
            Extended value = 0;
            // If no value is found, argument 4 keeps what it had.
            if (services.readMeasurementValue && services.readMeasurementValue(sp, record, column, value))
                block.values[3] = TReal6::From(value);
            break;
        }
        default: break;
    }
}

// The services are stored before the hook is set, so the hook finds them from its first call. The
// hook holds no copy and reads the shared ones, and installing again replaces them for every later
// call.
void InstallSlaveProcs(SysRoutineDispatcher& dispatcher, const TSlaveProcServices& services) {
    SlaveProcServices() = services;
    dispatcher.MasterSlaveProcHook = [](int index, TSysParamBlock& block, bool& ok) {
        SlaveSysProcHook(index, block, ok);
    };
}

}  // namespace valdoran
