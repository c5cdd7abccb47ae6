// The text windows of the program that main() starts: a statement opens a
// file in one, the operator edits it, and closing writes it back.

#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/routines/text_windows.h"
#include "engine/support/statement_test_support.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/media.h"
#include "platform/window.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/text_file_windows.h"

namespace valdoran {
namespace {

// Drives the text windows through the real program. StartProgram builds the core and connects the
// program to it, Run compiles and executes a statement against the core's interpreter and model,
// and FileText reads the result back from disk. StartProgram has to come before Run, because core
// is null until then.
class TextFileWindowsTest : public testing_support::WindowProgramTest {
  protected:
    void TearDown() override {
        // The program was connected to *core by reference, so it goes before the core does. The
        // null check covers a test that never called StartProgram.
        program.reset();
        if (core) core->Exit();
        core.reset();
        WindowProgramTest::TearDown();
    }
    void StartProgram() {
        core = std::make_unique<ValdoranProgram>();
        StartWith([this](TProgram& p) { p.ConnectProgramObject(*core, exe, ""); });
    }
    bool Run(const std::string& source) {
        // An empty result from CompileAndRun counts as false, so ASSERT_TRUE(Run(...)) stops the
        // test on it too.
        return testing_support::CompileAndRun(core->Interp(), core->Model(), source).value_or(false);
    }
    std::string FileText(const std::string& relative) {
        // Binary mode keeps "\r\n" as two bytes, which the comparison after closing depends on.
        std::ifstream in(dir / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::unique_ptr<ValdoranProgram> core;
};

TEST_F(TextFileWindowsTest, AStatementOpensAFileTheOperatorEditsAndCloseStoresIt) {
    StartProgram();
    auto* windows = dynamic_cast<TTextFileWindows*>(TextWindows());
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(SystemBeepHook);

    ProjectModel& m = core->Model();
    core->FileNames()[pfFolder] = WindowsPathOf(dir.path()) + "\\";
    dir.Write("notiz.txt", "erste Zeile\r\nzweite\r\n");
    m.textvars.SetCount(2);
    m.textvars[1].text = "";
    m.textvars[2].text = "notiz.txt";
    const int fehler = testing_support::AddVariable(m, "fehler", 7);
    ASSERT_TRUE(Run("loadtextfile(1, 2, 2, 0, 0, 1, fehler);"));
    EXPECT_EQ(m.variablen[static_cast<std::size_t>(fehler)].wert.ToExtended(), 0);

    TWindow* window = windows->Window(2);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "notiz.txt");
    QPlainTextEdit* edit = windows->Edit(2);
    ASSERT_NE(edit, nullptr);
    // The file's last "\r\n" ends a line and does not open a third, empty one in the editor.
    EXPECT_EQ(edit->toPlainText().toStdString(), "erste Zeile\nzweite");
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(windows->Modified(2));

    edit->moveCursor(QTextCursor::End);
    // Only text is inserted, no line break, so the closing "\r\n" expected in the file has to come
    // from the write on closing.
    edit->textCursor().insertText(" und mehr");
    EXPECT_TRUE(windows->Modified(2));
    ASSERT_TRUE(Run("closetextfile(2);"));
    EXPECT_EQ(windows->Window(2), nullptr);
    EXPECT_EQ(FileText("notiz.txt"), "erste Zeile\r\nzweite und mehr\r\n");
}

}  // namespace
}  // namespace valdoran
