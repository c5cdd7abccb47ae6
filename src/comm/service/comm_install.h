#pragma once
// The line to the outside served to the program: the slave service of the
// communication routines (the GSM phone, the modem, received SMS and the
// project SMS service), the routines' mail, and the settings loaded at
// start-up (the mail settings, the COM device map, the SMS allow-list).

#include <memory>

#include "engine/program/program_startup.h"
#include "engine/routines/slave_service.h"

namespace valdoran {

class TCommSlaveService : public ISlaveService {
  public:
    explicit TCommSlaveService(ValdoranProgram& program) : program_(program) {}
    int ModemCommand(const std::string& command) override;
    bool InitModem() override;
    int InitHandy(int port, const std::string& pin, bool logCommands) override;
    int holregisterstatus(int& status) override;
    int holsignalqual(int& quality, int& bitError) override;
    int sendhandymessage(const std::string& number, const std::string& text) override;
    std::string SlavePhoneNumber() const override;
    int getsmsmessage(TSmsMessage& message) override;
    int ExecuteSms(TSmsMessage& message, int& assigned) override;
    void WriteComLog(const std::string& line) override;

  private:
    ValdoranProgram& program_;
};

// Installs the service, the mail hook and the settings; the program owns them.
void InstallComm(ValdoranProgram& program);
// After the program's start: the settings files of the program folder.
void LoadCommSettings(ValdoranProgram& program);

}  // namespace valdoran
