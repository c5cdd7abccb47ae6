#include "engine/ports/program_port.h"

#include <string>
#include <utility>

#include "engine/ports/dev_port_backend.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/captions.h"
#include "foundation/messages.h"
#include "project/message_shortcuts.h"

namespace valdoran {

TPortBackendKind PortBackendSetting = TPortBackendKind::Simulated;

namespace {
std::unique_ptr<TIOPORT>& Instance() {
    static std::unique_ptr<TIOPORT> port;
    return port;
}
}  // namespace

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

bool StartPortDriver(std::int16_t level, std::int16_t direct, bool& ok,
                     std::unique_ptr<IPortBackend> backend) {
    ok = true;
    SetProgramPort(nullptr);
    if (!backend) backend = MakePortBackend(PortBackendSetting);
    auto port = std::make_unique<TIOPORT>(std::move(backend), kPortDriverFile, kPortServiceName,
                                          direct, level, ok);
    if (ok) {
        ShowMeldung("Der IO-Port-Treiber gestartet, Direkt:" + std::to_string(port->DirectMode()) +
                    " driverok:" + YesNoStr(port->Usable() ? 1 : 0) +
                    " started:" + YesNoStr(port->Opened() ? 1 : 0));
    } else {
        ShowMessageText(std::string("Der IO-Port-Treiber konnte nicht gestartet werden:") +
                        kPortDriverFile);
    }
    SetProgramPort(std::move(port));
    return ok;
}

}  // namespace valdoran
