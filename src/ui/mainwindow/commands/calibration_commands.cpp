/*
 * Keeps the number of one IO variable while its calibration view is open and lets the commands of
 * that view change the variable. StartCalibration stores the number and enters the view; the other
 * commands fetch the record through CalibratedVar, do nothing when it is gone, and repaint
 * afterwards. The two input dialogs and the guided procedure work on a copy that is written back
 * on success, while deleting works on the record itself.
 */
#include "ui/mainwindow/commands/calibration_commands.h"

#include "dialogs/io/calibration.h"
#include "dialogs/io/io_card_edit.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdKalibrierung = 234;
constexpr TCommandCode kCmdKalibrieren = 235;
constexpr TCommandCode kCmdFaktorOffset = 239;
constexpr TCommandCode kCmdWertepaare = 339;
constexpr TCommandCode kCmdLoeschen = 113;
constexpr std::uint16_t kMenuKalibrieren = 131;

// The variable being calibrated, while it is still one of the project.
IOVAR* CalibratedVar(ValdoranProgram& program) {
    ProjectModel& m = program.Model();
    // A number is kept rather than a pointer, and its range is tested at each use, because the
    // list may have become shorter since the view was entered. Numbers run from 1 to Count(), so
    // the initial 0 gives no variable.
    const int n = CalibratedIOVariable();
    if (n < 1 || n > int(m.iovars.Count())) return nullptr;
    return &m.iovars[std::size_t(n)];
}

void MarkIOVarsChanged(ValdoranProgram& program) {
    program.Model().changeFlags[cfIOVars] = kChangedByEditor;
}

}  // namespace

int& CalibratedIOVariable() {
    static int n = 0;
    return n;
}

void StartCalibration(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    // The chosen line of the list serves as the variable's number; a line outside the list is
    // ignored without a message.
    const int n = window.currentLine;
    if (n < 1 || n > int(m.iovars.Count())) return;
    if (!IsIOVarScaled(m.iovars[std::size_t(n)])) {
        ShowNote(window.Ref(), "Diese Variable ist nicht kalibrierbar");
        return;
    }
    CalibratedIOVariable() = n;
    EnterView(window, nullptr, kViewKalibrieren, kMenuKalibrieren, "Kalibrieren");
    // Set after EnterView, so the line matches the calibrated variable whatever entering the view
    // did to it.
    window.currentLine = std::uint16_t(n);
    RepaintWindow(window);
}

void NewCalibration(ValdoranProgram& program, TACW& window) {
    IOVAR* var = CalibratedVar(program);
    if (var == nullptr) return;
    // The procedure works on a copy; the project's record takes it only
    // when a calibration was stored.
    IOVAR copy = *var;
    if (CalibrateIOVariable(window.Ref(), program.Karten(), program.Model(), copy)) *var = copy;
    RepaintWindow(window);
}

void CalibrateByPairs(ValdoranProgram& program, TACW& window) {
    IOVAR* var = CalibratedVar(program);
    if (var == nullptr) return;
    // A cancelled dialog leaves ok false and the copy is discarded, so neither the record nor the
    // change flag is touched.
    IOVAR copy = *var;
    bool ok = false;
    ShowKalib2Dlg(window.Ref(), copy, ok);
    if (ok) {
        *var = copy;
        MarkIOVarsChanged(program);
    }
    RepaintWindow(window);
}

void CalibrateByFactor(ValdoranProgram& program, TACW& window) {
    IOVAR* var = CalibratedVar(program);
    if (var == nullptr) return;
    IOVAR copy = *var;
    bool ok = false;
    ShowKalibDlg(window.Ref(), copy, ok);
    if (ok) {
        *var = copy;
        MarkIOVarsChanged(program);
    }
    RepaintWindow(window);
}

void DeleteNewestCalibrationCommand(ValdoranProgram& program, TACW& window) {
    IOVAR* var = CalibratedVar(program);
    if (var == nullptr) return;
    // The record is passed directly, so a change is in the project at once; the flag follows only
    // when the deletion reports success.
    if (DeleteNewestCalibration(window.Ref(), *var)) MarkIOVarsChanged(program);
    RepaintWindow(window);
}

void RegisterCalibrationCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program must live as long as they can be called.
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    r.Register(D::Child, kCmdKalibrierung,
               [p](TACW& window, TCommandCode) { StartCalibration(*p, window); });
    r.Register(D::Child, kCmdKalibrieren,
               [p](TACW& window, TCommandCode) { NewCalibration(*p, window); });
    r.Register(D::Child, kCmdWertepaare,
               [p](TACW& window, TCommandCode) { CalibrateByPairs(*p, window); });
    r.Register(D::Child, kCmdFaktorOffset,
               [p](TACW& window, TCommandCode) { CalibrateByFactor(*p, window); });
    for (D d : {D::Main, D::Child}) {
        const TCommandHandler* found = r.Find(d, kCmdLoeschen);
        // The earlier handler is copied because the registration below puts a new one in its
        // place. A dispatcher that has no handler for this code yet is passed over, which is why
        // the order of registration matters.
        TCommandHandler before = found ? *found : TCommandHandler{};
        if (!before) continue;
        r.Register(d, kCmdLoeschen, [p, before](TACW& window, TCommandCode code) {
            // The view is tested at each call, not at registration, so one handler serves both
            // meanings of the command.
            if (window.viewType == kViewKalibrieren) {
                DeleteNewestCalibrationCommand(*p, window);
                return;
            }
            before(window, code);
        });
    }
}

}  // namespace valdoran
