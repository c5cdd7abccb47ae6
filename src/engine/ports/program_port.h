#pragma once
// The program's one port driver component and the choice of its backend.
//
// PortBackendSetting is a program setting, never a project's: the real
// port device is used only when the user's program settings choose it
// (a project file cannot reach it). Its default is the simulated backend,
// whose 64 KiB of ports live in memory.
//
// CreateProgramPort runs once at program start when the settings ask for
// the port driver; afterwards ProgramPort() is the component (also when its
// driver could not be started: it is unusable then), nullptr when it was
// not created. The IO card drivers and the port routines reach it there.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/io/io_card_drivers.h"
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

// The program's choice of port backend, kept in the text file
// "Valdoran.ports" in the program folder (the settings record has no place
// for it): a line "backend=devport" chooses the kernel's /dev/port,
// "backend=simulated" (or no file) the simulation. Blank lines and lines
// starting with "#" are skipped; any other line is reported and leaves the
// simulation. `fileName` is a stored (Windows-form) path.
inline constexpr const char* kPortSettingsFile = "Valdoran.ports";
TPortBackendKind ReadPortBackendSetting(std::string_view fileName);

// A new backend of the kind.
std::unique_ptr<IPortBackend> MakePortBackend(TPortBackendKind kind);

// The program's component; nullptr when none was created.
TIOPORT* ProgramPort();
// Replaces the program's component (the old one is destroyed, which closes
// its driver); nullptr leaves none.
void SetProgramPort(std::unique_ptr<TIOPORT> port);

// Creates the program's component (replacing one that exists) with the
// backend of PortBackendSetting, or the one given, the service "zlportio"
// and the driver file "C:\zlportio.sys". driverOk: the component is usable;
// started: its device is open. The result is the component's ok (the
// program's port-driver flag); the caller reports it. It fits the start
// sequence's hook for starting the port driver.
bool CreateProgramPort(int level, bool direct, bool& driverOk, bool& started,
                       std::unique_ptr<IPortBackend> backend = nullptr);

// The number under which IO card drivers know the program's component (in
// their configuration area), 0 when there is none; and the component of a
// number (nullptr for any other).
inline constexpr std::uint32_t kProgramPortId = 1;
std::uint32_t ProgramPortId();
TIOPORT* PortComponentOf(std::uint32_t id);

// What the IO cards are told of the port driver: loaded (the outcome of
// CreateProgramPort), its direct mode, its number.
TPortDriverState ProgramPortDriverState(bool loaded);

}  // namespace valdoran
