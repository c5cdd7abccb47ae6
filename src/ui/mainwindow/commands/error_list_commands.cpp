/*
 * Turns the check results kept in the project model into a text box and into repairs of single
 * entries. A repair maps the entry's element class to a view number and hands it to the element
 * commands; removal runs the repair first and drops the line only when that succeeded. The
 * warnings do not use this list: their text is built anew for each call.
 */
#include "ui/mainwindow/commands/error_list_commands.h"

#include "editing/elements/element_commands.h"
#include "editing/elements/element_delete.h"
#include "engine/language/project_editing.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/colours.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdWarnungen = 233;
constexpr TColorRef kInfoColour = MakeColorRef(255, 255, 225);

// 0 stands for a class without a change dialog, and the repair skips such an entry, so no editable
// class may map to 0. An entry of class 80, for example, is changed through view 5.
int ViewOfErrorClass(int cls) {
    switch (cls) {
        case 73: return 14;
        case 78: return 16;
        case 79: return 17;
        case 80: return 5;
        case 81: return 6;
        default: return 0;
    }
}

}  // namespace

std::string FehlerlisteText(ValdoranProgram& program) {
    const CheckResultList& list = program.Model().checkResults;
    std::string text = "Fehler:\r\n";
    for (std::uint16_t n = 1; n <= list.Count(); ++n) text += list.Line(n).text + "\r\n";
    return text;
}

void ShowFehlerliste(ValdoranProgram& program, TACW& window) {
    ShowTextBoxModeless(window.Ref(), kInfoColour, 70, FehlerlisteText(program), "Fehlerliste");
}

bool RepairFehlerlisteEntry(ValdoranProgram& program, TACW& window, int n) {
    const CheckResultList& list = program.Model().checkResults;
    bool repaired = false;
    // The int is tested before it is narrowed to 16 bits; 65537 would otherwise become 1 and open
    // another entry.
    if (n >= 1 && n <= list.Count()) {
        const TCheckResultLine& line = list.Line(std::uint16_t(n));
        if (const int view = ViewOfErrorClass(line.elementKind)) {
            ElementCommands commands(program.Model(), program.VisuSets());
            repaired = commands.ChangeElement(view, line.elementNumber);
        }
    }
    RepaintWindow(window);
    return repaired;
}

void RemoveFehlerlisteEntry(ValdoranProgram& program, TACW& window, int n) {
    if (n == 0) return;
    if (!RepairFehlerlisteEntry(program, window, n)) {
        ShowWindowMessage(window, "Fehler nicht beseitigt");
        return;
    }
    CheckResultList& list = program.Model().checkResults;
    // The change dialog has run since n was first tested, so the bound is tested again on the list
    // as it is now.
    if (n <= list.Count()) list.RemoveLine(std::uint16_t(n));
    RepaintWindow(window);
}

std::string WarningsText(ValdoranProgram& program, int& clashes) {
    ProjectModel& m = program.Model();
    std::string clashList;
    clashes = 0;
    CheckParamNameClash(m, clashes, clashList);
    std::string text = clashList;
    text += "Nicht benutzte Elemente:\r\n";
    text += ElementDeletion(m, program.VisuSets()).ListUnreferencedElements();
    return text;
}

void ShowWarnings(ValdoranProgram& program, TACW& window) {
    int clashes = 0;
    const std::string text = WarningsText(program, clashes);
    // Without a clash, the heading and its line break take 26 characters, so the box opens from 55
    // characters of element list on. A single clash opens it whatever the length.
    if (text.size() > 80 || clashes > 0)
        ShowTextBoxModal(window.Ref(), kInfoColour, 80, text, "Warnungen und Hinweise");
    else
        ShowWindowMessage(window, "Keine Warnungen oder Hinweise");
}

void RegisterErrorListCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    registry.Register(TDispatcher::Child, kCmdWarnungen,
                      [p](TACW& w, TCommandCode) { ShowWarnings(*p, w); });
}

}  // namespace valdoran
