#include "ui/mainwindow/commands/import_commands.h"

#include <memory>
#include <string>

#include "editing/elements/element_import.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/files/paths.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdVariableImport = 546;
constexpr TCommandCode kCmdIOVariableImport = 547;

// The base name (path without ".PRJ") of the project picked; empty when
// the choice was cancelled.
std::string AskOtherProjekt(const char* title) {
    std::string name;
    if (!AskOpenFileName(nullptr, "Projektdatei", title, ".PRJ", name)) return {};
    return StripFileNameExt(name);
}

template <class Rec, std::size_t N, class Import>
void ImportTable(ValdoranProgram& p, TACW& window, const char* title, const char* suffix,
                 const char* question, Import import) {
    const std::string base = AskOtherProjekt(title);
    if (base.empty()) return;
    auto other = std::make_unique<FixedTable<Rec, N>>();
    const std::string file = ProjektFileName(base, suffix);
    if (!ReadTableFile(file, *other)) {
        ShowMeldung("Datei nicht gefunden " + file);
        return;
    }
    const bool singly = AskFrage(question);
    import(p.Model(), *other, singly);
    ElementUseAnalysis(p.Model()).UpdateElementUse();
    RepaintWindow(window);
}

}  // namespace

void RegisterImportCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdVariableImport, [p](TACW& window, TCommandCode) {
        ImportTable<AVAR, kMaxVariablen>(*p, window, "Variable Importieren aus", ".RAV",
                                         "nur bestimmte Variable importieren?", ImportVariablen);
    });
    r.Register(TDispatcher::Main, kCmdIOVariableImport, [p](TACW& window, TCommandCode) {
        ImportTable<IOVAR, kMaxIOVars>(*p, window, "IO-Variable Importieren aus", ".IV2",
                                       "nur bestimmte IO-Variable importieren?",
                                       ImportIOVariablen);
    });
}

}  // namespace valdoran
