#pragma once
// The connection to the slave over a null-modem cable, a data modem or a
// GSM phone: the slave port opened and closed, the modem initialised,
// dialled, watched and hung up, the password sent, and the connection set
// up. The line parts (marked "worker") run inside an exchange of
// RunSlaveExchange on the current connection record; the link state lives
// in that record (modem.verbindaktiv: 0 none, 1 port open or carrier, 2
// the slave answered).

#include <cstdint>
#include <functional>
#include <string>

#include "comm/log/com_error.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_control.h"

namespace valdoran {

// Program-wide flags of the connection.
struct TSlaveConnectionFlags {
    bool lineWatch = false;     // the idle pass reads the modem lines
    bool updateData = false;    // open the project monitor after connecting (779)
    bool slaveSend = false;
    bool portLost = false;      // the port could not be opened
    bool connectionSymbol = false;  // shown while the carrier is present
    std::string modemLines;     // status panel 2
};
TSlaveConnectionFlags& SlaveConnectionFlags();

// What the link screen shows of the connection. The record and the flags
// are the running exchange's while one runs (the loop's else): their owner
// publishes this copy whole, and the painter reads the copy, never them.
struct TConnectionShown {
    bool connected = false;         // link state above 0
    bool lineWatch = false;         // the flags' lineWatch
    bool connectionSymbol = false;  // the flags' connectionSymbol
};
// Called by the owner of the record and the flags: the exchange on the
// worker when it changed them, the loop while no exchange runs.
void PublishConnectionShown();
TConnectionShown ConnectionShown();

// The modem's direction switch time of the record, in milliseconds.
inline int modemumschaltzeit(const TComParamRec& rec) { return rec.modem.modemumschaltzeitMs; }

void SetSlavePortDefaults(bool notify, bool phone, TComParamRec& rec);
void ResetComPortSettings(TComParamRec& rec);
// worker: closes an open port (logging "winclosecomm "), then opens it
// with the slave defaults; false when it stays closed (the message goes
// to the log and `message`).
bool OpenSlaveComPort(bool notify, bool phone, TComParamRec& rec, std::string& message);
// worker: the modem initialisation with the test level.
void InitSlaveModem(bool answerCalls, int testLevel, TComError& code);
void OpenSlavePortAndModem(bool answerCalls, bool notify, TComError& code, int testLevel,
                           bool phone, std::string& message);
void PrepareSlavePort(bool notify, bool phone, TComError& code, bool initModem, int testLevel,
                      std::string& message);

// worker: dials the slave's own number of `slave` (its prefix through a
// private exchange) and waits for the connection at most the record's
// connection time. connected: 1 when the modem reported a connection.
void DialSlave(const TComParamRec& slave, int& connected);
// The modem lines: changed 1 (CTS or DSR), 2 (carrier); the link state.
int WatchModemLines(int& changed);
void UpdateConnectionState(int& changed);
void ShowModemLines();
// worker: hangs up, the history line, the line watch off, the port closed.
void EndModemConnection();
void PollModemConnect(bool& connected, bool& final, std::string& text);
// worker: command 32 with the password up to 4 times.
void SendSlavePassword(bool& accepted);

// What a connection attempt gives back to the loop.
struct TSlaveConnectResult {
    bool portClosed = false;
    bool modemConnected = false;
    bool passwordSent = false, passwordAccepted = false;
    std::string message;       // a box to show ("" none)
    bool statusRead = false;   // a status read ran during the connection
    TSlaveStatusReply status;  // its bytes, for FinishSlaveStatusRead on the loop
    TComError statusCode = ceOk;
};
// worker: the connection by link kind (cable, modem); the slave record
// gives the number to dial. Once the slave takes commands, the check of
// the block transfers is agreed on (NegotiateBlockCheck).
void ConnectSlave(bool initModem, const TComParamRec& slave, TSlaveConnectResult& result);
void ConnectNullModem(TSlaveConnectResult& result);
void ConnectModem(bool initModem, const TComParamRec& slave, TSlaveConnectResult& result);

// The link state of the current connection.
int SlaveLinkState();
// worker: the master's settings into the current connection, its live
// state (port, flags, link state, line image) kept.
void UseMasterSettings(const TComParamRec& master);

}  // namespace valdoran
