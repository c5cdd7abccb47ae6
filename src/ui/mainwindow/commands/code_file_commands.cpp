/*
 * Carries the project through a text file and back: one command writes the file and opens it in
 * the editor, the other saves the editor's text, reads the file into the model and then checks the
 * project. The two share nothing but the file name, so each step runs only when the one before it
 * succeeded. Closing the editor is tied to the cleanup of its view.
 */
#include "ui/mainwindow/commands/code_file_commands.h"

#include <string>

#include "editing/code/code_text_file.h"
#include "engine/program/program_startup.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/code_editor.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdCodeeditorStarten = 873;
constexpr TCommandCode kCmdCodeZuValdoran = 881;
constexpr std::uint16_t kMenuCodeeditor = 215;
constexpr int kCodeLineWidth = 80;

std::string CodeFileName(ValdoranProgram& p) {
    return p.Session().base + ".ex";
}

}  // namespace

void RegisterCodeFileCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdCodeeditorStarten, [p](TACW& window, TCommandCode) {
        const std::string file = CodeFileName(*p);
        if (!WriteCodeFile(p->Model(), true, kCodeLineWidth, file)) return;
        // With the view already showing, a repeated start skips the entering and only opens the
        // freshly written file in it.
        if (window.viewType != kViewCodeText)
            EnterView(window, nullptr, kViewCodeText, kMenuCodeeditor, "Codeeditor");
        OpenCodeEditor(window, file);
        RepaintWindow(window);
    });
    r.Register(TDispatcher::Main, kCmdCodeZuValdoran, [p](TACW& window, TCommandCode) {
        // The edited text first goes into the file; unwritten, nothing is read.
        if (!SaveCodeEditor(window)) return;
        if (!ReadCodeFile(p->Model(), CodeFileName(*p))) return;
        CheckCommand(*p, window, kViewCodeText);
    });
    RegisterViewCleanup(kViewCodeText, [](TACW& window, std::uint16_t) { CloseCodeEditor(window); });
}

}  // namespace valdoran
