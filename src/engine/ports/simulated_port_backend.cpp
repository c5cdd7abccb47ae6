/*
 * Answers service, device and port calls from a few flags and a byte array in memory. A call
 * normally starts in Enter, which logs it and applies a scripted failure before arguments are
 * checked or state changes. Handles come from one rising counter, and 0 stands for failure.
 * Control turns a request code into a logged call and passes it to Request, which decodes the byte
 * buffers, while the port instructions reach the same array directly.
 */
#include "engine/ports/simulated_port_backend.h"

#include <algorithm>

namespace valdoran {

namespace {
// The values are the Win32 error codes for these cases, so LastError reads as it would after a
// real service call.
constexpr std::uint32_t kErrorInvalidFunction = 1;
constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorServiceNotActive = 1062;
}  // namespace

int SimulatedPortBackend::CallCount(TPortCall call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The call is logged before the failure lookup, so CallCount includes calls that were scripted to
// fail. On success the last error is cleared, and a later check in the caller may still set it
// through Fail.
bool SimulatedPortBackend::Enter(TPortCall call) {
    calls.push_back(call);
    const auto it = failures.find(call);
    if (it != failures.end()) return Fail(it->second);
    lastError_ = 0;
    return true;
}

bool SimulatedPortBackend::Fail(std::uint32_t code) {
    lastError_ = code;
    return false;
}

// 0 can stand for failure because nextHandle_ starts at 1: the first handle given out is 1, the
// next 2.
TPortHandle SimulatedPortBackend::FailHandle(std::uint32_t code) {
    lastError_ = code;
    return 0;
}

bool SimulatedPortBackend::Succeed() {
    lastError_ = 0;
    return true;
}

TPortHandle SimulatedPortBackend::OpenManager(bool /*create*/) {
    return Enter(TPortCall::OpenManager) ? nextHandle_++ : 0;
}

TPortHandle SimulatedPortBackend::OpenService(TPortHandle manager, std::string_view /*name*/,
                                              TServiceAccess /*access*/) {
    if (!Enter(TPortCall::OpenService)) return 0;
    // A handle is tested against 0 only, not against the handles given out, so a closed or foreign
    // nonzero value passes.
    if (manager == 0) return FailHandle(kErrorInvalidHandle);
    if (!serviceInstalled_) return FailHandle(kErrorServiceMissing);
    return nextHandle_++;
}

TPortHandle SimulatedPortBackend::CreateService(TPortHandle manager, std::string_view /*name*/,
                                                std::string_view /*path*/) {
    if (!Enter(TPortCall::CreateService)) return 0;
    if (manager == 0) return FailHandle(kErrorInvalidHandle);
    if (serviceInstalled_) return FailHandle(kErrorServiceExists);
    serviceInstalled_ = true;
    return nextHandle_++;
}

bool SimulatedPortBackend::StartService(TPortHandle service) {
    if (!Enter(TPortCall::StartService)) return false;
    if (service == 0) return Fail(kErrorInvalidHandle);
    serviceRunning_ = true;
    return true;
}

bool SimulatedPortBackend::StopService(TPortHandle service) {
    if (!Enter(TPortCall::StopService)) return false;
    if (service == 0) return Fail(kErrorInvalidHandle);
    if (!serviceRunning_) return Fail(kErrorServiceNotActive);
    serviceRunning_ = false;
    // Stopping also withdraws direct access, but deviceOpen_ and device_ stay as they are until
    // CloseDevice.
    directGranted_ = false;
    return true;
}

bool SimulatedPortBackend::DeleteService(TPortHandle service) {
    if (!Enter(TPortCall::DeleteService)) return false;
    if (service == 0) return Fail(kErrorInvalidHandle);
    // Only the installed flag falls. A running service stays running until StopService, and
    // OpenDevice looks at the running flag alone.
    serviceInstalled_ = false;
    return true;
}

// Not logged and not scriptable, but it clears the last error: read LastError before closing a
// handle.
void SimulatedPortBackend::CloseServiceHandle(TPortHandle /*handle*/) {
    lastError_ = 0;
}

TPortHandle SimulatedPortBackend::OpenDevice(std::string_view /*name*/) {
    if (!Enter(TPortCall::OpenDevice)) return 0;
    if (!serviceRunning_) return FailHandle(kErrorServiceMissing);
    deviceOpen_ = true;
    // One device handle is valid at a time, so a second open makes the earlier handle invalid.
    device_ = nextHandle_++;
    return device_;
}

bool SimulatedPortBackend::CloseDevice(TPortHandle device) {
    if (!Enter(TPortCall::CloseDevice)) return false;
    // The open flag is needed beside the comparison: after a close device_ is 0, and a handle of 0
    // would match it.
    if (!deviceOpen_ || device != device_) return Fail(kErrorInvalidHandle);
    deviceOpen_ = false;
    device_ = 0;
    return true;
}

bool SimulatedPortBackend::Control(TPortHandle device, std::uint32_t code,
                                   std::span<const std::uint8_t> input,
                                   std::span<std::uint8_t> output) {
    // A code that is none of the four is logged as DirectOffRequest too; Request then refuses it
    // with kErrorInvalidFunction.
    const TPortCall call = code == kIoctlReadPort    ? TPortCall::ReadRequest
                           : code == kIoctlWritePort ? TPortCall::WriteRequest
                           : code == kIoctlDirectOn  ? TPortCall::DirectOnRequest
                                                     : TPortCall::DirectOffRequest;
    if (!Enter(call)) return false;
    if (!deviceOpen_ || device != device_) return Fail(kErrorInvalidHandle);
    return Request(code, input, output);
}

bool SimulatedPortBackend::Request(std::uint32_t code, std::span<const std::uint8_t> input,
                                   std::span<std::uint8_t> output) {
    if (code == kIoctlDirectOn || code == kIoctlDirectOff) {
        directGranted_ = code == kIoctlDirectOn;
        return Succeed();
    }
    if (code != kIoctlReadPort && code != kIoctlWritePort) return Fail(kErrorInvalidFunction);
    if (input.size() < kPortRequestSize) return Fail(kErrorInvalidParameter);
    if (code == kIoctlReadPort && output.size() < kPortReplySize) {
        return Fail(kErrorInvalidParameter);
    }
    const std::uint32_t port = RequestField(input, 0);
    const std::size_t n = PortWidthBytes(RequestField(input, 1));
    // Subtracting on the constant side avoids an overflow of port + n. With n = 4 the highest
    // accepted port is 65532, whose last byte lies at 65535; unlike InLong, a request does not
    // wrap.
    if (n == 0 || port > kPortCount - n) return Fail(kErrorInvalidParameter);
    if (code == kIoctlReadPort) {
        // The lowest port holds the lowest byte: 0x34 at port and 0x12 at port + 1 give 0x1234 for
        // n = 2.
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(ports[port + i]) << (8 * i);
        SetRequestField(output, 0, v);
    } else {
        const std::uint32_t v = RequestField(input, 2);
        // Bytes of v above the width are dropped: 0x1234 with n = 1 stores 0x34.
        for (std::size_t i = 0; i < n; ++i)
            ports[port + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return Succeed();
}

bool SimulatedPortBackend::InByte(std::uint16_t port, std::uint8_t& value) {
    // A scripted failure returns before value is written, so the caller's variable keeps its old
    // content.
    if (!Enter(TPortCall::PortInstruction)) return false;
    value = ports[port];
    return true;
}

bool SimulatedPortBackend::OutByte(std::uint16_t port, std::uint8_t value) {
    if (!Enter(TPortCall::PortInstruction)) return false;
    ports[port] = value;
    return true;
}

// A 32-bit instruction at the top of the space wraps to port 0, as the
// 16-bit port register does.
bool SimulatedPortBackend::InLong(std::uint16_t port, std::uint32_t& value) {
    if (!Enter(TPortCall::PortInstruction)) return false;
    value = 0;
    for (unsigned i = 0; i < 4; ++i) {
        // The cast makes the sum wrap: port 65534 reads 65534, 65535, 0 and 1. Without it the
        // index would run past the array.
        value |= static_cast<std::uint32_t>(ports[static_cast<std::uint16_t>(port + i)]) << (8 * i);
    }
    return true;
}

bool SimulatedPortBackend::OutLong(std::uint16_t port, std::uint32_t value) {
    if (!Enter(TPortCall::PortInstruction)) return false;
    for (unsigned i = 0; i < 4; ++i) {
        ports[static_cast<std::uint16_t>(port + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return true;
}

}  // namespace valdoran
