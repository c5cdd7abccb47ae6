/*
 * Opens, configures and closes serial devices behind small integer handles and moves single bytes
 * over the line with deadlines. OpenComPort turns a connection record into a control block,
 * registers the device in a table under a mutex and stores the handle in the record; later calls
 * find the device through that handle. The byte routines, the input wait and the error poll work
 * on the current connection and get no device once its exchange was cancelled. A close beside a
 * running exchange is handed to the worker. The rest formats settings as lines for display.
 */
#include "comm/port/serial_port.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "comm/log/com_log.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_devices.h"
#include "comm/protocol/line_protocol.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/trace.h"

namespace valdoran {

namespace {

// Guards the handle table and nextHandle. It is held while the table is searched or changed, not
// while a device is configured, read or written.
std::mutex handleMutex;
// The open devices: each is shared with whoever uses it at the moment.
std::map<int, std::shared_ptr<IComDevice>>& Handles() {
    static std::map<int, std::shared_ptr<IComDevice>> handles;
    return handles;
}
// Runs from 1 to 30000 and then starts again at 1, so a handle fits the record's 16-bit Portid and
// never equals -1, the mark of a closed port.
int nextHandle = 1;

using Clock = std::chrono::steady_clock;

void SleepMicroseconds(unsigned us) {
    // 1500000 becomes 1 s and 500000000 ns. The time is relative (flags 0) and on the monotonic
    // clock, so setting the wall clock does not change the wait.
    timespec t{time_t(us / 1000000u), long(us % 1000000u) * 1000L};
    ::clock_nanosleep(CLOCK_MONOTONIC, 0, &t, nullptr);
}

std::string YesNo(bool b) { return b ? "ja" : "nein"; }

// Fills up with spaces on the right; text already as long as the width stays whole.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

const char* RtsName(int v) {
    static const char* const kNames[] = {"RTS_DISABLE", "RTS_ENABLE", "RTS_HANDSHAKE", "RTS_TOGGLE"};
    return v >= 0 && v <= 3 ? kNames[v] : "RTS-CONTROL";
}
// DcbOf can pass on a 3 for DTR, which this table does not have: it shows as "DTR-CONTROL".
const char* DtrName(int v) {
    static const char* const kNames[] = {"DTR-DISABLE", "DTR-ENABLE", "DTR-HANDSHAKE"};
    return v >= 0 && v <= 2 ? kNames[v] : "DTR-CONTROL";
}

// Builds the control block from the record alone; fields not set here keep the defaults of
// TComDcb. The record's DTR, RTS and flow control settings count only when xcomprotokollart is
// above 0. Otherwise both lines are simply switched on and no flow control is used.
TComDcb DcbOf(const TComParamRec& rec) {
    TComDcb d;
    d.baudRate = rec.BaudRate;
    d.byteSize = rec.DataBits;
    d.parity = rec.Pari;
    d.stopBits = rec.StopBits;
    d.eventChar = rec.comseparatorbyte;
    d.binary = true;
    d.abortOnError = false;
    d.parityCheck = rec.CheckPar != 0;
    d.dsrSensitivity = false;
    if (rec.modem.xcomprotokollart > 0) {
        // Only the low two bits are kept: a stored 5 gives 1.
        d.dtrControl = rec.Dtrstatus & 3;
        d.rtsControl = rec.RtsStatus & 3;
        d.outCtsFlow = rec.OutCtsFlow != 0;
        d.outDsrFlow = rec.OutDsrFlow != 0;
        d.outX = rec.OutXflow != 0;
        d.inX = rec.InXflow != 0;
    } else {
        d.dtrControl = 1;
        d.rtsControl = 1;
        d.outCtsFlow = d.outDsrFlow = d.outX = d.inX = false;
    }
    return d;
}

// The device of the current connection for a byte or a wait: none once the
// exchange that owns the line was cancelled.
std::shared_ptr<IComDevice> LineDevice() {
    // A cancelled exchange gets null even while the port is still open, so callers have to treat
    // null as a line they may not use.
    if (ComWorker().LineCancelled()) return nullptr;
    return ComDeviceOf(CurrentComParam().Portid);
}

}  // namespace

TComLineSnapshot& ComLineSnapshot() {
    static TComLineSnapshot snapshot;
    return snapshot;
}

std::shared_ptr<IComDevice> ComDeviceOf(int handle) {
    // The shared pointer is copied under the lock; a close on another thread right afterwards
    // cannot destroy the device the caller now holds.
    std::lock_guard<std::mutex> lock(handleMutex);
    const auto it = Handles().find(handle);
    return it == Handles().end() ? nullptr : it->second;
}

std::string ComPortName(int port) {
    if (port >= 1 && port <= 9) return "COM" + std::to_string(port);
    // Port 12 gives "\\.\COM12".
    return ("\\\\.\\COM" + std::to_string(port)).substr(0, 20);
}

std::string ComPortProblem(int port) {
    const std::string name = "COM" + std::to_string(port);
    const std::string path = ComDevicePath(port);
    // This opens the device for a moment. An empty answer means it opens now although the port did
    // not, and the general sentence below takes its place.
    const std::string problem = SerialDeviceProblem(path, name);
    return problem.empty() ? "Der Port " + name + " (" + path + ") ist nicht vorhanden oder belegt" : problem;
}

TComOpenDisposition ComOpenDisposition(int port) { return port >= 9 ? OPEN_ALWAYS : OPEN_EXISTING; }

int ComQueueSize(int requested) { return requested < 100 ? 100 : requested; }

bool OpenComPort(TComParamRec& rec, TComDcb& dcb) {
    // The handle is cleared first, so whichever step fails, the record holds no handle; a device
    // not yet registered is let go by its unique_ptr.
    rec.Portid = -1;
    // A device node is never created: both dispositions open an existing port.
    std::unique_ptr<IComDevice> device = MakeComDevice(rec.Port);
    if (!device) return false;
    dcb = DcbOf(rec);
    if (!device->Configure(dcb)) return false;
    rec.Eventmask = 0;
    std::lock_guard<std::mutex> lock(handleMutex);
    const int handle = nextHandle;
    nextHandle = nextHandle >= 30000 ? 1 : nextHandle + 1;
    Handles()[handle] = std::move(device);
    rec.Portid = std::int16_t(handle);
    rec.portOpen = 1;
    return true;
}

int CloseComPort(TComParamRec& rec) {
    TComWorker& worker = ComWorker();
    // The record is compared by address: only a close of the current connection from outside the
    // worker takes this way. Closing directly would take the port from under the exchange that is
    // using it.
    if (&rec == &CurrentComParam() && worker.Busy() && !worker.OnWorker()) {
        // The record and its port are the running exchange's: it gives the
        // line up, and the close follows on the worker.
        worker.Cancel();
        // On the worker OnWorker() holds, so this second call passes the branch above and does the
        // real close. The 0 returned here says only that the close was handed over.
        worker.Enqueue([] { CloseComPort(CurrentComParam()); });
        return 0;
    }
    int result = 0;
    // A record with a negative handle has nothing to close and gives 0; -1 is kept for a handle
    // the table does not know. The flags below are reset in both cases.
    if (rec.Portid >= 0) {
        std::shared_ptr<IComDevice> device;  // let go after the lock: a user may still hold it
        {
            std::lock_guard<std::mutex> lock(handleMutex);
            const auto it = Handles().find(rec.Portid);
            if (it == Handles().end()) {
                result = -1;
            } else {
                device = std::move(it->second);
                Handles().erase(it);
            }
        }
        rec.Portid = -1;
    }
    rec.portOpen = 0;
    rec.modem.modemInitialised = 0;
    rec.modem.verbindaktiv = 0;
    // The block check chosen for a connection ends with it. A copy of the record, such as the
    // probe in CheckComPort, has another address and leaves the setting alone.
    if (&rec == &CurrentComParam()) LineBlockCheck() = TBlockCheck::Checksum;
    return result;
}

void ClearComInput() {
    if (const auto d = LineDevice()) d->ClearInput();
}

void ClearComBuffers() {
    if (const auto d = LineDevice()) {
        d->ClearOutput();
        d->ClearInput();
    }
}

// A closed port and a failed query both read as 0, so a caller cannot tell them from a quiet line.
int ComBytesWaiting(int handle) {
    const auto d = ComDeviceOf(handle);
    const int n = d ? d->BytesWaiting() : -1;
    return n < 0 ? 0 : n;
}

int ComSendQueueCount(int handle) {
    const auto d = ComDeviceOf(handle);
    const int n = d ? d->SendQueueCount() : -1;
    // An unknown count is reported as the current connection's send buffer size, that is as a full
    // queue, so a caller waiting for room does not take it for an empty one.
    return n < 0 ? CurrentComParam().TBuff : n;
}

bool GetComModemLines(int handle, TModemLines& lines) {
    const auto d = ComDeviceOf(handle);
    TModemLines read;
    if (!d || !d->GetModemLines(read)) return false;
    lines = read;
    return true;
}

bool SetComModemLines(int handle, bool dtr, bool rts) {
    const auto d = ComDeviceOf(handle);
    return d && d->SetDtrRts(dtr, rts);
}

std::string ComErrorWordText(std::uint32_t word) {
    struct N { std::uint32_t bit; const char* name; };
    static constexpr N kNames[] = {
        {cerBreak, "Break"}, {cerDeviceNotSelected, "DNS"}, {cerFrame, "FRAME"}, {cerIO, "IOE"},
        {cerMode, "MODE"}, {cerOutOfPaper, "OOP"}, {cerOverrun, "OVERRUN"}, {cerTimeout, "PTO"},
        {cerRxOver, "RXOVER"}, {cerRxParity, "RXPARITY"}, {cerTxFull, "TXFULL"},
    };
    // The names follow in table order: a framing error together with an overrun gives the number,
    // then FRAME, then OVERRUN. A word with no listed bit shows its number alone.
    std::string line = "CommError " + std::to_string(word) + " ";
    for (const N& n : kNames)
        if (word & n.bit) line += std::string(" ") + n.name;
    return line;
}

std::uint32_t PollComErrors() {
    const auto d = LineDevice();
    // Without a device, or after a cancel, the word is 0, the same as for a line without errors,
    // and nothing is logged.
    const std::uint32_t word = d ? d->TakeLineErrors() : 0;
    if (word != 0) AppendComLog(ComErrorWordText(word));
    return word;
}

// Waits until the send queue has room, then hands one byte to the device. The code is set afresh
// whatever it held before, so a caller that cares about an earlier error has to test it before
// this call.
void PortSendByte(std::uint8_t byte, TComError& code) {
    TComParamRec& rec = CurrentComParam();
    const auto d = LineDevice();
    if (!d) {
        code = cePortNotFree;
        return;
    }
    code = ceOk;
    // With comsend1byte at 1 the queue must be empty before the next byte; otherwise up to TBuff -
    // 2 bytes may wait, 98 for a TBuff of 100.
    const int limit = rec.comsend1byte == 1 ? 0 : int(rec.TBuff) - 2;
    // timeoutHs counts in steps of 10 ms: 50 gives a deadline 500 ms from now.
    const auto deadline = Clock::now() + std::chrono::milliseconds(int(rec.timeoutHs) * 10);
    for (;;) {
        const int queued = d->SendQueueCount();
        ComLineSnapshot().outQueue = queued < 0 ? 0 : queued;
        // With a limit of 0 or more, a failed query (negative) ends the wait too and leaves it to
        // the write to show whether the line works.
        if (queued <= limit) break;
        TModemLines lines;
        if (d->GetModemLines(lines) && !lines.cts) {
            ComLineSnapshot().holdFlags |= 1;
            // Counts the turns of this loop with CTS low, about one every half millisecond, not
            // the separate waits.
            ++rec.ctsWaitCount;
        }
        if (Clock::now() > deadline) {
            code = ceNoRoom;
            return;
        }
        if (ComWorker().LineCancelled()) {
            code = cePortNotFree;
            return;
        }
        SleepMicroseconds(500);
    }
    ComLineSnapshot().holdFlags &= ~1u;
    // This pause comes before each byte on top of the wait for room and is not covered by the
    // deadline.
    if (rec.transdelayenab != 0 && rec.transDelayMms > 0) SleepMicroseconds(rec.transDelayMms);
    if (!d->WriteByte(byte)) code = ceWriteFailed;
}

// The code is input as well: a byte is read only when it comes in as ceOk, and an earlier error is
// passed on unless the device is gone, which gives cePortNotFree.
void PortReceiveByte(std::uint8_t& byte, TComError& code) {
    TComParamRec& rec = CurrentComParam();
    const auto d = LineDevice();
    if (!d) {
        code = cePortNotFree;
    } else if (code == ceOk) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(int(rec.timeoutHs) * 10);
        bool read = false;
        for (;;) {
            // The queue is looked at before the clock, so a byte already there is taken even with
            // a timeout of 0.
            const int waiting = d->BytesWaiting();
            if (waiting > 0) {
                ComLineSnapshot().readFailed = !d->ReadByte(byte);
                ComLineSnapshot().inQueue = waiting - 1;
                if (ComLineSnapshot().readFailed) code = cePortNotFree;
                read = !ComLineSnapshot().readFailed;
                break;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                code = ceTimeout;
                break;
            }
            if (ComWorker().LineCancelled()) {
                code = cePortNotFree;
                break;
            }
            // The wait is cut into slices of at most 50 ms so that a cancel is noticed between
            // them: with 120 ms left and no byte arriving, about 50, 50 and 20.
            d->WaitReadable(int(left > 50 ? 50 : left));
        }
        if (ComLogSettings().lineLogLevel > 0) {
            std::string line = "<- ";
            // Inside a secret scope the log gets a star in place of the byte's value.
            if (read) line += TComSecretScope::Active() ? std::string("*") : std::to_string(byte);
            if (code != ceOk) line += " Fehler:" + std::to_string(code);
            WriteComLogLevel(ComLogSettings().lineLogLevel, line);
        }
        return;
    }
    // Reached without a device or with an error from an earlier step; of these only cePortNotFree
    // is logged.
    if (ComLogSettings().lineLogLevel > 0 && code == cePortNotFree)
        WriteComLogLevel(ComLogSettings().lineLogLevel, "<-  Fehler:1");
}

bool WaitComInput(int ms) {
    const auto d = LineDevice();
    return d && d->WaitReadable(ms);
}

bool CheckComPort(int& handle, TComDcb& dcb) {
    if (handle >= 0 && ComDeviceOf(handle)) {
        // For an open handle the block is derived from the current record; the device itself is
        // not asked.
        dcb = DcbOf(CurrentComParam());
        return true;
    }
    // The trial runs on a copy: the current record keeps its handle and flags, and closing the
    // copy is not taken for a close of the current connection.
    TComParamRec probe = CurrentComParam();
    probe.RBuff = 1000;
    probe.TBuff = 100;
    if (!OpenComPort(probe, dcb)) {
        if (TraceMode) WriteTraceLine("Der Serielle Port " + ComPortName(probe.Port) +
              " ist nicht vorhanden oder wird von einer anderen Anwendung benutzt\r"
              "Serielle Kommunikation nicht m\xF6glich");
        handle = -1;
        return false;
    }
    CloseComPort(probe);
    // The handle is -1 after success too, because the port opened for the trial is closed again.
    handle = -1;
    return true;
}

std::vector<std::string> ShowDcbLines(const TComDcb& d) {
    return {
        "dBinary " + YesNo(d.binary), "dParity " + YesNo(d.parityCheck),
        "outctsfl " + YesNo(d.outCtsFlow), "outdsrfl " + YesNo(d.outDsrFlow),
        "null " + YesNo(d.nullStrip), "doutx= " + YesNo(d.outX), "dinx= " + YesNo(d.inX),
        "abort " + YesNo(d.abortOnError), std::string("dRtsControl ") + RtsName(d.rtsControl),
        std::string("dDtrControl ") + DtrName(d.dtrControl), "baud " + std::to_string(d.baudRate),
        "xon " + std::to_string(d.xonChar), "xoff " + std::to_string(d.xoffChar),
        "errchar " + std::to_string(d.errorChar), "eofchar " + std::to_string(d.eofChar),
        "evtchar " + std::to_string(d.eventChar),
    };
}

void WriteDcbLines(const TComDcb& dcb, int column, int row) {
    // The row moves down by one for each of the 16 lines: starting at row 3 they end at row 18.
    for (const std::string& line : ShowDcbLines(dcb)) WriteTextAt(column, row++, line);
}

std::vector<std::string> ShowDcbBox(const TComDcb& d) {
    // Name and colon are padded to 20 columns, which puts the values below each other.
    auto flag = [](const char* name, bool v) { return Pad(std::string(name) + ": ", 20) + YesNo(v); };
    std::vector<std::string> lines = {
        flag("Binary", d.binary), flag("Parity", d.parityCheck), flag("out-cts-flow", d.outCtsFlow),
        flag("out-dsr-flow", d.outDsrFlow),
        Pad("Dtr-Control: ", 20) + DtrName(d.dtrControl) + "(" + std::to_string(d.dtrControl) + ")",
        flag("DsrSensitivity", d.dsrSensitivity), flag("TXContinueOnXoff", d.txContinueOnXoff),
        flag("out-xon-xoff", d.outX), flag("in-xon-xoff", d.inX), flag("EnabErrChar", d.errorCharOn),
        flag("null strip", d.nullStrip),
        Pad("RTS-Control: ", 20) + RtsName(d.rtsControl) + "(" + std::to_string(d.rtsControl) + ")",
        flag("error-abort", d.abortOnError),
        "xon-Char " + std::to_string(d.xonChar), "xoff-Char " + std::to_string(d.xoffChar),
        "err-char " + std::to_string(d.errorChar), "eof-char " + std::to_string(d.eofChar),
        "evt-char " + std::to_string(d.eventChar), "", "", "",
    };
    return lines;
}

std::vector<std::string> ShowComLineParams(const TComParamRec& rec) {
    static const char* const kParity[] = {"ohne", "ungerade", "gerade", "mark", "space"};
    static const char* const kStop[] = {"1  Bit", "1,5", "2 Bit"};
    return {
        "BaudRate   :" + std::to_string(rec.BaudRate),
        "Bitzahl    :" + std::to_string(rec.DataBits),
        std::string("Parity     :") + (rec.Pari <= 4 ? kParity[rec.Pari] : "??"),
        std::string("StopBits   :") + (rec.StopBits <= 2 ? kStop[rec.StopBits] : "??"),
    };
}

std::vector<std::string> ShowComParamBox(const TComParamRec& r) {
    const auto& m = r.modem;
    const std::pair<const char*, long> fields[] = {
        {"BaudRate", r.BaudRate}, {"Port", r.Port}, {"DataBits", r.DataBits},
        {"StopBits", r.StopBits}, {"Pari", r.Pari}, {"CheckPar", r.CheckPar},
        {"RBuff", r.RBuff}, {"TBuff", r.TBuff}, {"Timeout(hs)", r.timeoutHs},
        {"Trans-Delay(mms)", r.transDelayMms}, {"transdelayenab", r.transdelayenab},
        {"comsend1byte", r.comsend1byte}, {"comseparatorbyte", r.comseparatorbyte},
        {"usewincomtimeout", r.usewincomtimeout}, {"Dtrstatus", r.Dtrstatus},
        {"RtsStatus", r.RtsStatus}, {"OutCtsFlow", r.OutCtsFlow}, {"OutDsrFlow", r.OutDsrFlow},
        {"OutXflow", r.OutXflow}, {"InXflow", r.InXflow}, {"dcb_eventFLAG", r.dcb_eventFLAG},
        {"dcb_eventCHAR", r.dcb_eventCHAR}, {"dcb_eventTXEMPTY", r.dcb_eventTXEMPTY},
        {"dcb_eventDSR", r.dcb_eventDSR}, {"dcb_eventERR", r.dcb_eventERR},
        {"Eventmask", r.Eventmask}, {"Portid", r.Portid}, {"xcomprotokollart", m.xcomprotokollart},
        {"modembenutzen", m.modembenutzen}, {"gegenstelleisdn", m.gegenstelleisdn},
        {"nebenstelle", m.nebenstelle}, {"lautsprechermodus", m.lautsprechermodus},
        {"lautstaerke", m.lautstaerke}, {"pulswahl", m.pulswahl},
        {"anrufebeantworten", m.anrufebeantworten}, {"beantwortklingelzahl", m.beantwortklingelzahl},
        {"verbindaufbauzeitsec", m.verbindaufbauzeitsec}, {"xantwortwartezeit", m.xantwortwartezeit},
        {"verbindaktiv", m.verbindaktiv}, {"verbindungaufgebaut", m.verbindungaufgebaut},
    };
    std::vector<std::string> lines;
    std::string line;
    int inLine = 0;
    // The 40 fields go three to a line: 13 full lines, and a last one with a single field that is
    // added after the loop.
    for (const auto& [name, value] : fields) {
        // A cell is 30 columns wide, 20 for the name and 10 for the value.
        line += Pad(Pad(name, 20) + std::to_string(value), 30);
        if (++inLine == 3) {
            lines.push_back(line);
            line.clear();
            inLine = 0;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace valdoran
