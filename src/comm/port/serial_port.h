#pragma once
// The serial port driver: the only place that touches a COM port. It
// opens and configures the port of a connection record, moves single bytes
// with the waiting rules the line protocol builds on, watches the line for
// errors, reads the modem lines and shows the port's set-up.
//
// Every wait has a deadline on the monotonic clock and sleeps in the
// kernel until a byte arrives or the deadline passes; the exchanges run on
// a worker beside the event loop (com_worker.h), never on the loop itself.
// A send on a closed port reports 1, a read that fails after a byte was
// reported waiting reports 1: neither passes silently.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/log/com_error.h"
#include "comm/port/com_device.h"
#include "comm/record/com_param_rec.h"

namespace valdoran {

enum TComOpenDisposition : std::uint8_t { OPEN_EXISTING = 3, OPEN_ALWAYS = 4 };

// The last line-status query: bytes waiting, bytes to send, hold flags.
struct TComLineSnapshot {
    int inQueue = 0;
    int outQueue = 0;
    std::uint32_t holdFlags = 0;  // bit 0: waiting for CTS
    bool readFailed = false;
};
TComLineSnapshot& ComLineSnapshot();

// "COM" + n for 1..9, the device path form for 10 and above.
std::string ComPortName(int port);
TComOpenDisposition ComOpenDisposition(int port);
// After a failed OpenComPort: why the port's device did not open, in a
// sentence naming the port and its device.
std::string ComPortProblem(int port);
// The queue sizes the port gets: each at least 100.
int ComQueueSize(int requested);

bool OpenComPort(TComParamRec& rec, TComDcb& dcb);
// Closes the record's port (-1: its handle was not open). The current
// connection is its exchange's while one runs on the line's worker: a close
// from another thread cancels that exchange (its waits end at once with 1)
// and closes the port on the worker right after it; the record is left to
// the exchange until then.
int CloseComPort(TComParamRec& rec);
void ClearComInput();
void ClearComBuffers();
int ComBytesWaiting(int handle);
int ComSendQueueCount(int handle);
// False (the flags unchanged) when the lines cannot be read.
bool GetComModemLines(int handle, TModemLines& lines);
// Raises or lowers DTR and RTS of the open port.
bool SetComModemLines(int handle, bool dtr, bool rts);
// The line error report into the log; the error word (0: none).
std::uint32_t PollComErrors();
std::string ComErrorWordText(std::uint32_t word);

void PortSendByte(std::uint8_t byte, TComError& code);
void PortReceiveByte(std::uint8_t& byte, TComError& code);
// Sleeps until a byte waits on the current port or ms passed.
bool WaitComInput(int ms);
// Opens the current connection's port when the handle is closed (queues of
// 1000 and 100 bytes), reads its control block, closes it again when it
// opened it; false when the port is not there.
bool CheckComPort(int& handle, TComDcb& dcb);

// The diagnostic displays' lines.
std::vector<std::string> ShowDcbLines(const TComDcb& dcb);
std::vector<std::string> ShowDcbBox(const TComDcb& dcb);
std::vector<std::string> ShowComLineParams(const TComParamRec& rec);
std::vector<std::string> ShowComParamBox(const TComParamRec& rec);
// Writes ShowDcbLines at the text screen's column and row.
void WriteDcbLines(const TComDcb& dcb, int column, int row);

// The device of an open handle (null when closed), shared with the caller:
// a close meanwhile leaves it whole until the caller lets it go.
std::shared_ptr<IComDevice> ComDeviceOf(int handle);

}  // namespace valdoran
