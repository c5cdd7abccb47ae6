#pragma once
// TIOPORT, the port driver component: reads and writes bytes, 16-bit and
// 32-bit values at port addresses of PC hardware (IO cards on the bus, the
// parallel port) through a port backend (engine/ports/port_backend.h).
//
// Creating it starts the driver service (installing it when it cannot be
// opened), opens the driver's device and asks for direct mode when the
// direct flag says so. Then every access is either a request to the driver
// (direct mode 0) or a port instruction of the program (direct mode 1).
// Destroying it closes the device and stops and removes the service, so
// each run of the program starts the driver again.
//
// A component whose device could not be opened is unusable: ReadPort gives
// 254 with ok false, WritePort gives ok false.
//
// Verbosity level: 0 writes no error lines; above 1 the device open shows
// its outcome and debug messages are on while the component is created;
// above 2 more debug texts, and the trace file "TRACE.TXT" is started empty
// and holds them (trace mode 3 while creating; afterwards the trace mode is
// 0 and the debug switch as it was).
//
// Error lines, after each service call, the device open, the direct mode
// request and a failed close, when the backend reports a code that is not 0
// and not 997: "* " + operation + " " + detail + ":" + the system's text
// for the code (at most 199 characters) + " " + the code, cut to 255, to
// WriteTraceText. A trace file that cannot be written loses its lines; it
// never stops the component.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ports/port_backend.h"

namespace valdoran {

// The device of the driver.
inline constexpr const char* kPortDeviceName = "zlportio";

class TIOPORT {
  public:
    // `path` is the driver's file, `name` the service's name (cut to 255
    // characters). ok is cleared when the device cannot be opened.
    TIOPORT(std::unique_ptr<IPortBackend> backend, std::string_view path, std::string_view name,
            std::int16_t direct, std::int16_t level, bool& ok);
    ~TIOPORT();
    TIOPORT(const TIOPORT&) = delete;
    TIOPORT& operator=(const TIOPORT&) = delete;

    // Closes the device and removes the service (only while the device is open).
    void CloseDriver();
    // Direct access on (mode above 0) or off (0); the mode is taken whatever
    // the driver answers. Nothing while the device is not open.
    void SetDirectMode(std::int16_t mode);

    // width: kPortWidthByte, kPortWidthWord (the port and the port + 1) or
    // kPortWidthLong. The value of a failed read has no meaning.
    std::uint32_t ReadPort(std::uint32_t port, std::uint32_t width, bool& ok);
    void WritePort(std::uint32_t port, std::uint32_t width, std::uint32_t value, bool& ok);
    std::uint8_t ReadPortByte(std::uint16_t port, bool& ok);
    std::uint16_t ReadPortWord(std::uint16_t port, bool& ok);
    void WritePortByte(std::uint16_t port, std::uint8_t value, bool& ok);
    void WritePortWord(std::uint16_t port, std::uint16_t value, bool& ok);

    std::int16_t DirectMode() const { return directMode_; }
    bool Usable() const { return usable_; }
    bool Opened() const { return opened_; }
    const std::string& ServiceName() const { return serviceName_; }
    std::int16_t Level() const { return level_; }
    // The backend's error code after the last driver call.
    std::uint32_t LastErrorCode() const { return lastError_; }
    IPortBackend& Backend() { return *backend_; }

  private:
    bool DriverStart(std::string_view name);  // true: the service could be opened
    bool DriverInstall(std::string_view path, std::string_view name);
    bool OpenPortDevice();
    // Pending messages handled, the backend's code taken, the error line written.
    void CheckCall(std::string_view operation, std::string_view detail);
    void Debug(std::string_view text);
    bool Request(std::uint32_t code, std::uint32_t port, std::uint32_t width, std::uint32_t value,
                 std::uint32_t& reply);

    std::unique_ptr<IPortBackend> backend_;
    TPortHandle device_ = 0;
    std::string serviceName_;
    std::int16_t directMode_ = 1;
    bool usable_ = true;
    bool opened_ = false;
    std::int16_t level_ = 0;
    std::uint32_t lastError_ = 0;
};

}  // namespace valdoran
