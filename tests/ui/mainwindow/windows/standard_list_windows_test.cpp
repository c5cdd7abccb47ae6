// The variable window in the window program connected to the core's
// program object: "&Variable" shows the project's variables in its list
// view, and the refresh tick brings changed values and changed variables
// into it.
#include "ui/mainwindow/windows/standard_list_windows.h"

#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "lists/install_element_lists.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class VariableWindowProgramTest : public testing_support::WindowProgramTest {
  protected:
    void TearDown() override {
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
    void AddVariable(const char* name, Extended value) {
        ProjectModel& m = core->Model();
        const std::size_t n = m.variablen.Count() + 1;
        m.variablen.SetCount(n);
        m.variablen[n].name = name;
        m.variablen[n].wert = TReal6::From(value);
    }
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
    TVariableListWindow* list = ElementListWindows().variables.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->control.RowCount(), 2);
    EXPECT_EQ(GetListViewCaption(list->List(), 0), "Fuellstand");
    EXPECT_EQ(ValueCell(0), "12 ");

    // A run writes the value: the next tick shows it.
    core->Model().variablen[1].wert = TReal6::From(13);
    RefreshListWindows(*core);
    EXPECT_EQ(ValueCell(0), "13 ");
    // A new variable marks the list changed: the tick refills it.
    AddVariable("Ventil", 0);
    core->Model().listChanged[lkVariablen] = kListRefill;
    RefreshListWindows(*core);
    EXPECT_EQ(list->List()->control.RowCount(), 3);
    EXPECT_EQ(core->Model().listChanged[lkVariablen], 0);
}

}  // namespace
}  // namespace valdoran
