#pragma once
// One open serial device beneath the port driver: the POSIX termios port,
// or in tests a device of their own (a port with settable modem lines).
// Waits block only the calling thread and sleep in the kernel (poll).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comm/record/com_param_rec.h"

namespace valdoran {

struct TModemLines {
    bool cts = false, dsr = false, ring = false, rlsd = false;
};

// The device control block this driver sets: what the port was given.
struct TComDcb {
    std::uint32_t baudRate = 0;
    std::uint8_t byteSize = 8, parity = 0, stopBits = 0;
    bool binary = true, parityCheck = false, outCtsFlow = false, outDsrFlow = false;
    bool outX = false, inX = false, abortOnError = false, nullStrip = false;
    bool dsrSensitivity = false, txContinueOnXoff = false, errorCharOn = false;
    std::uint8_t dtrControl = 1, rtsControl = 1;
    std::uint8_t xonChar = 17, xoffChar = 19, errorChar = 0, eofChar = 0, eventChar = 255;
};

// Line error bits of the error word (PollComErrors names them).
enum : std::uint32_t {
    cerBreak = 1u << 0, cerDeviceNotSelected = 1u << 1, cerFrame = 1u << 2, cerIO = 1u << 3,
    cerMode = 1u << 4, cerOutOfPaper = 1u << 5, cerOverrun = 1u << 6, cerTimeout = 1u << 7,
    cerRxOver = 1u << 8, cerRxParity = 1u << 9, cerTxFull = 1u << 10,
};

class IComDevice {
  public:
    virtual ~IComDevice() = default;
    virtual bool Configure(const TComDcb& dcb) = 0;
    // -1 when the query fails.
    virtual int BytesWaiting() = 0;
    virtual int SendQueueCount() = 0;
    virtual bool WriteByte(std::uint8_t byte) = 0;
    virtual bool ReadByte(std::uint8_t& byte) = 0;
    // Sleeps until a byte is waiting or `ms` passed; true when one waits.
    virtual bool WaitReadable(int ms) = 0;
    virtual void ClearInput() = 0;
    virtual void ClearOutput() = 0;
    // False when the device has no modem lines (a pty).
    virtual bool GetModemLines(TModemLines& lines) = 0;
    virtual bool SetDtrRts(bool dtr, bool rts) = 0;
    // Error bits since the last call.
    virtual std::uint32_t TakeLineErrors() = 0;
};

// The POSIX port on a device path; null when it cannot be opened.
std::unique_ptr<IComDevice> OpenPosixComDevice(const std::string& path);

// Which device a port number opens (the default opens the COM map's path).
using TComDeviceFactory = std::function<std::unique_ptr<IComDevice>(int port)>;
void SetComDeviceFactory(TComDeviceFactory factory);  // empty: back to the default
std::unique_ptr<IComDevice> MakeComDevice(int port);

// COMn -> device path: /dev/ttyS(n-1) unless set; the map is kept in a
// text file of "COMn=path" lines in the program folder.
std::string ComDevicePath(int port);
std::string DefaultComDevicePath(int port);
void SetComDevicePath(int port, const std::string& path);  // empty: the default
bool LoadComDeviceMap(const std::string& linuxFile);
bool SaveComDeviceMap(const std::string& linuxFile);
inline constexpr const char* kComDeviceMapFile = "COMPORTS.TXT";

}  // namespace valdoran
