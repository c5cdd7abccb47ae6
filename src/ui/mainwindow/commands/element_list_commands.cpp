#include "ui/mainwindow/commands/element_list_commands.h"

#include <algorithm>
#include <exception>
#include <string>

#include "editing/elements/element_commands.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdNeuVor = 106;
constexpr TCommandCode kCmdNeuHinter = 107;
constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdLoeschen = 113;
constexpr TCommandCode kCmdNeuKopie = 117;

void RunElementCommand(ValdoranProgram& p, TACW& window, TCommandCode code) {
    ElementCommands commands(p.Model(), p.VisuSets());
    commands.projektName = p.FileNames().Name(pfName);
    int current = window.currentLine;
    const int view = window.viewType;
    const char* label = code == kCmdAendern ? "Execption-Ändern: " : "Neu-Exception: ";
    try {
        switch (code) {
            case kCmdNeu: commands.NewElement(view, nmAppend, current); break;
            case kCmdNeuVor: commands.NewElement(view, nmBefore, current); break;
            case kCmdNeuHinter: commands.NewElement(view, nmBehind, current); break;
            case kCmdNeuKopie: commands.NewElementCopy(view, current); break;
            case kCmdAendern: commands.ChangeElement(view, current); break;
            case kCmdLoeschen:
                label = "Löschen-Exception: ";
                commands.DeleteElement(false, view, current);
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        const std::string text = Cp1252(label) + e.what();
        if (const auto& log = MainWindowHooks().communicationLog) log(text);
        ShowWindowError(window, text);
    }
    ElementUseAnalysis(p.Model()).UpdateElementUse();
    window.currentLine = static_cast<std::uint16_t>(std::max(current, 1));
    RepaintWindow(window);
}

}  // namespace

void RegisterElementListCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    for (TCommandCode code :
         {kCmdNeuVor, kCmdNeuHinter, kCmdNeu, kCmdAendern, kCmdLoeschen, kCmdNeuKopie})
        r.Register(TDispatcher::Child, code,
                   [p](TACW& window, TCommandCode c) { RunElementCommand(*p, window, c); });
}

}  // namespace valdoran
