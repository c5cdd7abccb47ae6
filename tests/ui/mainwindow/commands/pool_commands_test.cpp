// The procedure and function pools in the program main() starts:
// "Prozedurenpool" and "Funktionenpool" show the pool in the main window;
// "Zu Prozedurenpool" copies the chosen procedure into the pool, asking
// first when the pool holds one of that name, and "Zu Prozeduren" copies a
// pool procedure into the project when its name is free. Every copy says
// whether it was done.
#include "ui/mainwindow/commands/pool_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "lists/install_element_lists.h"
#include "project/code/routine_records.h"
#include "project/model/change_flags.h"
#include "project/program/program_data_files.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

// Sends the copy commands to the main and child windows and checks the routine tables, change
// marks and message boxes they leave behind. The set-up starts the program and then empties both
// pools and both project tables, so a test fills them from record 1 with Add. Pool and Project
// choose their table by the same flag, which lets one loop run the same steps for procedures
// (false) and functions (true). Command 406 copies the routine on the currentLine of the window
// that receives it, so a test sets that line first.
class PoolCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Appends one record: the count is raised before Find is called, so in an empty table the new
    // routine is record 1. The slot is cleared first because it may still hold an earlier routine.
    static void Add(TProcFuncTable& t, const std::string& name, bool function) {
        procfunctyp& r = *t.Find(++t.count);
        ClearProcFuncRec(r);
        r.head.name = name;
        r.head.isFunction = function ? 1 : 0;
        // Any value but 0 would do: it shows that a copy in the pool starts again at 0 while the
        // project's routine keeps its 17.
        r.head.callCount = 17;
        SetRoutineText(r.text, "x = 1;");
    }
    TProcFuncTable& Pool(bool functions) {
        return functions ? *core->Data().lists.funcs : *core->Data().lists.procs;
    }
    TProcFuncTable& Project(bool functions) {
        return functions ? *core->Model().ufuncs : *core->Model().uprocs;
    }
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram();
        // Emptied after the start, so that routines the start may have put there cannot shift the
        // counts and record numbers the tests expect.
        for (bool f : {false, true}) {
            Pool(f).count = 0;
            Project(f).count = 0;
        }
    }
    TAW* main = nullptr;
};

TEST_F(PoolCommandsTest, EachPoolIsShownInTheMainWindowInNameOrder) {
    Add(Pool(false), "Zuletzt", false);
    Add(Pool(false), "Anfang", false);
    Add(Pool(true), "Mittel", true);
    struct Case {
        int command;
        int view;
        int menu;
        bool functions;
        // Two procedures against one function, so showing the wrong pool fails on the row count.
        int rows;
    } cases[] = {{404, 69, 162, false, 2}, {405, 68, 163, true, 1}};
    for (const Case& c : cases) {
        ExecMainWindowCommand(*main, c.command);
        EXPECT_EQ(main->viewType, c.view);
        EXPECT_EQ(main->menuNumber, c.menu);
        EXPECT_EQ(main->currentLine, 1);
        TElementListWindow* list = c.functions ? ElementListWindows().poolFunctions.get()
                                               : ElementListWindows().poolProcedures.get();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->List()->control.RowCount(), c.rows);
        // "Anfang" was added second, so record number 2 in the top row proves that the rows are
        // sorted by name and not by record.
        if (!c.functions) EXPECT_EQ(list->List()->control.Caption(0), "  2");  // "Anfang"
        ExecMainWindowCommand(*main, 100);
    }
    EXPECT_EQ(ElementListWindows().poolProcedures, nullptr);
    EXPECT_EQ(ElementListWindows().poolFunctions, nullptr);
}

TEST_F(PoolCommandsTest, AProjectRoutineGoesIntoItsPoolAskingFirstForAKnownName) {
    for (bool f : {false, true}) {
        SCOPED_TRACE(f);
        Add(Project(f), "Pumpen", f);
        Add(Pool(f), "Pumpen", f);
        ExecMainWindowCommand(*main, f ? 63 : 62);
        TACW& list = *WindowTable[f ? cwFunktionen : cwProzeduren];
        list.currentLine = 1;
        // Cleared here so that a mark seen later can only come from the copy.
        core->Data().files.MarkChanged(f ? pdFuncs : pdProcs, false);

        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {false};
        ExecChildWindowCommand(list, 406);
        EXPECT_TRUE(BoxShown("Element mit dem Namen Pumpen existiert bereits im Pool. Dennoch "
                             "hinzuf\xFCgen?"));
        EXPECT_EQ(Pool(f).count, 1);
        EXPECT_FALSE(core->Data().files.Changed(f ? pdFuncs : pdProcs));
        EXPECT_EQ(LastBox(), "Element konnte nicht kopiert werden");

        // With a yes the routine is appended, not written over the old one: the count goes from 1
        // to 2 and both records are called "Pumpen".
        HeadlessBoxes().answers = {true};
        ExecChildWindowCommand(list, 406);
        ASSERT_EQ(Pool(f).count, 2);
        EXPECT_EQ(Pool(f).Find(2)->head.name.str(), "Pumpen");
        EXPECT_EQ(Pool(f).Find(2)->head.callCount, 0);
        EXPECT_EQ(Project(f).Find(1)->head.callCount, 17);
        EXPECT_TRUE(core->Data().files.Changed(f ? pdFuncs : pdProcs));
        EXPECT_EQ(LastBox(), "Element wurde kopiert");
    }
}

TEST_F(PoolCommandsTest, APoolRoutineGoesIntoTheProjectWhenItsNameIsFree) {
    for (bool f : {false, true}) {
        SCOPED_TRACE(f);
        Add(Pool(f), f ? "Glaetten" : "Spuelen", f);
        Add(Pool(f), "menge", f);
        // The name is held by a variable, not by a routine, so the second copy fails only if
        // variables count as taken names too.
        core->Model().variablen.SetCount(1);
        core->Model().variablen[1].name = "menge";
        ExecMainWindowCommand(*main, f ? 405 : 404);
        core->Model().changeFlags[f ? cfUfuncs : cfUprocs] = 0;
        main->currentLine = 1;
        ExecMainWindowCommand(*main, 406);
        ASSERT_EQ(Project(f).count, 1);
        EXPECT_EQ(Project(f).Find(1)->head.name.str(), f ? "Glaetten" : "Spuelen");
        EXPECT_EQ(core->Model().changeFlags[f ? cfUfuncs : cfUprocs], kChangedByEditor);
        // A name a variable has already is refused.
        main->currentLine = 2;
        ExecMainWindowCommand(*main, 406);
        EXPECT_EQ(Project(f).count, 1);
        EXPECT_EQ(LastBox(), "Element konnte nicht kopiert werden");
        ExecMainWindowCommand(*main, 100);
    }
}

TEST_F(PoolCommandsTest, AFullPoolTakesNothing) {
    // The names run from P0 upwards and "Neu" is not among them, so no question about a known name
    // comes up and the refusal is due to the full pool alone.
    for (int k = 0; k < kPoolCapacity; ++k) Add(Pool(false), "P" + std::to_string(k), false);
    Add(Project(false), "Neu", false);
    ExecMainWindowCommand(*main, 62);
    TACW& list = *WindowTable[cwProzeduren];
    list.currentLine = 1;
    ExecChildWindowCommand(list, 406);
    EXPECT_EQ(Pool(false).count, kPoolCapacity);
    EXPECT_EQ(LastBox(), "Element konnte nicht kopiert werden");
}

}  // namespace
}  // namespace valdoran
