// The report and list views of the element lists, reached through their
// command codes in the program as main() starts it: the load report, the
// data versions, the add-in lists and the IO list's column sets.
#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "lists/install_element_lists.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/standard_list_windows.h"

namespace valdoran {
namespace {

// Drives the list and report views through their numeric commands and checks what ends up on
// screen. Each test starts the program, fills the project model directly, sends a command, and
// then reads either the text painted for a window or the rows and columns of a list control. Views
// that open in the main window are left again before the next command is sent. The list windows
// and the IO list's column choice live outside the fixture, so they are put back after each test.
class ListWindowCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // The column choice is reset here and not only by the second switch in the test, so a test
    // that stops halfway does not pass the description sheet on to the next one.
    void TearDown() override {
        CloseListWindows();
        IOListDescription() = false;
        CoreWindowProgramTest::TearDown();
    }
    // Puts each recorded TextOut call on a line of its own, so a search matches only text drawn
    // within a single call.
    static std::string Painted(TACW& window) {
        RecordingCanvas canvas(1000, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
};

TEST_F(ListWindowCommandsTest, MaxShowsTheLoadReportAndVersionsTheDataVersions) {
    TAW& main = StartProgram(true);
    ExecChildWindowCommand(main, 398);
    EXPECT_EQ(main.viewType, 66);
    EXPECT_EQ(main.menuNumber, 171);
    const std::string load = Painted(main);
    EXPECT_NE(load.find("Systemauslastung:"), std::string::npos);
    EXPECT_NE(load.find("Visualisierungselemente:"), std::string::npos);
    EXPECT_NE(load.find("Bedienfeldelemente:"), std::string::npos);
    LeaveView(main);

    // The two project numbers differ on purpose: finding both 4 and 3 shows that each block reads
    // its own record.
    core->Model().versionen.projekt = 4;
    core->Model().versionenAG.projekt = 3;
    ExecMainWindowCommand(main, 280);
    // This report opens in the extra list window, not in main, so the window is looked up only
    // after the command has run.
    TACW* extra = WindowTable[cwExtraList];
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->viewType, 40);
    EXPECT_EQ(extra->menuNumber, 171);
    EXPECT_EQ(extra->verticalRange.maximum, 100);
    const std::string versions = Painted(*extra);
    EXPECT_NE(versions.find("Versionen:"), std::string::npos);
    EXPECT_NE(versions.find("AG-Versionen:"), std::string::npos);
    EXPECT_NE(versions.find("Projekt              4"), std::string::npos);
    EXPECT_NE(versions.find("Projekt              3"), std::string::npos);
}

TEST_F(ListWindowCommandsTest, TheAddinListsShowTheProgramsAndTheProjectsAddins) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    // The program's add-ins count from 1 and need SetCount first, while the project's names below
    // count from 0 and have their number in addInZahl.
    m.addIns.SetCount(1);
    m.addIns[1].pfad = "C:\\addins\\rechner.so";
    m.addIns[1].beschreibung = "Rechenhilfen";
    m.param.addInZahl = 2;
    m.param.addIns[0] = "RECHNER";
    m.param.addIns[1] = "WAAGE";

    ExecMainWindowCommand(main, 396);
    EXPECT_EQ(main.viewType, 59);
    EXPECT_EQ(main.menuNumber, 210);
    TElementListWindow* program = ElementListWindows().programAddins.get();
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->List()->control.RowCount(), 1);
    EXPECT_EQ(GetListViewSubItem(program->List(), 0, 0), "C:\\addins\\rechner.so");
    EXPECT_EQ(GetListViewSubItem(program->List(), 0, 1), "Rechenhilfen");
    LeaveView(main);

    ExecMainWindowCommand(main, 397);
    EXPECT_EQ(main.viewType, 60);
    EXPECT_EQ(main.menuNumber, 161);
    TElementListWindow* project = ElementListWindows().projectAddins.get();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->List()->control.RowCount(), 2);
    // List rows count from 0, so row 1 is the second project add-in, param.addIns[1].
    EXPECT_EQ(GetListViewSubItem(project->List(), 1, 0), "WAAGE");
}

// "Tabellenart ändern" switches the IO list between the full sheet and the
// sheet with the descriptions, and back.
TEST_F(ListWindowCommandsTest, TabellenartSwitchesTheColumnSetOfTheIOList) {
    StartProgram(true);
    ProjectModel& m = core->Model();
    m.iovars.SetCount(1);
    m.iovars[1].name = "Pumpe";
    m.iovars[1].beschreibung = "Hauptpumpe";
    TACW* io = WindowTable[cwIOVariable];
    ASSERT_NE(io, nullptr);
    ExecChildWindowCommand(*io, 61);  // the IO variable window with its list
    TElementListWindow* list = ElementListWindows().ioVariables.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List()->control.ColumnCount(), 17);
    ExecChildWindowCommand(*io, 866);
    // Fetched again after the switch, so the checks do not depend on the earlier window object
    // surviving it.
    list = ElementListWindows().ioVariables.get();
    EXPECT_EQ(list->List()->control.ColumnCount(), 11);
    EXPECT_EQ(list->List()->control.ColumnCaption(11), " Beschreibung");
    EXPECT_EQ(GetListViewSubItem(list->List(), 0, 9), " Hauptpumpe");
    ExecChildWindowCommand(*io, 866);
    EXPECT_EQ(ElementListWindows().ioVariables->List()->control.ColumnCount(), 17);
}

}  // namespace
}  // namespace valdoran
