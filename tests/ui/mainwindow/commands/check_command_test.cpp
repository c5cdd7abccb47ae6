// "&Prüfen" in the program that main() starts: the check that fits the
// window's view runs, findings open the error list, a clean project gets
// its note.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Runs check command 197 and code file commands 873 and 881 through the dispatchers and judges
// them by the window's view, the boxes and checkResults. ListWindow() puts the statement window
// into a numbered view, and that number decides which check runs. Statement() makes its source the
// project's only statement, so the number of findings can be foretold.
class CheckCommandTest : public testing_support::ConnectedProgramTest {
  protected:
    // Statement 1 of the project gets the source.
    void Statement(const char* source) {
        // Entries count from 1, so with count = 1 only items[1] is in use.
        TAnweisungTable& t = *core->Model().anweisungen;
        t.count = 1;
        InitAnweisungRec(t.items[1]);
        SetRoutineText(t.items[1].text, source);
    }
    // Hides the base method of the same name, so the call has to be qualified: unqualified it
    // would find only this one-parameter form and not compile.
    TACW& ListWindow(std::uint16_t view) { return ConnectedProgramTest::ListWindow(cwAnweisungen, view); }
};

TEST_F(CheckCommandTest, FindingsInTheStatementListOpenTheErrorList) {
    Statement("y = ;");
    TACW& w = ListWindow(5);
    ExecChildWindowCommand(w, 197);
    EXPECT_EQ(w.viewType, 45);
    EXPECT_EQ(w.menuNumber, 164);
    EXPECT_EQ(LastViewCaption, "Fehlerliste");
    ASSERT_EQ(core->Model().checkResults.Count(), 1);
    EXPECT_EQ(core->Model().checkResults.Line(1).elementKind, 80);
}

TEST_F(CheckCommandTest, ACleanProjectGetsTheNoteOfItsView) {
    struct Case {
        std::uint16_t view;
        std::string note;
    } cases[] = {
        {5, "Die Daten wurden geprüft. Keine Fehler festgestellt!"_cp},
        {4, "Die Projektdaten wurden geprüft. Keine Fehler festgestellt!"_cp},
    };
    for (const Case& c : cases) {
        // Emptied in each round, so that BoxShown() and LastBox() speak of this view alone.
        HeadlessBoxes().Clear();
        TACW& w = ListWindow(c.view);
        ExecChildWindowCommand(w, 197);
        EXPECT_TRUE(BoxShown(c.note)) << c.view << ": " << LastBox();
        EXPECT_EQ(w.viewType, c.view);
    }
}

TEST_F(CheckCommandTest, AViewWithoutACheckChecksNothingAndReportsNoSuccess) {
    Statement("y = ;");
    core->Model().checkResults.Clear();
    TACW& w = ListWindow(13);  // the variable list
    HeadlessBoxes().Clear();
    // The faulty statement is still in the project, so a check that ran over it would leave a
    // finding; the count of 0 below rests on that.
    EXPECT_FALSE(CheckCommand(*core, w, w.viewType));
    ExecChildWindowCommand(w, 197);
    EXPECT_EQ(core->Model().checkResults.Count(), 0) << "nothing was checked";
    EXPECT_FALSE(BoxShown("Die Daten wurden geprüft. Keine Fehler festgestellt!"_cp));
    EXPECT_EQ(w.viewType, 13);
    EXPECT_TRUE(CheckCommand(*core, ListWindow(6), 6)) << "the conditions are clean";
}

TEST_F(CheckCommandTest, TheCodeFileIsWrittenForTheEditorAndReadBackWithACheck) {
    core->Model().variablen.SetCount(1);
    core->Model().variablen[1].name = "x";
    Statement("x = 1;");
    TAW& main = *MainWindow();
    ExecMainWindowCommand(main, 873);
    EXPECT_EQ(main.viewType, 523);
    const std::string file = MapPath(core->Session().base + ".ex");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string code = text.str();
    ASSERT_NE(code.find("x = 1;"), std::string::npos) << file;
    // Needs the ASSERT above: replace() at npos would throw.
    code.replace(code.find("x = 1;"), 6, "x = 2;");
    // The temporary stream closes at the end of this statement, so the new text is in the file
    // before command 881 reads it.
    std::ofstream(file, std::ios::binary) << code;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 881);
    EXPECT_EQ(RoutineText(core->Model().anweisungen->items[1].text), "x = 2;");
    EXPECT_TRUE(BoxShown("Die Daten wurden geprüft. Keine Fehler festgestellt!"_cp)) << LastBox();
}

}  // namespace
}  // namespace valdoran
