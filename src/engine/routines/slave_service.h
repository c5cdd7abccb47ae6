#pragma once
// What the communication routines ask of the slave communication beyond
// the link's state (project/link/slave_link.h): the data modem and the GSM
// phone. The slave communication installs its own service; until then the
// default answers that there is no link: no modem, no phone (error 1) and
// no received SMS (error 1).
//
// A routine's exchange with the phone or the modem never holds the run:
// the routine hands it to RunExchange, which runs it on the line's worker
// and hands its end back to the loop's thread. The routine's result
// variables hold kComPending until then; the result is written into them
// when it arrives, in a later cycle (see communication_routines.cpp).

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

// The error code of a phone or modem that does not answer.
inline constexpr int kComNoLink = 1;
// The code a routine's result variable holds while its exchange runs.
inline constexpr int kComPending = 255;

struct TSmsMessage {
    std::string number;
    std::string text;
};

class ISlaveService {
  public:
    virtual ~ISlaveService() = default;
    // Runs one exchange of a routine: `line` (the calls below that talk to
    // the phone or the modem) beside the run, then `done` on the loop's
    // thread. The default runs both before it returns; a service with a
    // line of its own runs `line` on its worker, one exchange after the
    // other.
    virtual void RunExchange(std::function<void()> line, std::function<void()> done) {
        line();
        done();
    }
    // The modem: a command's error (0 ok) and the initialisation's ready flag.
    virtual int ModemCommand(const std::string& /*command*/) { return kComNoLink; }
    virtual bool InitModem() { return false; }
    // The phone on COM port `port`: 0 when it is ready. The PIN arrives as
    // text with every digit it was given and is never written to a log.
    virtual int InitHandy(int /*port*/, const std::string& /*pin*/, bool /*logCommands*/) {
        return kComNoLink;
    }
    virtual int holregisterstatus(int& status) {
        status = 0;
        return kComNoLink;
    }
    virtual int holsignalqual(int& quality, int& bitError) {
        quality = bitError = 0;
        return kComNoLink;
    }
    virtual int sendhandymessage(const std::string& /*number*/, const std::string& /*text*/) {
        return kComNoLink;
    }
    // The slave's own phone number of the slave connection; none without one.
    virtual std::string SlavePhoneNumber() const { return {}; }
    // The next received SMS: 0 and the message, else an error.
    virtual int getsmsmessage(TSmsMessage& /*message*/) { return kComNoLink; }
    // The project SMS service in its halves: the next SMS of an allowed
    // sender fetched from the phone (0 and the message, else the error; on
    // the line), then its variable assignments carried out and the reply
    // text made (on the loop's thread: the number of variables assigned),
    // then the reply sent with sendhandymessage (on the line).
    virtual int FetchProjectSms(TSmsMessage& /*message*/) { return kComNoLink; }
    virtual int AnswerProjectSms(const TSmsMessage& /*message*/, std::string& reply) {
        reply.clear();
        return 0;
    }
    // A line of the communication log.
    virtual void WriteComLog(const std::string& /*line*/) {}
    // Slave command `command` (21: set variable class/number to value): 0
    // when the slave carried it out, else the error.
    virtual int ExecCommand(int /*command*/, int /*cls*/, int /*number*/, TReal6 /*value*/) {
        return kComNoLink;
    }
    // The command as an SMS with its text, after asking the user; true when
    // it was sent.
    virtual bool SendSmsCommand(int /*command*/, const std::string& /*text*/) { return false; }
    // The slave's current values read into the project; false when they
    // could not be read.
    virtual bool ReadSlaveValues() { return false; }
    // One exchange with the slave after the repeated process rounds of a
    // test command: the run protocol's new rows first..last go to the
    // slave. 0 when they went, else the error.
    virtual int ExchangeAfterRounds(int /*first*/, int /*last*/) { return kComNoLink; }
};

// The service the routines use: the one installed, else the default.
ISlaveService& SlaveService();
// Installs a service (null: back to the default); the caller keeps it alive.
void InstallSlaveService(ISlaveService* service);
// Whether a service other than the default is installed.
bool SlaveServiceInstalled();

// Raised while an exchange with the slave runs, so that nothing starts a
// second one inside it.
bool& SlaveExchangeBusy();
// The exchange after the rounds through the installed service, with the
// busy flag raised around it: the service's answer (kComNoLink without a
// link). A call while an exchange runs does nothing and answers
// kComNoLink.
int SlaveExchangeAfterRounds(int first, int last);

// Ends the routines' exchanges of a run (at its start and its end): a
// result that arrives afterwards is dropped, and every routine may start
// an exchange again.
void EndRoutineExchanges();

}  // namespace valdoran
