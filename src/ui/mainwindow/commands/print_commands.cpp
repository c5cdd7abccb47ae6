/*
 * Element lists and the flow chart are printed from here, with one table describing each printable
 * list. A print command either names its table row directly or, for "Drucken", finds the row whose
 * open list window matches the window's view. PrintList then settles the kind of list, asks for
 * the print settings and hands both to the list printing together with the project's page header.
 */
#include "ui/mainwindow/commands/print_commands.h"

#include <exception>
#include <memory>

#include "engine/program/program_startup.h"
#include "foundation/drawing/printing.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "lists/install_element_lists.h"
#include "lists/windows/element_list_kinds.h"
#include "lists/windows/definition_printing.h"
#include "lists/windows/list_printing.h"
#include "project/files/file_names.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/print_choice.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/flow_chart_commands.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using TListSlot = std::unique_ptr<TElementListWindow> TElementListWindows::*;

// One printable list: its command, titles, the list window that shows it
// and the kind to print when that window is not open.
struct TPrintedList {
    // 0 marks a list without a print command of its own; it is reached only through ListOfWindow.
    int command;
    const char* title;
    const char* jobName;
    const char* subtitle;
    // A pointer to member, applied to ElementListWindows() at print time, so the row follows the
    // window as it is opened and closed.
    TListSlot slot;
    // A plain function pointer; lists whose kind needs further arguments supply them in a lambda
    // without captures.
    TElementListKind (*kind)(ProjectModel&);
};

// The table has static storage, so the handlers can keep pointers to its rows after registration.
const TPrintedList kPrintedLists[] = {
    {344, "Variablenliste", "AVARLISTE", "Variable", &TElementListWindows::variables,
     [](ProjectModel& m) { return VariableListKind(m, false); }},
    {345, "IO-Variablenliste", "IOVARISTE", "IO-Variable", &TElementListWindows::ioVariables,
     IOVariableListKind},
    {425, "Textvariable", "TEXTVARLISTE", "Textvariable", &TElementListWindows::textVariables,
     [](ProjectModel& m) { return TextVariableListKind(m, TextVariableUses); }},
    {342, "Benutzerdef. Prozeduren", "UPROCLISTE", "Prozeduren", &TElementListWindows::procedures,
     ProcedureListKind},
    {343, "Benutzerdef. Funktionen", "UFUNCLISTE", "Funktionen", &TElementListWindows::functions,
     FunctionListKind},
    {362, "Anweisungsliste", "ANWEISLISTE", "Anweisungen", &TElementListWindows::statements,
     StatementListKind},
    // Printed by "Drucken" in their windows.
    {0, "Bedingungsliste", "BEDINGLISTE", "Bedingungen", &TElementListWindows::conditions,
     ConditionListKind},
    {0, "Prozessvariablenliste", "PVARLISTE", "Prozessvariable",
     &TElementListWindows::processVariables, ProcessVariableListKind},
    {0, "Systemelemente", "SYSELEMLISTE", "Systemelemente", &TElementListWindows::systemElements,
     SystemElementListKind},
};

}  // namespace

TListPrintHeader PrintHeaderOf(ValdoranProgram& program) {
    TListPrintHeader h;
    h.programLine = kListPrintProgramLine;
    h.projectName = program.FileNames().Name(pfName);
    h.projectFile = program.FileNames().Name(pfProjekt);
    h.version = std::to_string(program.Model().param.projektVersion);
    // The time is taken when the header is built, once per print job, and cut to 40 characters.
    h.printedAt = ClipText(LinZeitToStr(GetNowLinZeit()), 40);
    return h;
}

namespace {

void PrintList(ValdoranProgram& program, TACW& window, const TPrintedList& list) {
    ProjectModel& m = program.Model();
    const std::unique_ptr<TElementListWindow>& open = ElementListWindows().*list.slot;
    // An open list window supplies its own kind; otherwise a fresh one is made from the project.
    const TElementListKind kind = open ? open->Kind() : list.kind(m);
    TPrintDlgSettingsRec settings;
    // The element count goes along so that an empty list can be turned down before printing. On
    // false nothing is printed or repainted.
    if (!PreparePrintJob(window.Ref(), list.title, int(ListedElements(kind).size()), settings))
        return;
    // A printing error ends as a message here, so the repaint below still happens.
    try {
        PrintElementList(kind, {list.title, list.jobName, list.subtitle}, PrintHeaderOf(program),
                         settings);
    } catch (const std::exception& e) {
        ShowFehlerMeldung(e.what());
    }
    RepaintWindow(window);
}

// The list the window shows, nullptr for none.
const TPrintedList* ListOfWindow(TACW& window) {
    for (const TPrintedList& list : kPrintedLists) {
        const std::unique_ptr<TElementListWindow>& open = ElementListWindows().*list.slot;
        // An open list window alone is not enough: its tag must equal the view type, since lists
        // belonging to other windows may be open too.
        if (open && open->Kind().tag == int(window.viewType)) return &list;
    }
    return nullptr;
}

void PrintWindow(ValdoranProgram& program, TACW& window) {
    // The flow chart has no row in the table, so it is handled before the search.
    if (window.viewType == kViewAblaufplan) {
        PrintFlowChart(program, window);
        return;
    }
    if (const TPrintedList* list = ListOfWindow(window)) {
        PrintList(program, window, *list);
        return;
    }
    ShowMeldung("In diesem Fenster gibt es nichts zu drucken");
}

}  // namespace

void RegisterPrintCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    registry.Register(TDispatcher::Child, TCommandCode(kCmdDrucken),
                      [p](TACW& w, TCommandCode) { PrintWindow(*p, w); });
    for (const TPrintedList& list : kPrintedLists) {
        if (list.command == 0) continue;
        // This points to the table row itself and is captured by value, so each handler keeps its
        // own list after the loop ends.
        const TPrintedList* entry = &list;
        registry.Register(TDispatcher::Child, TCommandCode(list.command),
                          [p, entry](TACW& w, TCommandCode) { PrintList(*p, w, *entry); });
    }
}

}  // namespace valdoran
