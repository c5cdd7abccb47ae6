// The idle pass of the program that main() starts serves the list rebuild
// requests: each requested list is refilled once however often it was
// requested, and a request for a list the window does not show waits.
#include "ui/mainwindow/windows/list_refresh.h"

#include <gtest/gtest.h>

#include "engine/program/program_startup.h"
#include "lists/install_element_lists.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

class ListRefreshTest : public testing_support::WindowProgramTest {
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
    void AddVariable(const char* name) {
        ProjectModel& m = core->Model();
        const std::size_t n = m.variablen.Count() + 1;
        m.variablen.SetCount(n);
        m.variablen[n].name = name;
    }
    // One idle pass as the application runs it; the lists it rebuilt.
    int IdlePass() {
        const int before = ServedListCount();
        bool done = false;
        MainWindowHooks().idleAction(done);
        EXPECT_TRUE(done);
        return ServedListCount() - before;
    }
    int Rows() { return ElementListWindows().variables->List()->control.RowCount(); }

    std::unique_ptr<ValdoranProgram> core;
};

TEST_F(ListRefreshTest, ARequestSetTwiceRebuildsTheListOnce) {
    TAW& main = StartProgram();
    AddVariable("Pumpe");
    FindMenuItemByCode(main.Menu(), 60)->Click();  // "&Variable"
    ASSERT_NE(ElementListWindows().variables, nullptr);
    ASSERT_EQ(Rows(), 1);
    IdlePass();

    AddVariable("Ventil");
    ProjectModel& m = core->Model();
    m.listChanged[lkVariablen] = kListRefill;
    m.listChanged[lkVariablen] = kListRefillAndMenu;
    EXPECT_EQ(IdlePass(), 1);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(m.listChanged[lkVariablen], 0);
    EXPECT_EQ(WindowTable[cwVariable]->menuNumber, 175);  // the menu rebuilt as it was
    // Nothing requested: nothing rebuilt.
    EXPECT_EQ(IdlePass(), 0);

    // Either system element request refills the system element list once
    // and clears all three.
    ASSERT_NE(ElementListWindows().systemElements, nullptr);
    m.listChanged[lkSysProcs] = kListRefill;
    m.listChanged[lkSysFuncs] = kListRefill;
    EXPECT_EQ(IdlePass(), 1);
    EXPECT_EQ(m.listChanged[lkSysProcs], 0);
    EXPECT_EQ(m.listChanged[lkSysFuncs], 0);
    EXPECT_EQ(m.listChanged[lkSysVariablen], 0);
}

TEST_F(ListRefreshTest, AMainWindowListIsServedOnlyWhileItsViewIsShown) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    IdlePass();  // the requests of the project's load
    m.listChanged[lkIOKarten] = kListRefill;
    main.viewType = 1;
    EXPECT_EQ(IdlePass(), 0);
    EXPECT_EQ(m.listChanged[lkIOKarten], kListRefill);  // waits for its view
    main.viewType = 21;
    EXPECT_EQ(IdlePass(), 1);
    EXPECT_EQ(m.listChanged[lkIOKarten], 0);
}

}  // namespace
}  // namespace valdoran
