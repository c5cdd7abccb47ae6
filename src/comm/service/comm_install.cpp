/*
 * Serves the program's routines with the phone, the modem and SMS, mostly by forwarding to the
 * free functions of the same name and turning their output parameters into return values.
 * RunExchange takes a copy of the master's connection record, runs a job on it on ComWorker and
 * then runs the end step given with it. Methods called inside that job find the copy through a
 * thread-local pointer; outside a job they use the session's record. InstallComm registers the
 * service and the hooks, and LoadCommSettings reads the files that SMS, mail and COM ports depend
 * on.
 */
#include "comm/service/comm_install.h"

#include "comm/log/com_log.h"
#include "comm/mail/mail.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/phone/gsm_phone.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/service/project_sms.h"
#include "engine/language/project_editing.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

// A separator is added only where one is missing: "C:\VAL" and "C:\VAL\" both give
// "C:\VAL\SMSALLOW.TXT". An empty folder gives the bare name, so the file is then looked for
// relative to the current folder.
std::string ProgramFile(ValdoranProgram& p, const char* name) {
    std::string folder = p.Session().programFolder;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
    return folder + name;
}

// The exchange that runs on this thread: the master's record it works on,
// and whether it changed the modem's state.
struct TExchangeRecord {
    TComParamRec master;
    bool modemChanged = false;
};
// Thread-local, so a job on the worker never makes the loop's thread see its record; there the
// pointer stays null.
thread_local TExchangeRecord* exchangeRecord = nullptr;

}  // namespace

// The result is a copy. A change to it is lost unless the caller writes it back, as InitModem
// does.
TComParamRec TCommSlaveService::MasterRecord() const {
    return exchangeRecord ? exchangeRecord->master : ComParamFromBytes(program_.Session().comMaster);
}

// The waiting exchanges are dropped first, so that Join has only the running one to wait for.
// alive_ is released after this body, when the members are destroyed, and from then on the end
// steps find it expired.
TCommSlaveService::~TCommSlaveService() {
    ComWorker().DropWaiting();
    ComWorker().Join();
}

void TCommSlaveService::RunExchange(std::function<void()> line, std::function<void()> done) {
    // The record is filled on the calling thread, so the worker need not read the session. Both
    // lambdas share its ownership, which keeps it alive until the end step has run.
    auto record = std::make_shared<TExchangeRecord>();
    record->master = ComParamFromBytes(program_.Session().comMaster);
    ValdoranProgram* p = &program_;
    std::weak_ptr<int> alive = alive_;
    ComWorker().Enqueue(
        [record, line = std::move(line)] {
            exchangeRecord = record.get();
            line();
            exchangeRecord = nullptr;
        },
        [p, alive, record, done = std::move(done)] {
            if (alive.expired()) return;  // the program has gone
            if (record->modemChanged) {
                // The session's record is read afresh and only three modem fields are replaced, so
                // settings changed while the exchange ran are kept.
                TComParamRec master = ComParamFromBytes(p->Session().comMaster);
                master.modem.modemInitialised = record->master.modem.modemInitialised;
                master.modem.handshakeInEffect = record->master.modem.handshakeInEffect;
                master.modem.modemTested = record->master.modem.modemTested;
                ComParamToBytes(master, p->Session().comMaster);
            }
            // Runs after the write-back, so that the caller's end step already sees the new modem
            // state.
            done();
        });
}

bool TCommSlaveService::SendSmsCommand(int command, const std::string& text) {
    return ::valdoran::SendSmsCommand("", command, text);
}

// 0 means success. On failure the port or protocol error code goes first, and the modem's own
// result byte is returned only when there is no such code.
int TCommSlaveService::ModemCommand(const std::string& command) {
    std::uint8_t result = 0;
    TComError code = ceOk;
    const bool ok = ::valdoran::ModemCommand(command, command, result, code);
    return ok ? 0 : (code != ceOk ? code : result);
}

bool TCommSlaveService::InitModem() {
    TComParamRec& rec = CurrentComParam();
    // The close must come before the record is replaced: the assignment overwrites Portid, the
    // only hold this method has on the port that is still open.
    CloseComPort(rec);
    rec = MasterRecord();
    TComDcb dcb;
    if (!OpenComPort(rec, dcb)) return false;
    std::uint8_t result = 0;
    TComError code = ceOk;
    const bool ok = ModemInit(rec.modem, 1, result, code).empty();
    // The new modem state is kept even when the initialisation failed. Inside an exchange it goes
    // into the exchange's copy, and RunExchange carries it to the session later.
    if (exchangeRecord) {
        exchangeRecord->master.modem = rec.modem;
        exchangeRecord->modemChanged = true;
    } else {
        // The session's record is stored as closed, because the open port belongs to the live
        // record from CurrentComParam.
        TComParamRec master = rec;
        master.Portid = -1;
        master.portOpen = 0;
        ComParamToBytes(master, program_.Session().comMaster);
    }
    return ok;
}

// A zero in the master's record counts as not set: timeoutHs 0 becomes 100 and BaudRate 0 becomes
// 9600. The log level is 2 when commands are to be logged, otherwise 1.
int TCommSlaveService::InitHandy(int port, const std::string& pin, bool logCommands) {
    const TComParamRec master = MasterRecord();
    int result = 1;
    ::valdoran::InitHandy(pin, logCommands ? 2 : 1, port, result, master.timeoutHs ? master.timeoutHs : 100,
                          master.BaudRate ? master.BaudRate : 9600);
    return result;
}

// As in the other wrappers here, result starts at 1, so a call that leaves it untouched counts as
// failed.
int TCommSlaveService::holregisterstatus(int& status) {
    int result = 1;
    ::valdoran::holregisterstatus(status, result);
    return result;
}

int TCommSlaveService::holsignalqual(int& quality, int& bitError) {
    int result = 1;
    ::valdoran::holsignalqual(quality, bitError, result);
    return result;
}

int TCommSlaveService::sendhandymessage(const std::string& number, const std::string& text) {
    int result = 1;
    ::valdoran::sendhandymessage(number, text, result);
    return result;
}

std::string TCommSlaveService::SlavePhoneNumber() const {
    const TComParamRec slave = ComParamFromBytes(program_.Session().comSlave);
    return ComText(slave.modem.ownNumber);
}

// The phone's error is passed on as it is, and an empty mailbox is reported as 1. In both cases
// message keeps its old content.
int TCommSlaveService::getsmsmessage(TSmsMessage& message) {
    TSmsRec sms;
    int got = 0, result = 1;
    GetNextListedSms(sms, got, result);
    if (result != 0) return result;
    if (got == 0) return 1;
    message.number = SmsNumber(sms);
    message.text = SmsText(sms);
    return 0;
}

// message is filled only for result 0; for a refused sender (19) the caller gets the code but not
// the text.
int TCommSlaveService::FetchProjectSms(TSmsMessage& message) {
    TSmsRec sms;
    int result = 1;
    ::valdoran::FetchProjectSms(sms, result);
    if (result == 0) {
        message.number = SmsNumber(sms);
        message.text = SmsText(sms);
    }
    return result;
}

// Returns the number of recognised names, not of values set: a name sent only to ask for its value
// counts too.
int TCommSlaveService::AnswerProjectSms(const TSmsMessage& message, std::string& reply) {
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, message.number);
    SetSmsText(sms, message.text);
    int assigned = 0;
    reply = ::valdoran::AnswerProjectSms(program_.Model(), sms, assigned);
    return assigned;
}

void TCommSlaveService::WriteComLog(const std::string& line) { ::valdoran::WriteComLog(line); }

void InstallComm(ValdoranProgram& program) {
    // The deleter takes the service out of the registry before freeing it, so no pointer to a dead
    // object stays there. It first checks that the registered service is this one, so an unused
    // new service leaves the other registered.
    std::shared_ptr<TCommSlaveService> service(new TCommSlaveService(program), [](TCommSlaveService* s) {
        if (&SlaveService() == s) InstallSlaveService(nullptr);
        delete s;
    });
    // A service installed before (a test's) is kept.
    if (!SlaveServiceInstalled()) {
        InstallSlaveService(service.get());
        program.installedServices.push_back(service);
    }
    ValdoranProgram* p = &program;
    if (!program.Context().sendMail) program.Context().sendMail = [](const std::string& address, const std::string& subject,
                                    const std::string& text, const std::string& attachment) {
        return SendEmail(address, subject, text, attachment);
    };
    // The routines' mail goes on the mail's worker; its end comes back to the loop.
    if (!program.Context().startMail) program.Context().startMail = StartEmail;
    // The number is read from the session at each call, so a later change of the slave's record
    // takes effect without a new installation.
    SmsServiceSettings().slaveNumber = [p] {
        return ComText(ComParamFromBytes(p->Session().comSlave).modem.ownNumber);
    };
    ComLogSettings().logOn = true;
    MarkComLoopThread();
}

void LoadCommSettings(ValdoranProgram& program) {
    LoadMailParams(ProgramFile(program, kMailParamFile), ProgramMailParams());
    LoadMailRec(ProgramMailRec());  // the current folder's
    LoadComDeviceMap(MapPath(ProgramFile(program, kComDeviceMapFile)));
    LoadSmsAllowList(MapPath(ProgramFile(program, "SMSALLOW.TXT")));
}

bool StoreComDeviceChoice(ValdoranProgram& program, int port, const std::string& path) {
    static bool unsaved = false;  // a choice the file does not hold yet is written with the next one
    // The early return needs both: the path is already in force and the file holds it. After a
    // failed save the same choice goes on to be written again.
    if (path == ComDevicePath(port) && !unsaved) return true;
    // The default path is stored as an empty string, which clears the port's entry.
    SetComDevicePath(port, path == DefaultComDevicePath(port) ? std::string() : path);
    unsaved = !SaveComDeviceMap(MapPath(ProgramFile(program, kComDeviceMapFile)));
    return !unsaved;
}

}  // namespace valdoran
