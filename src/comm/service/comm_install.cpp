#include "comm/service/comm_install.h"

#include "comm/log/com_log.h"
#include "comm/mail/mail.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/phone/gsm_phone.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/service/project_sms.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

std::string ProgramFile(ValdoranProgram& p, const char* name) {
    std::string folder = p.Session().programFolder;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
    return folder + name;
}

}  // namespace

int TCommSlaveService::ModemCommand(const std::string& command) {
    std::uint8_t result = 0;
    TComError code = ceOk;
    const bool ok = ::valdoran::ModemCommand(command, command, result, code);
    return ok ? 0 : (code != ceOk ? code : result);
}

bool TCommSlaveService::InitModem() {
    TComParamRec& rec = CurrentComParam();
    rec = ComParamFromBytes(program_.Session().comMaster);
    TComDcb dcb;
    if (!OpenComPort(rec, dcb)) return false;
    std::uint8_t result = 0;
    TComError code = ceOk;
    const bool ok = ModemInit(rec.modem, 1, result, code).empty();
    ComParamToBytes(rec, program_.Session().comMaster);
    return ok;
}

int TCommSlaveService::InitHandy(int port, const std::string& pin, bool logCommands) {
    const TComParamRec master = ComParamFromBytes(program_.Session().comMaster);
    int result = 1;
    ::valdoran::InitHandy(pin, logCommands ? 2 : 1, port, result, master.timeoutHs ? master.timeoutHs : 100,
                          master.BaudRate ? master.BaudRate : 9600);
    return result;
}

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

int TCommSlaveService::ExecuteSms(TSmsMessage& message, int& assigned) {
    TSmsRec sms;
    int result = 1;
    assigned = 0;
    HandleProjectSms(program_.Model(), sms, result, assigned);
    if (result == 0) {
        message.number = SmsNumber(sms);
        message.text = SmsText(sms);
    }
    return result;
}

void TCommSlaveService::WriteComLog(const std::string& line) { ::valdoran::WriteComLog(line); }

void InstallComm(ValdoranProgram& program) {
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

}  // namespace valdoran
