#pragma once
// The real port backend: the kernel's port device (/dev/port), where the
// byte at file offset n is port n. Reads and writes are pread and pwrite of
// 1, 2 or 4 bytes at the port's offset, for the driver requests and for the
// port instructions of direct mode alike; opening the device needs the
// rights to raw IO (normally root).
//
// There is no driver service to install: the service counts as installed
// when the device exists, and starting, stopping and removing it do
// nothing. The device file is a parameter so that tests can use an
// ordinary file in its place.

#include <string>

#include "engine/ports/port_backend.h"

namespace valdoran {

inline constexpr const char* kDevPortPath = "/dev/port";

class DevPortBackend : public IPortBackend {
  public:
    explicit DevPortBackend(std::string devicePath = kDevPortPath);
    ~DevPortBackend() override;
    DevPortBackend(const DevPortBackend&) = delete;
    DevPortBackend& operator=(const DevPortBackend&) = delete;

    const std::string& DevicePath() const { return path_; }

    TPortHandle OpenManager(bool create) override;
    TPortHandle OpenService(TPortHandle manager, std::string_view name,
                            TServiceAccess access) override;
    TPortHandle CreateService(TPortHandle manager, std::string_view name,
                              std::string_view path) override;
    bool StartService(TPortHandle service) override;
    bool StopService(TPortHandle service) override;
    bool DeleteService(TPortHandle service) override;
    void CloseServiceHandle(TPortHandle handle) override;
    TPortHandle OpenDevice(std::string_view name) override;
    bool CloseDevice(TPortHandle device) override;
    bool Control(TPortHandle device, std::uint32_t code, std::span<const std::uint8_t> input,
                 std::span<std::uint8_t> output) override;
    bool InByte(std::uint16_t port, std::uint8_t& value) override;
    bool OutByte(std::uint16_t port, std::uint8_t value) override;
    bool InLong(std::uint16_t port, std::uint32_t& value) override;
    bool OutLong(std::uint16_t port, std::uint32_t value) override;
    std::uint32_t LastError() const override { return lastError_; }

  private:
    bool DeviceExists();
    bool Transfer(bool write, std::uint32_t port, std::uint8_t* bytes, std::size_t n);
    bool Fail(std::uint32_t code);
    bool Succeed();

    std::string path_;
    int fd_ = -1;
    std::uint32_t lastError_ = 0;
};

}  // namespace valdoran
