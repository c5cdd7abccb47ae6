#pragma once
// The simulated port backend: a driver service that exists once it is
// created, a device that opens while the service runs, and a port space of
// 64 KiB in memory that the requests and the port instructions read and
// write. Nothing outside the program is touched; tests look at the port
// space, at the calls made, and script failures of single calls.
//
// A fresh backend has no service (as after the last run of the program
// removed it): the component installs it first.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ports/port_backend.h"

namespace valdoran {

enum class TPortCall : std::uint8_t {
    OpenManager,
    OpenService,
    CreateService,
    StartService,
    StopService,
    DeleteService,
    OpenDevice,
    CloseDevice,
    ReadRequest,
    WriteRequest,
    DirectOnRequest,
    DirectOffRequest,
    PortInstruction,
};

class SimulatedPortBackend : public IPortBackend {
  public:
    static constexpr std::size_t kPortCount = 0x10000;

    explicit SimulatedPortBackend(bool serviceInstalled = false, bool serviceRunning = false)
        : serviceInstalled_(serviceInstalled), serviceRunning_(serviceRunning) {}

    // --- what tests see and script
    std::array<std::uint8_t, kPortCount> ports{};
    std::vector<TPortCall> calls;  // every call but the closing of handles, in order
    // A call of that kind fails with the code until the entry is removed.
    std::map<TPortCall, std::uint32_t> failures;

    bool ServiceInstalled() const { return serviceInstalled_; }
    bool ServiceRunning() const { return serviceRunning_; }
    bool DeviceOpen() const { return deviceOpen_; }
    bool DirectGranted() const { return directGranted_; }
    int CallCount(TPortCall call) const;

    // --- IPortBackend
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
    // Logs the call; false (and the scripted code) when it is to fail.
    bool Enter(TPortCall call);
    bool Fail(std::uint32_t code);
    TPortHandle FailHandle(std::uint32_t code);
    bool Succeed();
    bool Request(std::uint32_t code, std::span<const std::uint8_t> input,
                 std::span<std::uint8_t> output);

    bool serviceInstalled_;
    bool serviceRunning_;
    bool deviceOpen_ = false;
    bool directGranted_ = false;
    std::uint32_t lastError_ = 0;
    TPortHandle nextHandle_ = 1;
    TPortHandle device_ = 0;
};

}  // namespace valdoran
