// The procedure window as a new user meets it in the program main() starts:
// a procedure made with "Neu" enables the options that need one, a chosen
// row's "Definition" shows that procedure's code, and the list's code
// column keeps the lines of the code apart.
#include <gtest/gtest.h>

#include <string>

#include "editing/elements/element_clipboard.h"
#include "editing/elements/element_commands.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "lists/install_element_lists.h"
#include "project/code/routine_records.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/standard_list_windows.h"

namespace valdoran {
namespace {

// Drives the procedure and statement windows through their menu codes and compares the project
// model, the list rows and the message boxes. A test starts the program, opens a window from the
// main window, chooses an element and then sends a command to that window. The chosen element is
// the window's current line, set by a click in the list or directly by the test. The routine
// dialog is a global hook that a test may replace, so the fixture saves it at the start and puts
// it back at the end.
class ProcedureWindowTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        saved = ElementDialogs().routine;
    }
    void TearDown() override {
        ElementDialogs().routine = saved;
        // The list windows are closed while the program they belong to still exists; the base
        // class takes it down next.
        CloseListWindows();
        CoreWindowProgramTest::TearDown();
    }
    // An entry that is not in the menu counts as not enabled, so callers need no null check.
    bool Enabled(TACW& w, int code) {
        TMenuItem* item = FindMenuItemByCode(w.Menu(), code);
        return item != nullptr && item->Enabled();
    }

    std::function<bool(procfunctyp&, bool)> saved;
};

TEST_F(ProcedureWindowTest, ANewProcedureCanBeChangedAndItsDefinitionShown) {
    TAW& main = StartProgram(true);
    Choose(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    ASSERT_EQ(w.viewType, kViewProzeduren);
    EXPECT_FALSE(Enabled(w, 112)) << "no procedure yet";
    // Takes the place of the dialog: it fills in the record and returns true, as if the user had
    // confirmed it.
    ElementDialogs().routine = [](procfunctyp& rec, bool) {
        rec.head.name = "Pumpen";
        SetRoutineText(rec.text, "begin\r\nend;");
        return true;
    };
    HeadlessBoxes().Clear();
    Choose(w, 111);
    ASSERT_EQ(core->Model().uprocs->count, 1) << LastBox();
    for (int code : {112, 113, 117, 236}) EXPECT_TRUE(Enabled(w, code)) << code;

    TElementListWindow* list = ElementListWindows().procedures.get();
    ASSERT_NE(list, nullptr);
    RefreshListWindows(*core);
    ASSERT_EQ(list->List()->control.RowCount(), 1);
    // The line break becomes a blank in the list: "begin", CR LF, "end;" is shown as "begin end;"
    // and not as "beginend;".
    EXPECT_EQ(GetListViewSubItem(list->List(), 0, 3), "begin end;");

    // This index counts rows from 1, while the cell read above counts them from 0; both mean the
    // same row.
    SetListViewIndex(list->List(), 1);
    // The click handler is called by hand, since it is what makes the chosen row the window's
    // current element.
    list->List()->control.onClick();
    HeadlessBoxes().Clear();
    Choose(w, 236);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    const std::string text = HeadlessBoxes().shown.back().text;
    EXPECT_NE(text, "Kein Objekt gewählt"_cp);
    EXPECT_NE(text.find("Pumpen"), std::string::npos) << text;
    EXPECT_NE(text.find("begin"), std::string::npos) << text;
}

TEST_F(ProcedureWindowTest, AProcedureOfTheLoadedProjectCanBeChangedAtOnce) {
    TAW& main = StartProgram(true);
    // Written into the model before the window opens, so the options have to be enabled from the
    // project's state and not by the "Neu" command.
    core->Model().uprocs->count = 1;
    core->Model().uprocs->Find(1)->head.name = "Pumpen";
    Choose(main, 62);
    TACW& w = *WindowTable[cwProzeduren];
    for (int code : {112, 113, 117, 236}) EXPECT_TRUE(Enabled(w, code)) << code;
}

TEST_F(ProcedureWindowTest, DefinitionInTheStatementListShowsTheChosenStatement) {
    TAW& main = StartProgram(true);
    TAnweisungTable& t = *core->Model().anweisungen;
    t.count = 1;
    // Entries are used from 1. The record is initialised first and gets its text afterwards, so
    // the text is not wiped again.
    InitAnweisungRec(t.items[1]);
    SetRoutineText(t.items[1].text, "x = 1;");
    Choose(main, 230);
    TACW& w = *WindowTable[cwAnweisungen];
    ASSERT_EQ(w.viewType, kViewAnweisungen);
    // Set directly in place of a click; "Definition" takes its statement from here.
    w.currentLine = 1;
    HeadlessBoxes().Clear();
    Choose(w, 236);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_NE(HeadlessBoxes().shown.back().text.find("x = 1;"), std::string::npos)
        << HeadlessBoxes().shown.back().text;
}

TEST_F(ProcedureWindowTest, TheChosenStatementGoesToThePool) {
    TAW& main = StartProgram(true);
    TAnweisungTable& t = *core->Model().anweisungen;
    t.count = 2;
    for (int n : {1, 2}) {
        InitAnweisungRec(t.items[n]);
        SetRoutineText(t.items[n].text, n == 1 ? "x = 1;" : "x = 2;");
    }
    Choose(main, 230);
    TACW& w = *WindowTable[cwAnweisungen];
    TElementListWindow* list = ElementListWindows().statements.get();
    ASSERT_NE(list, nullptr);
    // The pool may already hold elements, so the result is measured against this count.
    const int before = ElementClipboard().pool->count;
    SetListViewIndex(list->List(), 3);  // the first row is statement 0
    list->List()->control.onClick();
    // Index 3 is the third row. As the rows begin with statement 0, that is statement 2, whose
    // text differs from statement 1 so that a copy of the wrong one shows.
    EXPECT_EQ(w.currentLine, 2);
    HeadlessBoxes().Clear();
    Choose(w, 406);
    ASSERT_EQ(ElementClipboard().pool->count, before + 1) << LastBox();
    EXPECT_EQ(RoutineText(ElementClipboard().pool->items[before + 1].text), "x = 2;");
}

}  // namespace
}  // namespace valdoran
