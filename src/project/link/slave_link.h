#pragma once
// What the project needs to know of the slave communication: this
// computer's role in a run and whether the links to a slave, to a remote
// target program or from an active master are up.
//
// Hook:
//   InstallSlaveLink  the slave communication installs its link at start-up;
//                     without one (nullptr) the headless link answers: a
//                     standalone computer with no link active. Tests set the
//                     headless link's fields or install a fake.

#include <cstdint>

namespace valdoran {

// The run mode byte: 0 standalone, 1 master (this computer controls a slave
// that runs the project), 2 slave.
using TRunMode = std::uint8_t;
inline constexpr TRunMode kRunStandalone = 0;
inline constexpr TRunMode kRunMaster = 1;
inline constexpr TRunMode kRunSlave = 2;

class ISlaveLink {
  public:
    virtual ~ISlaveLink() = default;
    virtual TRunMode RunMode() const = 0;
    // The master's status record registers the master as active (its byte 1
    // is not 0); this enables the slave's share of the exchange.
    virtual bool MasterActive() const = 0;
    // A connection to a slave is active.
    virtual bool SlaveLinkActive() const = 0;
    // A connection to a remote target program is active.
    virtual bool RemoteTargetActive() const = 0;
};

class HeadlessSlaveLink : public ISlaveLink {
  public:
    TRunMode RunMode() const override { return runMode; }
    bool MasterActive() const override { return masterActive; }
    bool SlaveLinkActive() const override { return slaveLinkActive; }
    bool RemoteTargetActive() const override { return remoteTargetActive; }

    TRunMode runMode = kRunStandalone;
    bool masterActive = false;
    bool slaveLinkActive = false;
    bool remoteTargetActive = false;
};

// The installed link, or the headless one.
ISlaveLink& SlaveLink();
HeadlessSlaveLink& HeadlessLink();
// nullptr puts the headless link back (the service does not own the link).
void InstallSlaveLink(ISlaveLink* link);
// The headless link back in place with its fields at their defaults.
void ResetSlaveLink();

}  // namespace valdoran
