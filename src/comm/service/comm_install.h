#pragma once
// The line to the outside served to the program: the slave service of the
// communication routines (the GSM phone, the modem, received SMS and the
// project SMS service), the routines' mail, and the settings loaded at
// start-up (the mail settings, the COM device map, the SMS allow-list).

#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "comm/record/com_param_rec.h"
#include "engine/routines/slave_service.h"

namespace valdoran {

// The routines' exchanges run on the line's worker (ComWorker), one after
// the other; each works on the master's connection record as it was when
// the routine asked, and the modem's state goes back into the master's
// record when the exchange has ended, on the loop's thread.
class TCommSlaveService : public ISlaveService {
  public:
    explicit TCommSlaveService(ValdoranProgram& program) : program_(program) {}
    // The exchanges still waiting are dropped, the running one is waited
    // for, and an end that reaches the loop afterwards is dropped.
    ~TCommSlaveService() override;
    void RunExchange(std::function<void()> line, std::function<void()> done) override;
    int ModemCommand(const std::string& command) override;
    bool InitModem() override;
    int InitHandy(int port, const std::string& pin, bool logCommands) override;
    int holregisterstatus(int& status) override;
    int holsignalqual(int& quality, int& bitError) override;
    int sendhandymessage(const std::string& number, const std::string& text) override;
    std::string SlavePhoneNumber() const override;
    int getsmsmessage(TSmsMessage& message) override;
    int FetchProjectSms(TSmsMessage& message) override;
    int AnswerProjectSms(const TSmsMessage& message, std::string& reply) override;
    void WriteComLog(const std::string& line) override;
    // The command's text word and the text to the slave's phone by SMS.
    bool SendSmsCommand(int command, const std::string& text) override;

  private:
    // The master's record of the exchange running on this thread, else the
    // session's.
    TComParamRec MasterRecord() const;
    ValdoranProgram& program_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Installs the service, the mail hook and the settings; the program owns them.
void InstallComm(ValdoranProgram& program);
// After the program's start: the settings files of the program folder.
void LoadCommSettings(ValdoranProgram& program);
// The device chosen for COMn (a path; the port's default device clears its
// entry) into the COM device map and the map's file in the program folder;
// false when the file could not be written: the choice then holds until
// the program ends and the old file is kept.
bool StoreComDeviceChoice(ValdoranProgram& program, int port, const std::string& path);

}  // namespace valdoran
