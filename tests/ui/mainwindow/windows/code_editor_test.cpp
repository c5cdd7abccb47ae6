// The code editor view in the program that main() starts: "Codeeditor
// starten" shows the code text file in an edit field; what the user types
// is read into the project by "Code -> Valdoran und Code Prüfen" and kept
// in the file when the view is left; a file that cannot be written is
// reported and nothing stale is shown or read.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "project/code/routine_records.h"
#include "ui/mainwindow/commands/code_editor_commands.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/code_editor.h"

namespace valdoran {
namespace {

class CodeEditorTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        ProjectModel& m = core->Model();
        m.variablen.SetCount(1);
        m.variablen[1].name = "x";
        m.anweisungen->count = 1;
        InitAnweisungRec(m.anweisungen->items[1]);
        m.anweisungen->items[1].name = "Setzen";
        SetRoutineText(m.anweisungen->items[1].text, "x = 1;");
    }
    std::string File() const { return MapPath(core->Session().base + ".ex"); }
    std::string FileText() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Types over the first occurrence of what, as a user would.
    static void Type(QPlainTextEdit& editor, const char* what, const char* by) {
        QTextCursor found = editor.document()->find(QString::fromUtf8(what));
        ASSERT_FALSE(found.isNull()) << what;
        found.insertText(QString::fromUtf8(by));
    }
    std::string Statement() const { return RoutineText(core->Model().anweisungen->items[1].text); }
};

TEST_F(CodeEditorTest, TheIdentifierLookUpIsInstalledOnceInTheEditor) {
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 873);
    QPlainTextEdit* editor = CodeEditorOf(main);
    ASSERT_NE(editor, nullptr);
    const auto filters = [editor] {
        return editor->findChildren<QObject*>("identifierLookup", Qt::FindDirectChildrenOnly).size();
    };
    // The editor's viewport is a child too; it is no look-up.
    EXPECT_EQ(filters(), 1);
    InstallIdentifierLookup(*core, main, *editor);
    EXPECT_EQ(filters(), 1);
}

TEST_F(CodeEditorTest, WhatIsTypedInTheEditorIsReadIntoTheProject) {
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 873);
    ASSERT_EQ(main.viewType, 523);
    QPlainTextEdit* editor = CodeEditorOf(main);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->toPlainText().indexOf("\nAnweisung "), -1) << "the file is shown";
    Type(*editor, "x = 1;", "x = 2;\nx = x + 1;");
    ExecMainWindowCommand(main, 881);
    EXPECT_EQ(Statement(), "x = 2;\r\nx = x + 1;");
    EXPECT_NE(FileText().find("x = 2;\r\nx = x + 1;\r\n"), std::string::npos) << "lines end in CR LF";
    EXPECT_TRUE(BoxShown("Die Daten wurden geprüft. Keine Fehler festgestellt!"_cp)) << LastBox();
}

TEST_F(CodeEditorTest, LeavingTheViewKeepsTheTextInTheFile) {
    TAW& main = *MainWindow();
    const std::uint16_t before = main.viewType;
    ExecMainWindowCommand(main, 873);
    Type(*CodeEditorOf(main), "x = 1;", "x = 3;");
    LeaveView(main);
    EXPECT_EQ(main.viewType, before);
    EXPECT_NE(FileText().find("x = 3;"), std::string::npos);
    EXPECT_EQ(Statement(), "x = 1;") << "the project takes it only on 881";
    EXPECT_EQ(CodeEditorOf(main), nullptr);
}

TEST_F(CodeEditorTest, AFileThatCannotBeWrittenIsReportedAndNothingStaleIsShownOrRead) {
    TAW& main = *MainWindow();
    const std::uint16_t before = main.viewType;
    std::filesystem::create_directories(File());  // a folder where the file should go
    ExecMainWindowCommand(main, 873);
    EXPECT_EQ(main.viewType, before) << "no editor on an old file";
    EXPECT_EQ(CodeEditorOf(main), nullptr);
    EXPECT_EQ(LastBox().find("konnte nicht geschrieben werden"),
              LastBox().size() - std::string("konnte nicht geschrieben werden").size())
        << LastBox();

    std::filesystem::remove_all(File());
    ExecMainWindowCommand(main, 873);
    ASSERT_NE(CodeEditorOf(main), nullptr);
    Type(*CodeEditorOf(main), "x = 1;", "x = 4;");
    std::filesystem::remove(File());
    std::filesystem::create_directories(File());
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 881);
    EXPECT_EQ(Statement(), "x = 1;") << "what could not be saved is not half read";
    EXPECT_NE(LastBox().find("konnte nicht geschrieben werden"), std::string::npos) << LastBox();
    EXPECT_NE(CodeEditorOf(main)->toPlainText().indexOf("x = 4;"), -1) << "the typed text stays";
}

}  // namespace
}  // namespace valdoran
