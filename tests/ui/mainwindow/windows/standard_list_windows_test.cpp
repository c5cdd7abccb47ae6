// The variable window in the window program connected to the core's
// program object: "&Variable" shows the project's variables in its list
// view, and the refresh tick brings changed values and changed variables
// into it.
#include "ui/mainwindow/windows/standard_list_windows.h"

#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "foundation/drawing/recording_canvas.h"
#include "lists/install_element_lists.h"
#include "lists/variables/variable_lists.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Connects the window program to a real program object and checks that its lists and painted views
// follow the project model. StartProgram() creates that object, hands it to the program and ticks
// the background timer once to get the main menu. The tests then change the model directly, open a
// window by its menu code and read the cells of its list. Changes made while a list is open reach
// it only through RefreshListWindows(), which the tests call in place of the refresh tick.
class VariableWindowProgramTest : public testing_support::WindowProgramTest {
  protected:
    void TearDown() override {
        // The window program was connected to the core by reference, so it goes first. The core is
        // then ended before it is destroyed; it is null if the test never started it.
        program.reset();
        if (core) core->Exit();
        core.reset();
        WindowProgramTest::TearDown();
    }
    TAW& StartProgram() {
        core = std::make_unique<ValdoranProgram>();
        TAW& main = StartWith([this](TProgram& p) { p.ConnectProgramObject(*core, exe, ""); });
        main.timers.Find(kTimerBackground)->Tick();  // the main menu
        return main;
    }
    // Elements count from 1: with two variables the count is set to 3 and entry 3 is filled. The
    // list is not marked as changed here, so a test with an open window has to do that itself.
    void AddVariable(const char* name, Extended value) {
        ProjectModel& m = core->Model();
        const std::size_t n = m.variablen.Count() + 1;
        m.variablen.SetCount(n);
        m.variablen[n].name = name;
        m.variablen[n].wert = TReal6::From(value);
    }
    // Rows count from 0, so row 0 is variable 1. The cell's text ends with a blank, as in "12 ".
    std::string ValueCell(int row) {
        return GetListViewSubItem(ElementListWindows().variables->List(), row, 8);
    }

    std::unique_ptr<ValdoranProgram> core;
};

TEST_F(VariableWindowProgramTest, TheVariableWindowListsTheVariablesWithTheirValues) {
    TAW& main = StartProgram();
    AddVariable("Fuellstand", 12);
    AddVariable("Pumpe", 1);
    TMenuItem* item = FindMenuItemByCode(main.Menu(), 60);
    ASSERT_NE(item, nullptr);
    item->Click();

    TACW& window = *WindowTable[cwVariable];
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.viewType, 13);
    EXPECT_EQ(window.menuNumber, 175);
    TElementListWindow* list = ElementListWindows().variables.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->control.RowCount(), 2);
    EXPECT_EQ(GetListViewCaption(list->List(), 0), "Fuellstand");
    EXPECT_EQ(ValueCell(0), "12 ");
    // A click makes the variable the window's current element.
    SetListViewIndex(list->List(), 2);
    list->List()->control.onClick();
    // Index 2, counted from 1, is the second row and thus the second variable.
    EXPECT_EQ(window.currentLine, 2);

    // A run writes the value: the next tick shows it.
    core->Model().variablen[1].wert = TReal6::From(13);
    // A changed value needs no mark in the model: the refresh reads the values of the rows again.
    RefreshListWindows(*core);
    EXPECT_EQ(ValueCell(0), "13 ");
    // A new variable marks the list changed: the tick refills it.
    AddVariable("Ventil", 0);
    // The number of rows changes only with this mark. The refresh sets it back to 0 once the list
    // is filled, so the work is done once for each change.
    core->Model().listChanged[lkVariablen] = kListRefill;
    RefreshListWindows(*core);
    EXPECT_EQ(list->List()->control.RowCount(), 3);
    EXPECT_EQ(core->Model().listChanged[lkVariablen], 0);
}

TEST_F(VariableWindowProgramTest, TheIOVariableWindowShowsItsSheet) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    m.iovars.SetCount(1);
    m.iovars[1].name = "Ventil";
    ExecChildWindowCommand(main, 61);  // "&IO-Variable"
    TACW& window = *WindowTable[cwIOVariable];
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.viewType, 14);
    EXPECT_EQ(window.menuNumber, 130);  // "&Neu", "Ändern..", "Zusätze" with "&Kalibrierung"
    TElementListWindow* list = ElementListWindows().ioVariables.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetListViewSubItem(list->List(), 0, 0), " Ventil");
}

TEST_F(VariableWindowProgramTest, TheProcessVariableWindowFollowsTheRunOfTheCurrentProcess) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    // Makes room for three process variables, at offsets 1 to 3 behind kFirstProzessVariable,
    // which gives the three rows expected below. The third gets no name.
    m.sysvars.SetCount(kFirstProzessVariable + 3);
    m.sysvars[kFirstProzessVariable + 1].name = "PVAR1";  // the standard name
    m.sysvars[kFirstProzessVariable + 2].name = "Sollwert";
    // The run states may not exist yet; make_unique creates them value-initialised.
    if (!m.runStates) m.runStates = std::make_unique<std::array<TProzessRunRec, kMaxProzessRunStates>>();
    // Processes count from 1, so process 2 has its run state at index 1.
    m.varAccessProzess = 2;
    ExecChildWindowCommand(main, 403);  // "&Prozess-Variable"
    TACW& window = *WindowTable[cwProzessvariable];
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.viewType, kViewProzessVariablen);
    EXPECT_EQ(window.menuNumber, 158);
    TElementListWindow* list = ElementListWindows().processVariables.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->control.RowCount(), 3);
    EXPECT_EQ(GetListViewCaption(list->List(), 1), "Pvar2");
    // The standard name "PVAR1" counts as no name of its own, so the cell stays empty; "Sollwert"
    // in the next row is shown.
    EXPECT_EQ(GetListViewSubItem(list->List(), 0, 0), "");
    EXPECT_EQ(GetListViewSubItem(list->List(), 1, 0), "Sollwert");

    // The values and counters of process 2, not of process 1.
    TProzessRunRec& run = (*m.runStates)[1];
    run.PVar(2) = TReal6::From(7.5);
    // The write counters are indexed from 0 and PVar() from 1, so pvarWrites[1] belongs to
    // PVar(2).
    run.pvarWrites[1] = 3;
    (*m.runStates)[0].PVar(2) = TReal6::From(99);
    RefreshListWindows(*core);
    EXPECT_EQ(GetListViewSubItem(list->List(), 1, 5), "7.5");
    EXPECT_EQ(GetListViewSubItem(list->List(), 1, 7), " 3");
}

TEST_F(VariableWindowProgramTest, TheProgramsViewPaintersDrawTheProjectViews) {
    TAW& main = StartProgram();
    core->Model().param.projektname = "Anlage";
    const struct {
        TViewKind view;
        const char* text;
    } cases[] = {{1, "Projektdatei: "}, {66, "Systemauslastung:"},
                 {40, "Versionen:"},    {103, "AVAR"},
                 {70, "Anweisungen"},   {71, "Benutzung Pascal-Elemente"},
                 {12, "System-Variable"}};
    for (const auto& c : cases) {
        // The view is set directly, without its menu command, as only the painter for that view
        // type is under test.
        main.viewType = c.view;
        // A new canvas for each case, so that text drawn by the view before cannot count as found.
        RecordingCanvas canvas(800, 600);
        PaintWindow(main, canvas);
        bool found = false;
        // Looks for the expected text inside the recorded text calls, so other arguments and
        // longer texts around it do not matter.
        for (const std::string& call : canvas.CallsOf("TextOut"))
            found = found || call.find(c.text) != std::string::npos;
        EXPECT_TRUE(found) << c.view;
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "System-Elemente" shows the system element list with its first row
// chosen, also when another row was chosen before the window was left.
TEST_F(VariableWindowProgramTest, TheSystemElementListStartsAtItsFirstRow) {
    TAW& main = StartProgram();
    TMenuItem* item = FindMenuItemByCode(main.Menu(), 195);
    ASSERT_NE(item, nullptr);
    // The second round enters with the row and line left changed by the first, and both have to be
    // back at the start.
    for (int round = 0; round < 2; ++round) {
        item->Click();
        TACW& window = *WindowTable[cwSystemelemente];
        EXPECT_TRUE(window.Visible());
        EXPECT_EQ(window.viewType, 12);
        EXPECT_EQ(window.currentLine, 1);
        TElementListWindow* list = ElementListWindows().systemElements.get();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->List()->control.RowCount(), 10);
        EXPECT_EQ(list->List()->control.Selected(), 0);
        list->List()->control.Select(5);
        window.currentLine = 6;
    }
}

}  // namespace
}  // namespace valdoran
