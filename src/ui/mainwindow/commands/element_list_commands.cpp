/*
 * Carries out the editing commands of the element list windows and hooks them into the command
 * registry. A registered handler passes the window and command code to RunElementListCommand,
 * which builds two short-lived command objects on the project model and switches on the code.
 * Whether the command succeeds or throws, the code after the switch refreshes the usage analysis,
 * writes the line back to the window, rebuilds the menu and repaints.
 * RegisterElementMemoryCommands wraps handlers it finds in the registry, so it has to run after
 * those have been registered.
 */
#include "ui/mainwindow/commands/element_list_commands.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "editing/elements/element_commands.h"
#include "editing/elements/element_clipboard.h"
#include "editing/elements/element_delete.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "project/model/message_shortcuts.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "lists/install_element_lists.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/error_list_commands.h"
#include "ui/mainwindow/commands/pool_commands.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdNeuVor = 106;
constexpr TCommandCode kCmdNeuHinter = 107;
constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdLoeschen = 113;
constexpr TCommandCode kCmdNeuKopie = 117;
constexpr TCommandCode kCmdNichtBenutzteLoeschen = 415;
constexpr TCommandCode kCmdInZwischenablage = 540;
constexpr TCommandCode kCmdAusZwischenablage = 541;
constexpr TCommandCode kCmdAnweisungZuProzedur = 542;
constexpr TCommandCode kCmdProzedurZuAnweisung = 543;
constexpr TCommandCode kCmdAnweisungspool = 544;
constexpr TCommandCode kCmdPoolElement = 406;
constexpr TCommandCode kCmdEinfuegen = 115;
constexpr TCommandCode kCmdAusschneiden = 409;
constexpr std::uint16_t kViewAnweisungspool = 70;
constexpr std::uint16_t kMenuAnweisungspool = 168;

// The statement of the flow chart's current action; 0 when no action of a
// step is chosen.
int FlowActionStatement(ValdoranProgram& p) {
    // The hit is shared window state while the process is fetched anew, so step and index are both
    // checked against their limits before they are used as subscripts.
    const TFlowHit& h = FlowChartWindowState().current;
    const Prozess& prozess = p.Model().prozesse.Current();
    if (h.kind != TAblaufObjektKind::Aktion || h.step < 1 || h.step > prozess.UsedSteps() ||
        h.index < 1 || h.index > kMaxAktionen)
        return 0;
    // The index counts from 1 and the array from 0: index 1 reads actions[0].
    return prozess.Schritt(h.step).actions[h.index - 1].statementNr;
}

}  // namespace

void RunElementListCommand(ValdoranProgram& p, TACW& window, TCommandCode code) {
    // The Autoplay list is the program's, not the project's.
    if (window.viewType == kViewAutoplayList && AutoplayListCommand(window, code)) return;
    // Both objects live for this one call; project name, storage process and user mode must be set
    // before the switch uses them.
    ElementCommands commands(p.Model(), p.VisuSets());
    ElementClipboardCommands pool(p.Model());
    pool.askName = [&window](std::string& name) {
        return AskTextInput(window.Ref(), "Name", "Der Name existiert bereits", 0, 20, name);
    };
    commands.projektName = p.FileNames().Name(pfName);
    commands.speicherprozess = ChosenSpeicherprozess();
    commands.userMode = p.Data().param.anwendermodus != 0;
    // Working copy of the line: cases below may assign it, and it is written back to the window
    // only after the switch.
    int current = window.currentLine;
    const int view = window.viewType;
    // The label heads the error text if the command throws. Deletion replaces it in its own case;
    // every other code except 112 reports under "Neu-Exception: ".
    const char* label = code == kCmdAendern ? "Execption-Ändern: " : "Neu-Exception: ";
    try {
        switch (code) {
            case kCmdNeu: commands.NewElement(view, nmAppend, current); break;
            case kCmdNeuVor: commands.NewElement(view, nmBefore, current); break;
            case kCmdNeuHinter: commands.NewElement(view, nmBehind, current); break;
            case kCmdNeuKopie: commands.NewElementCopy(view, current); break;
            case kCmdAendern:
                // In the error list, 112 takes the current entry off the list instead of changing
                // it.
                if (view == kViewFehlerliste)
                    RemoveFehlerlisteEntry(p, window, window.currentLine);
                else
                    commands.ChangeElement(view, current);
                break;
            case kCmdNichtBenutzteLoeschen:
                ElementDeletion(p.Model(), p.VisuSets()).DeleteUnreferencedCommand(view);
                break;
            case kCmdLoeschen:
                label = "Löschen-Exception: ";
                if (view == kViewAnweisungspool)
                    pool.DeletePoolEntry(false, current);
                else
                    commands.DeleteElement(false, view, current);
                break;
            case kCmdInZwischenablage:
                // The flow chart's line does not name a statement, so the number comes from the
                // chosen action, and is 0 when there is none.
                if (view == kViewAblaufplan) pool.CopyToClipboard(evAnweisungen, FlowActionStatement(p));
                else pool.CopyToClipboard(view, current);
                break;
            case kCmdAusZwischenablage:
                if (view == evTextVariablen) {
                    const int count = int(p.Model().textvars.Count());
                    const int at = current >= 1 && current <= count ? current : count + 1;
                    if (commands.PasteTextVariable(at)) current = at;
                } else if (const int n = pool.PasteFromClipboard(view)) {
                    // A result of 0 means nothing was pasted, and the line stays where it was.
                    current = n;
                }
                break;
            case kCmdAnweisungZuProzedur: pool.StatementToProcedure(current); break;
            case kCmdProzedurZuAnweisung: pool.ProcedureToStatement(current); break;
            case kCmdAnweisungspool:
                EnterView(window, nullptr, kViewAnweisungspool, kMenuAnweisungspool,
                          "Anweisungs-Pool");
                // The window now shows another list, so the old line number no longer applies and
                // the selection starts at the first entry.
                current = 1;
                break;
            case kCmdPoolElement:
                // The view decides the direction: from the statement list into the pool, or from
                // the pool back. Other views go to CopyPoolElement, whose false result brings up
                // the notice.
                if (view == evAnweisungen) pool.AddToStatementPool(current);
                else if (view == kViewAnweisungspool) pool.TakeFromStatementPool(current);
                else if (!CopyPoolElement(p, window))
                    ShowWindowMessage(window, NotAvailableText(code, "CopyPoolElement"));
                break;
            case kCmdEinfuegen:
                commands.InsertListEntryByView(view, commands.speicherprozess, current);
                break;
            // Copying comes first in the condition: if it fails, the deletion is skipped, so the
            // variable is not removed without a copy.
            case kCmdAusschneiden:
                // The chosen text variable into the element memory and out
                // of the list; a used one stays and the memory is emptied.
                if (view == evTextVariablen && pool.CopyToClipboard(view, current) &&
                    !commands.DeleteElement(false, view, current)) {
                    // Reached only when the copy worked but the deletion was refused; record and
                    // flag are reset together so that they agree.
                    ElementClipboard().textVariable = TTextVarRec{};
                    ElementClipboard().textVariableFilled = false;
                }
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        // The label can hold an umlaut and is therefore converted, while the exception's text is
        // appended as it is.
        const std::string text = Cp1252(label) + e.what();
        // The log hook may be unset; the window shows the error either way.
        if (const auto& log = MainWindowHooks().communicationLog) log(text);
        ShowWindowError(window, text);
    }
    // Also needed after an exception, because a command may have changed part of the model before
    // it threw.
    ElementUseAnalysis(p.Model()).UpdateElementUse();
    // The lower limit is applied before the cast: 0 becomes 1, and -1 also becomes 1 instead of
    // wrapping to 65535.
    window.currentLine = static_cast<std::uint16_t>(std::max(current, 1));
    RebuildMenu(window);  // entries that need an element follow the count
    RepaintWindow(window);
}

void RegisterElementListCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program must outlive their use.
    ValdoranProgram* p = &program;
    for (TCommandCode code :
         {kCmdNeuVor, kCmdNeuHinter, kCmdNeu, kCmdAendern, kCmdLoeschen, kCmdNeuKopie,
          kCmdNichtBenutzteLoeschen, kCmdInZwischenablage, kCmdAusZwischenablage,
          kCmdAnweisungZuProzedur, kCmdProzedurZuAnweisung, kCmdAnweisungspool, kCmdPoolElement})
        r.Register(TDispatcher::Child, code,
                   [p](TACW& window, TCommandCode c) {
                       // Deletion is diverted here; its case in RunElementListCommand is reached
                       // by a direct call.
                       if (c == kCmdLoeschen) DeleteCurrentElement(*p, window);
                       else RunElementListCommand(*p, window, c);
                   });
    // "Listenart": the variable list switches between its full and its short
    // column set; the column sets of the visualisation lists are not here.
    r.Register(TDispatcher::Child, TCommandCode(416), [p](TACW& window, TCommandCode c) {
        if (window.viewType != kViewVariablen) {
            ShowWindowMessage(window, NotAvailableText(c, "SetVisuListColumns"));
            return;
        }
        // The setting is not kept per window. The list is refreshed before the repaint so that the
        // window draws the switched columns.
        VariableListShort() = !VariableListShort();
        RefreshVariableList(*p);
        RepaintWindow(window);
    });
}

void RegisterElementMemoryCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    auto wrap = [&r, p](TCommandCode code, const char* name, std::initializer_list<int> views) {
        const TCommandHandler* found = r.Find(TDispatcher::Child, code);
        // The earlier handler is copied before Register replaces it under the same code; calling
        // through the registry later would find the wrapper itself.
        TCommandHandler before = found ? *found : TCommandHandler{};
        // The views are copied into a vector because the initializer list's array does not outlive
        // the wrap call.
        std::vector<int> served(views);
        r.Register(TDispatcher::Child, code, [p, before, served, name](TACW& window, TCommandCode c) {
            if (std::find(served.begin(), served.end(), int(window.viewType)) != served.end())
                RunElementListCommand(*p, window, c);
            else if (before)
                before(window, c);
            else
                ShowWindowMessage(window, NotAvailableText(c, name));
        });
    };
    // These views have to match what the switch in RunElementListCommand handles: 409, for
    // instance, acts there on text variables alone.
    wrap(kCmdEinfuegen, "Einfuegen", {evMonitorVariablen, evTextVariablen, evSpeicherVariablen});
    wrap(kCmdAusschneiden, "Ausschneiden", {evTextVariablen});
}

}  // namespace valdoran
