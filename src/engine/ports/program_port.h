#pragma once
// The program's one port driver component and the choice of its backend.
//
// PortBackendSetting is a program setting, never a project's: the real
// port device is used only when the user's program settings choose it
// (a project file cannot reach it). Its default is the simulated backend,
// whose 64 KiB of ports live in memory.
//
// StartPortDriver runs once at program start when the settings ask for the
// port driver; afterwards ProgramPort() is the component (also when its
// driver could not be started: it is unusable then), nullptr when it was
// not created. The IO card drivers and the port routines reach it there.

#include <cstdint>
#include <memory>

#include "engine/ports/ioport.h"
#include "engine/ports/port_backend.h"

namespace valdoran {

// The driver's service name and file.
inline constexpr const char* kPortServiceName = "zlportio";
inline constexpr const char* kPortDriverFile = "C:\\zlportio.sys";

enum class TPortBackendKind : std::uint8_t {
    Simulated = 0,  // ports in memory
    DevPort = 1,    // the kernel's /dev/port
};

extern TPortBackendKind PortBackendSetting;

// A new backend of the kind.
std::unique_ptr<IPortBackend> MakePortBackend(TPortBackendKind kind);

// The program's component; nullptr when none was created.
TIOPORT* ProgramPort();
// Replaces the program's component (the old one is destroyed, which closes
// its driver); nullptr leaves none.
void SetProgramPort(std::unique_ptr<TIOPORT> port);

// Creates the program's component with the backend of PortBackendSetting
// (or the one given),
// the service "zlportio" and the driver file "C:\zlportio.sys". On success
// the note "Der IO-Port-Treiber gestartet, Direkt:" + the direct mode +
// " driverok:" + yes/no (usable) + " started:" + yes/no (device open);
// otherwise the message "Der IO-Port-Treiber konnte nicht gestartet
// werden:" + the driver file. ok is set first and cleared on failure; the
// result is ok.
bool StartPortDriver(std::int16_t level, std::int16_t direct, bool& ok,
                     std::unique_ptr<IPortBackend> backend = nullptr);

}  // namespace valdoran
