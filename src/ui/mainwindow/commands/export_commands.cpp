/*
 * Connects the export menu commands with the project session, the export run and the compiler
 * setting. Export settings live in the session as bytes, are decoded for the dialog and are
 * encoded again once it is confirmed. The export run itself gets its questions and displays
 * through hooks, which lead back to the window that gave the command. Registration also pulls in
 * the related bitmap, font, source and HTML commands.
 */
#include "ui/mainwindow/commands/export_commands.h"

#include <cstring>

#include "dialogs/export/export_dialog.h"
#include "dialogs/settings/record_fields.h"
#include "dialogs/settings/watched_projects_dialog.h"
#include "engine/program/program_startup.h"
#include "export/program/export_run.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/change_flags.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dos_bitmap_commands.h"
#include "ui/mainwindow/commands/html_export_commands.h"
#include "ui/mainwindow/commands/source_tool_commands.h"
#include "ui/mainwindow/commands/target_font_commands.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdExportTarget = 764;
constexpr TCommandCode kCmdExportProjekt = 392;
constexpr TCommandCode kCmdChooseCompiler = 386;
constexpr TMenuNumber kMenuProtokoll = 171;

// "&Export..": the settings dialog on the project's export settings; an
// empty program path is proposed in the project's folder.
void EditExportTarget(ValdoranProgram& p, TACW& window) {
    TProjektSession& s = p.Session();
    // The dialog works on a decoded copy, so a cancel also discards the project path and the
    // proposed program path set below.
    TExportParamRec e = ExportParamFromBytes(s.exportParam);
    // Trailing backslashes are cut for the project path only: "C:\P\" becomes "C:\P". The proposal
    // below starts from the session's folder again.
    std::string folder = s.folder;
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    e.projektPfad = folder;
    if (e.exportPfad.str().empty())
        e.exportPfad = AddBackslash(s.folder) + "Ostrel\\" + GetFileNameBare(s.base) + ".exe";
    if (!ShowExportDlg(window.Ref(), e)) return;
    ExportParamToBytes(e, s.exportParam);
    // Set after each confirmed dialog, without comparing the old and new settings.
    p.Model().changeFlags[cfExport] = kChangedByEditor;
}

void ExportCommand(ValdoranProgram& p, TACW& window) {
    TExportHooks hooks;
    // The hooks hold references to the window and the program, so they are meant for the duration
    // of this one export call.
    hooks.askSlavePfad = [&window](std::string& value) {
        return AskTextInput(window.Ref(), "Slavemessdatenpfad", "Slavemessdatenpfad", 0, 10, value);
    };
    hooks.showCheckProtocol = [&window] {
        EnterView(window, nullptr, kViewFehlerliste, kMenuProtokoll, "Protokoll");
        RepaintWindow(window);
    };
    hooks.switchStartDatensaetze = [&p] {
        // The clock's own hook may be unset; the switch is then left out.
        if (p.Clock().hooks.switchStartDatensaetze) p.Clock().hooks.switchStartDatensaetze();
    };
    ExportProjektCommand(p, window.Ref(), hooks);
    RepaintWindow(window);
}

void ChoosePascalCompiler(ValdoranProgram& p, TACW& window) {
    // The present compiler path is the dialog's starting value. A cancel returns before the
    // parameter record is written or marked as changed.
    std::string path = CompilerPath(p.Data().param);
    if (!AskOpenFileName(window.Ref(), "Pascal-Compiler", "Pascal-Compiler wählen"_cp, ".exe", path))
        return;
    SetFieldText(p.Data().param, kCompilerPath, 255, path);
    p.Data().files.MarkChanged(pdParam);
}

}  // namespace

void RegisterExportCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdExportTarget, [p](TACW& w, TCommandCode) { EditExportTarget(*p, w); });
    r.Register(TDispatcher::Main, kCmdExportProjekt, [p](TACW& w, TCommandCode) { ExportCommand(*p, w); });
    r.Register(TDispatcher::Child, kCmdChooseCompiler,
               [p](TACW& w, TCommandCode) { ChoosePascalCompiler(*p, w); });
    RegisterDosBitmapCommands(r);
    RegisterTargetFontCommands(r, program);
    RegisterSourceToolCommands(r, program);
    RegisterHtmlExportCommands(r, program);
}

}  // namespace valdoran
