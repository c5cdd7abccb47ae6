/*
 * Holds the program's single TIOPORT and builds it with the chosen backend. CreateProgramPort
 * removes the old component, makes the new one and stores it through SetProgramPort; the other
 * functions look it up through ProgramPort, so they follow each replacement.
 */
#include "engine/ports/program_port.h"

#include <fstream>
#include <string>
#include <utility>

#include "engine/ports/dev_port_backend.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/files/path_map.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

// Read only when CreateProgramPort makes its own backend; a later change does not affect a
// component that exists.
TPortBackendKind PortBackendSetting = TPortBackendKind::Simulated;

namespace {
std::unique_ptr<TIOPORT>& Instance() {
    // Built on first use and destroyed at normal program exit, which closes the driver if it is
    // still open.
    static std::unique_ptr<TIOPORT> port;
    return port;
}
}  // namespace

TPortBackendKind ReadPortBackendSetting(std::string_view fileName) {
    std::ifstream in(MapPath(fileName));
    TPortBackendKind kind = TPortBackendKind::Simulated;
    std::string line;
    // The last valid line wins, and a file that cannot be opened gives no lines and so the
    // simulation. Only trailing blanks are removed, so a leading space makes a line unknown.
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line == "backend=devport") {
            kind = TPortBackendKind::DevPort;
        } else if (line == "backend=simulated") {
            kind = TPortBackendKind::Simulated;
        } else {
            // Returns at once, dropping even a devport choice made by an earlier line.
            ShowFehlerMeldung(std::string(fileName) + ": unbekannte Einstellung " + line);
            return TPortBackendKind::Simulated;
        }
    }
    return kind;
}

std::unique_ptr<IPortBackend> MakePortBackend(TPortBackendKind kind) {
    if (kind == TPortBackendKind::DevPort) return std::make_unique<DevPortBackend>();
    return std::make_unique<SimulatedPortBackend>();
}

TIOPORT* ProgramPort() {
    return Instance().get();
}

void SetProgramPort(std::unique_ptr<TIOPORT> port) {
    Instance().reset();  // the old driver is closed before a new one exists
    Instance() = std::move(port);
}

bool CreateProgramPort(int level, bool direct, bool& driverOk, bool& started,
                       std::unique_ptr<IPortBackend> backend) {
    // The old component must go before the new one is constructed: both use the same service name,
    // so destroying it later would stop and remove the service the new one had just started.
    SetProgramPort(nullptr);
    if (!backend) backend = MakePortBackend(PortBackendSetting);
    bool ok = true;
    auto port = std::make_unique<TIOPORT>(std::move(backend), kPortDriverFile, kPortServiceName,
                                          static_cast<std::int16_t>(direct ? 1 : 0),
                                          static_cast<std::int16_t>(level), ok);
    // Both states are read before the pointer is moved away below.
    driverOk = port->Usable();
    started = port->Opened();
    SetProgramPort(std::move(port));
    return ok;
}

std::uint32_t ProgramPortId() {
    return ProgramPort() != nullptr ? kProgramPortId : 0;
}

TIOPORT* PortComponentOf(std::uint32_t id) {
    return id == kProgramPortId ? ProgramPort() : nullptr;
}

TPortDriverState ProgramPortDriverState(bool loaded) {
    TPortDriverState state;
    const TIOPORT* port = ProgramPort();
    state.loaded = loaded && port != nullptr ? 1 : 0;
    state.directMode = port != nullptr && port->DirectMode() != 0 ? 1 : 0;
    state.component = ProgramPortId();
    return state;
}

}  // namespace valdoran
