#pragma once
// What carries out the port accesses of the port driver component (TIOPORT,
// engine/ports/ioport.h): a driver service that is installed, started,
// stopped and removed by name, the driver's device that takes the four I/O
// control requests, and the port instructions of direct mode.
//
// Two backends exist: SimulatedPortBackend (a 64 KiB port space in memory,
// the default) and DevPortBackend (the kernel's /dev/port, used only when
// the program setting chooses it; see engine/ports/program_port.h).
//
// Handles are small numbers, 0 = none. After every call LastError() gives
// the system's error code of that call (0 when it succeeded); a backend may
// use the codes below for the conditions the component looks for.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace valdoran {

using TPortHandle = std::uint32_t;

// The four I/O control requests: device type 0x80FF in the high 16 bits,
// any access, function 1..4 in bits 2-13, buffered transfer.
inline constexpr std::uint32_t PortControlCode(std::uint32_t function) {
    return (0x80FFu << 16) | (0u << 14) | (function << 2) | 0u;
}
inline constexpr std::uint32_t kIoctlReadPort = PortControlCode(1);
inline constexpr std::uint32_t kIoctlWritePort = PortControlCode(2);
inline constexpr std::uint32_t kIoctlDirectOn = PortControlCode(3);
inline constexpr std::uint32_t kIoctlDirectOff = PortControlCode(4);
static_assert(kIoctlReadPort == 0x80FF0004u && kIoctlDirectOff == 0x80FF0010u);

// Request buffers, little-endian 32-bit fields: read takes (port, width,
// unused) and gives the value in 4 bytes; write takes (port, width, value).
inline constexpr std::size_t kPortRequestSize = 12;
inline constexpr std::size_t kPortReplySize = 4;

// Widths of a port access.
inline constexpr std::uint32_t kPortWidthByte = 0;
inline constexpr std::uint32_t kPortWidthWord = 1;
inline constexpr std::uint32_t kPortWidthLong = 2;

// Error codes the component tests for.
inline constexpr std::uint32_t kErrorIoPending = 997;        // never reported as an error
inline constexpr std::uint32_t kErrorServiceExists = 1073;   // creating a service that exists
inline constexpr std::uint32_t kErrorAlreadyExists = 183;    // the same, older form
inline constexpr std::uint32_t kErrorServiceMissing = 1060;  // no service of that name
inline constexpr std::uint32_t kErrorInvalidParameter = 87;

// The rights a service is opened with.
enum class TServiceAccess : std::uint8_t { All, Stop };

class IPortBackend {
  public:
    virtual ~IPortBackend() = default;

    // The service manager, for connecting or (create) for creating services.
    virtual TPortHandle OpenManager(bool create) = 0;
    virtual TPortHandle OpenService(TPortHandle manager, std::string_view name,
                                    TServiceAccess access) = 0;
    // A demand-start kernel driver service named `name` whose file is `path`.
    virtual TPortHandle CreateService(TPortHandle manager, std::string_view name,
                                      std::string_view path) = 0;
    virtual bool StartService(TPortHandle service) = 0;
    virtual bool StopService(TPortHandle service) = 0;
    virtual bool DeleteService(TPortHandle service) = 0;
    virtual void CloseServiceHandle(TPortHandle handle) = 0;

    // The driver's device, opened for reading and writing.
    virtual TPortHandle OpenDevice(std::string_view name) = 0;
    virtual bool CloseDevice(TPortHandle device) = 0;
    // One I/O control request with its input and output buffers; false when
    // the driver refuses it.
    virtual bool Control(TPortHandle device, std::uint32_t code,
                         std::span<const std::uint8_t> input, std::span<std::uint8_t> output) = 0;

    // The port instructions of direct mode: a byte or 32 bits at a port.
    virtual bool InByte(std::uint16_t port, std::uint8_t& value) = 0;
    virtual bool OutByte(std::uint16_t port, std::uint8_t value) = 0;
    virtual bool InLong(std::uint16_t port, std::uint32_t& value) = 0;
    virtual bool OutLong(std::uint16_t port, std::uint32_t value) = 0;

    virtual std::uint32_t LastError() const = 0;
};

// Little-endian 32-bit field k (from 0) of a request buffer.
inline std::uint32_t RequestField(std::span<const std::uint8_t> buffer, std::size_t k) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(buffer[4 * k + i]) << (8 * i);
    }
    return v;
}
inline void SetRequestField(std::span<std::uint8_t> buffer, std::size_t k, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) buffer[4 * k + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The bytes a port access of a width touches: 1, 2 or 4; 0 for another width.
inline std::size_t PortWidthBytes(std::uint32_t width) {
    return width == kPortWidthByte   ? 1
           : width == kPortWidthWord ? 2
           : width == kPortWidthLong ? 4
                                     : 0;
}

}  // namespace valdoran
