/*
 * Serves the commands of the extra windows and a few small commands on variables. Handlers for
 * system elements decode the window's current line into a class and a number and then act on the
 * model. Value input instead works on one remembered operand, which lasts from one command to the
 * next. Viewers, editor and light panel are kept in shared window slots, so a repeated command can
 * find the window it opened before. Registration also fills the hooks through which those windows
 * reach the project run, the main window and the undo store.
 */
#include "ui/mainwindow/commands/extra_window_commands.h"

#include <cerrno>

#include "editing/code/code_text_file.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/system_error.h"
#include "project/link/text_line_table.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/views/view_stack.h"
#include "engine/program/program_startup.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "dialogs/variables/variable_tree.h"
#include "lists/windows/element_list_kinds.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/visu/kamera_param.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdDefinition = 367;
constexpr TCommandCode kCmdVariableWaehlen = 728;
constexpr TCommandCode kCmdVWertAendern = 729;
constexpr TCommandCode kCmdAnwenderzugang = 549;
constexpr TCommandCode kCmdCodeinfo = 879;
constexpr TCommandCode kCmdBeleuchtung = 902;
constexpr TCommandCode kCmdDrehbuchEditieren = 987;
constexpr TCommandCode kCmdDrehbuchZeigen = 988;
constexpr int kCodeLineWidth = 80;
constexpr TCommandCode kCmdComLogLoeschen = 289;
constexpr TCommandCode kCmdComLogSpeichern = 929;
constexpr std::uint16_t kMenuComLog = 202;

// Gives the top-level widget that holds the client area, as owner for the extra windows; null when
// the window has no client widget.
QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

// The system-element tree's entry under the window's current line: its
// operand class (74, 75 or 71) and number; class 0 for none.
void CurrentSysElement(const TACW& window, int& cls, int& number) {
    // A line number packs the kind in the thousands and the element number in the rest: 3012 gives
    // kind 3 and number 12. The number is set even when the class comes out as 0, so callers have
    // to look at the class first.
    const int kind = window.currentLine / 1000;
    number = window.currentLine % 1000;
    cls = kind == kSystemElementProcedure  ? 74
          : kind == kSystemElementFunction ? 75
          : kind == kSystemElementVariable ? 71
                                           : 0;
}

}  // namespace

TOperandRef& ValueInputOperand() {
    // One operand for the whole program. It is handed out by reference, so a choice made in one
    // window is what the next value input starts from in another.
    static TOperandRef ref;
    return ref;
}

std::string GetSysElementText(const ProjectModel& m, int listKind, int n) {
    switch (listKind) {
        case 0: return MakeSysProcedureHeader(n, true);
        case 1: return MakeSysFunctionHeader(n, true);
        case 2:
            // System variables are counted from 1, and the number is tested here because it
            // indexes the table directly. For the two header kinds the number is passed on as it
            // is.
            if (n < 1 || n > int(m.sysvars.Count())) return "?";
            return std::string(m.sysvars[std::size_t(n)].label.view());
        default: return "??";
    }
}

bool CheckObjectChosen(int objectNumber) {
    if (objectNumber != 0) return true;
    ShowError(nullptr, Cp1252("Kein geeignetes Objekt gewählt!"));
    return false;
}

// Asks for a variable if needed, then for its new value. With choose false the remembered operand
// is used again without a question, as long as it is still valid in this project.
void ChangeVariableValue(ValdoranProgram& program, TACW& window, bool choose) {
    ProjectModel& m = program.Model();
    TOperandRef& op = ValueInputOperand();
    if (choose || !IsOperandNrValid(m, op.operandClass, op.number)) {
        // The dialog works on local copies, so a cancel leaves the remembered operand as it was;
        // it also ends the command before the repaint.
        int cls = op.operandClass;
        int number = op.number;
        std::uint16_t process = op.prozess;
        if (!AskProcessNumber(window.Ref(), m, Cp1252("Wert ändern"), cls, number, process)) return;
        op.operandClass = std::uint16_t(cls);
        op.number = std::uint16_t(number);
        op.prozess = process;
    }
    TReal6 old;
    // When the operand's value cannot be read, no input is offered and the window is just
    // repainted.
    if (GetOperandValue(m, op, old)) {
        TReal6 value = old;
        const std::string name = GetOperandName(m, op.operandClass, op.number);
        // Input is limited to plus or minus 2147483647, the span of a signed 32-bit number without
        // its lowest value. Confirming the old value writes nothing and keeps the current line.
        if (AskRealValueStd(window.Ref(), "Wert", "Wert eingeben:" + name, value,
                            TReal6::From(-2147483647.0L), TReal6::From(2147483647.0L)) &&
            value.ToExtended() != old.ToExtended()) {
            SetOperandValue(m, op, value);
            window.currentLine = 0;
        }
    }
    RepaintWindow(window);
}

void ToggleSysVarUserAccess(ValdoranProgram& program, TACW& window) {
    if (window.viewType != kViewSysVars) return;
    int cls = 0;
    int n = 0;
    CurrentSysElement(window, cls, n);
    if (cls != 71) {
        ShowMessageText("Keine Variable");
        // Number 0 fails the range test below, so after the message the command ends there without
        // a change.
        n = 0;
    }
    ProjectModel& m = program.Model();
    if (n < 1 || n > int(m.sysvars.Count())) return;
    std::uint8_t& access = m.sysvars[std::size_t(n)].anwenderzugaenglich;
    // Any value other than 0 counts as access given and becomes 0; only 0 becomes 1.
    access = access == 0 ? 1 : 0;
    // The change is noted twice, in the model's change flags and for the list of system variables;
    // a new way to edit these records needs both marks.
    m.changeFlags[cfSysVars] = kChangedByEditor;
    m.listChanged[lkSysVariablen] = 1;
    RepaintWindow(window);
}

void ShowSysElementDefinition(ValdoranProgram& program, int operandClass, int number) {
    switch (operandClass) {
        case 74:
        case 75:
            ShowRoutineDefinition(program.Model(), operandClass, number);
            break;
        case 71: {
            const ProjectModel& m = program.Model();
            // A number outside the table shows nothing and gives no message.
            if (number < 1 || number > int(m.sysvars.Count())) return;
            const SYSVAR& v = m.sysvars[std::size_t(number)];
            ShowNoteBoxCaption(nullptr, "Definition der Systemvariable " + std::string(v.name.view()),
                               std::string(v.label.view()) + "\n" + std::string(v.beschreibung.view()));
            break;
        }
        default:
            break;
    }
}

void SaveComLogAsText(TACW& window) {
    std::string name;
    if (!AskSaveFileName(window.Ref(), "Text-Datei", Cp1252("Dateiname wählen"), ".TXT", name))
        return;
    // The reason shown comes from errno, so no other call that may set it belongs between the
    // failed save and this message.
    if (!TextLineTable().SaveAsText(name))
        ShowError(window.Ref(), name + ":" + SystemErrorText(errno));
}

void ClearComLog(TACW& window) {
    TextLineTable().Clear();
    // The log has nothing left to show after clearing, so the window goes back from its view.
    LeaveView(window);
}

// The program's address is kept in the hooks and handlers, so the program has to outlive both the
// registry and the shared hook object.
void RegisterExtraWindowCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    TExtraWindowHooks& hooks = ExtraWindowHooks();
    // There may be no project run at all, which counts as not running.
    hooks.projectRunning = [] { return ProjectRun() && ProjectRun()->Running(); };
    hooks.repaintMain = [] {
        // Slot 0 of the window table is empty while there is no main window, and a panel's repaint
        // request is then dropped.
        if (WindowTable[0]) RepaintWindow(*WindowTable[0]);
    };
    // A panel's change marks the visualisation changed and keeps an undo
    // state of its current data set.
    hooks.storeUndo = [p] { p->VisuSets().SaveUndoState(1, true, ""); };
    r.Register(TDispatcher::Main, kCmdComLogSpeichern,
               [](TACW& window, TCommandCode) { SaveComLogAsText(window); });
    r.Register(TDispatcher::Main, kCmdComLogLoeschen,
               [](TACW& window, TCommandCode) { ClearComLog(window); });
    r.Register(TDispatcher::Child, kCmdVariableWaehlen,
               [p](TACW& window, TCommandCode) { ChangeVariableValue(*p, window, true); });
    r.Register(TDispatcher::Child, kCmdVWertAendern,
               [p](TACW& window, TCommandCode) { ChangeVariableValue(*p, window, false); });
    r.Register(TDispatcher::Child, kCmdAnwenderzugang,
               [p](TACW& window, TCommandCode) { ToggleSysVarUserAccess(*p, window); });
    r.Register(TDispatcher::Child, kCmdDefinition, [p](TACW& window, TCommandCode) {
        int cls = 0;
        int n = 0;
        CurrentSysElement(window, cls, n);
        ShowSysElementDefinition(*p, cls, n);
    });
    r.Register(TDispatcher::Main, kCmdCodeinfo, [p](TACW& window, TCommandCode) {
        const std::string file = p->Session().base + ".ex";
        // The code information is written anew for each command, so the viewer shows the model as
        // it is now and not the state of an earlier call.
        WriteCodeFile(p->Model(), true, kCodeLineWidth, file);
        if (!FileExists(file)) {
            ShowFileMissing(file);
            return;
        }
        ShowTextViewer(OwnerOf(window), "Codeinfo", zkTextViewer, false,
                       ExtraWindows().textViewer, file, false);
    });
    r.Register(TDispatcher::Child, kCmdBeleuchtung, [](TACW& window, TCommandCode) {
        // The QPointer turns null by itself when the panel is destroyed. A panel that still exists
        // is therefore shown again, and only a destroyed one is created anew.
        QPointer<tzusatzform>& form = ExtraWindows().licht;
        if (!form) CreateLightSourceWindow(OwnerOf(window), form);
        form->show();
        // Done at every showing, because the scene may have changed since the panel was last
        // filled.
        UpdateLightScrollBars(form, CurrentScene());
    });
    r.Register(TDispatcher::Child, kCmdDrehbuchEditieren, [](TACW& window, TCommandCode) {
        const std::string& file = ScreenplayFile();
        if (!FileExists(file)) {
            ShowFileMissing(file);
            return;
        }
        ShowTextEditWindow(OwnerOf(window), "Drehbuch", zkTextEdit, file, ExtraWindows().textEdit);
    });
    r.Register(TDispatcher::Child, kCmdDrehbuchZeigen, [](TACW& window, TCommandCode) {
        const std::string& file = ScreenplayFile();
        if (!FileExists(file)) {
            ShowFileMissing(file);
            return;
        }
        // Uses the same viewer slot as the code information, while the screenplay editor above has
        // a slot of its own.
        ShowTextViewer(OwnerOf(window), "Drehbuch", zkTextViewer, false,
                       ExtraWindows().textViewer, file, false);
    });
}

}  // namespace valdoran
