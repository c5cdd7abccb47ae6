/*
 * Maps the service and driver calls of the port interface onto a device file in which the offset
 * is the port number. Manager and service are mere fixed handles without a resource behind them;
 * only the device handle stands for an open descriptor, and just one can be open at a time.
 * Control requests and the direct byte and long calls all end in Transfer, which needs OpenDevice
 * to have succeeded first. Nearly every call leaves its outcome in lastError_, 0 for success.
 */
#include "engine/ports/dev_port_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace valdoran {

namespace {
// Fixed values for the three kinds of handle. None may be 0, because 0 is the failure result of
// the open calls.
constexpr TPortHandle kManagerHandle = 1;
constexpr TPortHandle kServiceHandle = 2;
constexpr TPortHandle kDeviceHandle = 3;
constexpr std::uint32_t kPortSpace = 0x10000;
}  // namespace

DevPortBackend::DevPortBackend(std::string devicePath) : path_(std::move(devicePath)) {}

DevPortBackend::~DevPortBackend() {
    if (fd_ >= 0) ::close(fd_);
}

// Returns false so that a caller can record the code and leave in one statement; Succeed is its
// counterpart and clears an older error.
bool DevPortBackend::Fail(std::uint32_t code) {
    lastError_ = code;
    return false;
}

bool DevPortBackend::Succeed() {
    lastError_ = 0;
    return true;
}

// Checks only that the path can be found. Permission to read and write shows first in OpenDevice.
bool DevPortBackend::DeviceExists() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return Fail(static_cast<std::uint32_t>(errno));
    return Succeed();
}

TPortHandle DevPortBackend::OpenManager(bool /*create*/) {
    Succeed();
    return kManagerHandle;
}

TPortHandle DevPortBackend::OpenService(TPortHandle manager, std::string_view /*name*/,
                                        TServiceAccess /*access*/) {
    if (manager == 0) {
        Fail(EBADF);
        return 0;
    }
    return DeviceExists() ? kServiceHandle : 0;
}

// Nothing can be installed: an existing device is the installed service.
TPortHandle DevPortBackend::CreateService(TPortHandle /*manager*/, std::string_view /*name*/,
                                          std::string_view /*path*/) {
    // The result is 0 in both cases; the error code tells them apart. It is kErrorServiceExists
    // when the device is there, otherwise the errno that DeviceExists has stored.
    if (DeviceExists()) Fail(kErrorServiceExists);
    return 0;
}

bool DevPortBackend::StartService(TPortHandle service) {
    return service != 0 ? Succeed() : Fail(EBADF);
}

bool DevPortBackend::StopService(TPortHandle service) {
    return service != 0 ? Succeed() : Fail(EBADF);
}

bool DevPortBackend::DeleteService(TPortHandle service) {
    return service != 0 ? Succeed() : Fail(EBADF);
}

void DevPortBackend::CloseServiceHandle(TPortHandle /*handle*/) {
    Succeed();
}

TPortHandle DevPortBackend::OpenDevice(std::string_view /*name*/) {
    if (fd_ >= 0) {  // opened without sharing
        Fail(EBUSY);
        return 0;
    }
    // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts. The
    // result goes to a local first, so fd_ changes only after a successful open.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        Fail(static_cast<std::uint32_t>(errno));
        return 0;
    }
    fd_ = fd;
    Succeed();
    return kDeviceHandle;
}

bool DevPortBackend::CloseDevice(TPortHandle device) {
    if (device != kDeviceHandle || fd_ < 0) return Fail(EBADF);
    // fd_ is emptied before the close, so even a failing close leaves the backend closed and the
    // destructor cannot close the same number again.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? Succeed() : Fail(static_cast<std::uint32_t>(errno));
}

bool DevPortBackend::Transfer(bool write, std::uint32_t port, std::uint8_t* bytes, std::size_t n) {
    if (fd_ < 0) return Fail(EBADF);
    // The whole access must lie inside the 64 K port space. With n = 4 the last permitted port is
    // 0xFFFC; 0xFFFD would reach past 0xFFFF. Testing n == 0 here also turns away a request whose
    // width yields no bytes.
    if (n == 0 || port > kPortSpace - n) return Fail(EINVAL);
    // pread and pwrite take the offset with the call, so no separate seek is needed and the file
    // position plays no part.
    const ssize_t done = write ? ::pwrite(fd_, bytes, n, static_cast<off_t>(port))
                               : ::pread(fd_, bytes, n, static_cast<off_t>(port));
    if (done < 0) return Fail(static_cast<std::uint32_t>(errno));
    // A partial transfer counts as an error, since the value would be incomplete.
    if (static_cast<std::size_t>(done) != n) return Fail(EIO);
    return Succeed();
}

bool DevPortBackend::Control(TPortHandle device, std::uint32_t code,
                             std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    if (device != kDeviceHandle || fd_ < 0) return Fail(EBADF);
    // Accepted without any action: port access here goes through the device file in either mode.
    if (code == kIoctlDirectOn || code == kIoctlDirectOff) return Succeed();
    if (code != kIoctlReadPort && code != kIoctlWritePort) return Fail(EINVAL);
    if (input.size() < kPortRequestSize) return Fail(EINVAL);
    const std::uint32_t port = RequestField(input, 0);
    const std::size_t n = PortWidthBytes(RequestField(input, 1));
    // Room for the widest access of four bytes; PortWidthBytes must not give more, or Transfer
    // would run past the array.
    std::uint8_t bytes[4] = {};
    if (code == kIoctlReadPort) {
        if (output.size() < kPortReplySize) return Fail(EINVAL);
        if (!Transfer(false, port, bytes, n)) return false;
        std::uint32_t v = 0;
        // The byte of the lowest port becomes the lowest byte of the value: 0x34 followed by 0x12
        // gives 0x1234. Bytes beyond n stay 0 in the reply.
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        SetRequestField(output, 0, v);
        return true;
    }
    const std::uint32_t v = RequestField(input, 2);
    // All four bytes are prepared, but Transfer sends only the first n, so a narrow write uses the
    // low end of the value: 0x1234 with a width of one byte sends 0x34.
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return Transfer(true, port, bytes, n);
}

bool DevPortBackend::InByte(std::uint16_t port, std::uint8_t& value) {
    return Transfer(false, port, &value, 1);
}

bool DevPortBackend::OutByte(std::uint16_t port, std::uint8_t value) {
    return Transfer(true, port, &value, 1);
}

// Reads into a local buffer, so value keeps its old content when the transfer fails. A port above
// 0xFFFC fails with EINVAL.
bool DevPortBackend::InLong(std::uint16_t port, std::uint32_t& value) {
    std::uint8_t bytes[4] = {};
    if (!Transfer(false, port, bytes, 4)) return false;
    value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return true;
}

bool DevPortBackend::OutLong(std::uint16_t port, std::uint32_t value) {
    std::uint8_t bytes[4];
    // Lowest byte first, the reverse of InLong: 0x12345678 goes out as 78, 56, 34, 12 to four
    // successive ports, whatever the byte order of the machine.
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return Transfer(true, port, bytes, 4);
}

}  // namespace valdoran
