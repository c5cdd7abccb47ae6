/*
 * Runs two searches through ElementUseAnalysis: a name across the project, shown in the error list
 * view, and the variables of one routine, shown in a text box. NameSuchen remembers its term in
 * SearchName() and finds its hits in the model's checkResults. ShowRoutineVariables reports
 * whether the command was its own, and the registered handler passes the rest to the one
 * registered before.
 */
#include "ui/mainwindow/commands/usage_commands.h"

#include <string>

#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

std::string& SearchName() {
    static std::string name;
    return name;
}

namespace {

constexpr TCommandCode kCmdBenutzteVariable = 364;
constexpr TCommandCode kCmdNameSuchen = 365;
constexpr std::uint16_t kMenuSuchprotokoll = 171;

void NameSuchen(ValdoranProgram& p, TACW& window) {
    std::string name = SearchName();
    if (!AskTextInput(window.Ref(), "Name suchen", "Name", 0, 20, name)) return;
    // Stored only after the input is confirmed, so a cancelled search keeps the earlier name.
    SearchName() = name;
    ProjectModel& m = p.Model();
    ElementUseAnalysis(m).FindNameInProject(name);
    if (m.checkResults.Count() == 0) {
        ShowWindowMessage(window, name + " : nicht gefunden");
        return;
    }
    EnterView(window, nullptr, kViewFehlerliste, kMenuSuchprotokoll, "Suchprotokoll:" + name);
    // Lines count from 1, so 0 opens the view with no line chosen.
    window.currentLine = 0;
    RepaintWindow(window);
}

// The variables of the chosen routine; false for another view.
bool ShowRoutineVariables(ValdoranProgram& p, TACW& window) {
    if (window.viewType != kViewProzeduren && window.viewType != kViewFunktionen) return false;
    const bool functions = window.viewType == kViewFunktionen;
    ProjectModel& m = p.Model();
    const TProcFuncTable& t = functions ? *m.ufuncs : *m.uprocs;
    const int n = window.currentLine;
    // The line must lie within both the table's count and its capacity. A line outside still
    // returns true, so the message isn't followed by the earlier handler.
    if (n < 1 || n > std::min<int>(t.count, kProcFuncCapacity)) {
        ShowMeldung("Kein Objekt gewählt"_cp);
        return true;
    }
    const auto vars = ElementUseAnalysis(m).ListRoutineVariables(functions, n);
    std::string text = (functions ? "Funktion " : "Prozedur ") + t.Find(n)->head.name.str();
    if (vars.empty()) text += "\r\n  keine Variable";
    // One number carries both counters, reads in the low 16 bits and writes above them: 0x00020005
    // gives "Read:5 Write:2".
    for (const auto& [name, counts] : vars)
        text += "\r\n  " + name + " Read:" + std::to_string(counts & 0xffff) +
                " Write:" + std::to_string(counts >> 16);
    ShowTextBoxModal(window.Ref(), kColorRefWhite, 60, text, "Benutzte Variable");
    return true;
}

}  // namespace

void RegisterUsageCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    registry.Register(TDispatcher::Child, kCmdNameSuchen,
                      [p](TACW& w, TCommandCode) { NameSuchen(*p, w); });
    // Fetched and copied before the new registration under the same code takes its place. If there
    // was none, the copy is empty and the command does nothing in other views.
    const TCommandHandler* found = registry.Find(TDispatcher::Child, kCmdBenutzteVariable);
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Child, kCmdBenutzteVariable, [p, before](TACW& w, TCommandCode c) {
        if (ShowRoutineVariables(*p, w)) return;
        if (before) before(w, c);
    });
}

}  // namespace valdoran
