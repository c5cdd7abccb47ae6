#include "ui/mainwindow/commands/element_tool_commands.h"

#include <cerrno>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/messages/system_error.h"
#include "lists/routines/system_element_exports.h"
#include "lists/tools/element_tools.h"
#include "foundation/messages/messages.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdAlleSimulieren = 737;
constexpr TCommandCode kCmdKeineSimulieren = 738;
constexpr TCommandCode kCmdVereinfachen = 761;
constexpr TCommandCode kCmdSystemelementeExportieren = 589;

// The folder the exports propose: the open project's.
std::string ExportFolder() {
    std::string folder = CurrentProjectFolder();
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

void ExportSystemElementFiles(ValdoranProgram& p, TACW& window) {
    TSystemElementExport e;
    e.model = &p.Model();
    e.folder = ExportFolder();
    TWindowRef owner = window.Ref();
    e.chooseFile = [owner](std::string_view caption, std::string_view fileType,
                           std::string_view pattern, const std::string& proposed) {
        std::string name = proposed;
        return AskSaveFileName(owner, fileType, caption, pattern, name) ? name : std::string();
    };
    e.writeFailed = [owner](const std::string& name) {
        ShowError(owner, name + ":" + SystemErrorText(errno));
    };
    ExportSystemElements(e);
}

}  // namespace

void RegisterElementToolCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    ValdoranProgram* p = &program;
    r.Register(D::Child, kCmdVereinfachen, [p](TACW& window, TCommandCode) {
        if (MergeIdenticalElements(p->Model(), p->VisuSets(), int(window.viewType)) > 0)
            RepaintWindow(window);
    });
    r.Register(D::Child, kCmdSystemelementeExportieren,
               [p](TACW& window, TCommandCode) { ExportSystemElementFiles(*p, window); });
    for (const TCommandCode code : {kCmdAlleSimulieren, kCmdKeineSimulieren})
        r.Register(D::Child, code, [p](TACW& window, TCommandCode c) {
            SetIOSimulation(p->Model(), c == kCmdAlleSimulieren);
            RepaintWindow(window);
        });
}

}  // namespace valdoran
