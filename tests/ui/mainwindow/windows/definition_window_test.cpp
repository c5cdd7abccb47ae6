// The definition window ("Codegrafik") in the program main() starts:
// "&Codegrafik" in the statements, procedures and system elements windows
// shows the chosen element there, with its title, its Pascal text from the
// first line, and for a procedure the variables it reads and writes; other
// windows and elements leave it as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "project/code/sys_routine_view.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/definition_window.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"

namespace valdoran {
namespace {

// Each test starts the program, builds the project, opens a list window by its main window
// command, sets the list's current line by hand and sends 760 to that list. The outcome is then
// read in two places: the record behind DefinitionWindowData() and the text painted into the
// Codegrafik window.
class DefinitionWindowTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        // The record is reached through a free function and outlives the fixture, so it is put
        // back to its default here; otherwise the next test would start with the element chosen
        // last.
        DefinitionWindowData() = TDefinitionWindowRec{};
        CoreWindowProgramTest::TearDown();
    }
    // A project with the variables "menge" and "summe", statement 1 and
    // procedure 1 "Addiere" that reads "menge" and writes "summe".
    void MakeProject() {
        ProjectModel& m = core->Model();
        testing_support::AddVariable(m, "menge");
        testing_support::AddVariable(m, "summe");
        testing_support::AddStatement(m, "menge = menge + 1;");
        // The count is raised before Find(1), whose result is dereferenced without a check.
        m.uprocs->count = 1;
        procfunctyp& r = *m.uprocs->Find(1);
        ClearProcFuncRec(r);
        r.head.name = "Addiere";
        SetRoutineText(r.text, "summe = summe + menge;");
        // Text and compiled code are separate fields of the record, so the same source is given to
        // both; a change to one has to be made to the other as well.
        testing_support::CompileStatement(m, "summe = summe + menge;", r.code);
    }
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1200, 900);
        PaintWindow(window, canvas);
        std::string all;
        // Only TextOut calls are kept, each ended by a line break, so a search matches within one
        // call and never across two.
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
    TACW& Codegrafik() { return *WindowTable[cwCodegrafik]; }
};

TEST_F(DefinitionWindowTest, TheChosenElementOfEachListIsShownWithItsTitleAndText) {
    TAW& main = StartProgram();
    MakeProject();
    // Routine 2 supplies the expected title and must stay the number that is stored in
    // CurrentSysElementNumber() below.
    const TSysRoutineRec* sys = SysRoutineView().Routine(TSysRoutineTable::Procedures, 2);
    ASSERT_NE(sys, nullptr);
    struct Case {
        int listCommand;  // the command that opens the list window
        int child;
        int currentLine;
        int sysClass;  // the system element chosen (0: none)
        TDefinitionKind kind;
        std::vector<std::string> texts;
    };
    // In the procedure's "summe = summe + menge;" the variable "menge" is only read and is
    // expected under "IN:", while "summe" stands on both sides and is expected under "IN-OUT:".
    const Case cases[] = {
        {64, cwAnweisungen, 1, 0, dkwAnweisung, {"Anweisung 1", "menge = menge + 1;", "begin", "end;"}},
        {62, cwProzeduren, 1, 0, dkwProzedur,
         {"Prozedur Addiere", "summe = summe + menge;", "IN:", "menge", "IN-OUT:", "summe"}},
        {195, cwSystemelemente, 1, 74, dkwSysProzedur, {"System-Prozedur " + sys->name.str()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        // Emptied for each case, so that the kind checked below comes from this case's 760 and not
        // from the case before.
        DefinitionWindowData() = TDefinitionWindowRec{};
        ExecMainWindowCommand(main, c.listCommand);
        TACW& list = *WindowTable[std::size_t(c.child)];
        list.currentLine = std::uint16_t(c.currentLine);
        if (c.sysClass) {
            CurrentSysElementClass() = c.sysClass;
            CurrentSysElementNumber() = 2;
        }
        ExecChildWindowCommand(list, 760);
        TACW& w = Codegrafik();
        EXPECT_EQ(w.viewType, kViewDefinitionWindow);
        EXPECT_EQ(w.menuNumber, kMenuDefinitionWindow);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(DefinitionWindowData().kind, c.kind);
        EXPECT_EQ(w.verticalRange.position, 1);
        const std::string drawn = Painted(w);
        for (const std::string& text : c.texts)
            EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;
    }
}

TEST_F(DefinitionWindowTest, TheWindowScrollsByItsFirstLineAndStartsAtTheTopForANewElement) {
    TAW& main = StartProgram();
    MakeProject();
    ExecMainWindowCommand(main, 62);
    TACW& list = *WindowTable[cwProzeduren];
    list.currentLine = 1;
    ExecChildWindowCommand(list, 760);
    TACW& w = Codegrafik();
    const std::vector<std::string> lines = DefinitionWindowLines(DefinitionWindowData());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Prozedur Addiere");
    // Positions count from 1 but the lines vector from 0: position 2 makes lines[1] the top line,
    // and lines[0], the title, is no longer painted.
    w.verticalRange.position = 2;
    std::string drawn = Painted(w);
    EXPECT_EQ(drawn.find("Prozedur Addiere"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find(lines[1]), std::string::npos) << drawn;
    // Choosing the same procedure again is enough to bring the position back from 2 to 1.
    ExecChildWindowCommand(list, 760);
    EXPECT_EQ(w.verticalRange.position, 1);
}

TEST_F(DefinitionWindowTest, NothingTheWindowCannotShowChangesIt) {
    TAW& main = StartProgram();
    MakeProject();
    ExecMainWindowCommand(main, 64);
    TACW& statements = *WindowTable[cwAnweisungen];
    statements.currentLine = 1;
    ExecChildWindowCommand(statements, 760);
    ASSERT_EQ(DefinitionWindowData().kind, dkwAnweisung);
    // A statement beyond the count, a system variable, another list.
    statements.currentLine = 7;
    ExecChildWindowCommand(statements, 760);
    ExecMainWindowCommand(main, 195);
    CurrentSysElementClass() = 71;
    ExecChildWindowCommand(*WindowTable[cwSystemelemente], 760);
    ExecMainWindowCommand(main, 60);
    ExecChildWindowCommand(*WindowTable[cwVariable], 760);
    EXPECT_EQ(DefinitionWindowData().kind, dkwAnweisung);
    // The kind alone would not show that statement 7 was refused, as it is a statement too; the
    // number still being 1 does.
    EXPECT_EQ(DefinitionWindowData().number, 1);
}

}  // namespace
}  // namespace valdoran
