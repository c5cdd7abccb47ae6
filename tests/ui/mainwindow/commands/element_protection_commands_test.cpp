// "&Schutz" in the statement and condition windows: the selected
// statement's or condition's protection switches over, shows as the tick
// of its list row and marks the elements modified; the fixed conditions 0
// and 1 and other views change nothing.
#include "ui/mainwindow/commands/element_protection_commands.h"

#include <gtest/gtest.h>

#include "engine/support/statement_test_support.h"
#include "foundation/text/strings.h"
#include "lists/statements/statement_rows.h"
#include "project/model/change_flags.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

// Switches protection on list lines, through command 238 or by calling ToggleElementProtection
// directly, and compares the record, the change marks and the text of the list row. The direct
// call also returns whether anything was switched, which the tests use for lines and views that
// must be left alone.
class ElementProtectionTest : public testing_support::ConnectedProgramTest {};

TEST_F(ElementProtectionTest, SchutzSwitchesTheSelectedStatementsProtection) {
    ProjectModel& m = core->Model();
    const int v = testing_support::AddVariable(m, "zahl");
    (void)v;
    const int n = testing_support::AddStatement(m, "zahl = 1;");
    TACW& w = ListWindow(cwAnweisungen, kViewAnweisungen);
    w.currentLine = std::uint16_t(n);
    // Both marks are cleared after the set-up, so the values checked below can only come from the
    // command.
    m.changeFlags[cfAnweisungen] = 0;
    m.listChanged[lkAnweisungen] = 0;

    ExecChildWindowCommand(w, 238);
    EXPECT_TRUE(IsElementProtected(m.anweisungen->items[std::size_t(n)]));
    EXPECT_EQ(m.changeFlags[cfAnweisungen], kChangedByEditor);
    EXPECT_EQ(m.listChanged[lkAnweisungen], 1);
    TListRowRec row;
    StatementRow(*m.anweisungen, n, row);
    EXPECT_EQ(row.cells[2], CheckMarkStr(true));

    // The same command again takes the protection back, and the row has to follow.
    ExecChildWindowCommand(w, 238);
    EXPECT_FALSE(IsElementProtected(m.anweisungen->items[std::size_t(n)]));
    StatementRow(*m.anweisungen, n, row);
    EXPECT_EQ(row.cells[2], CheckMarkStr(false));

    // A line beyond the statements changes nothing.
    w.currentLine = std::uint16_t(m.anweisungen->count + 1);
    // One past the last statement is the nearest invalid line.
    EXPECT_FALSE(ToggleElementProtection(*core, w));
}

TEST_F(ElementProtectionTest, OnlyUserConditionsCanBeProtected) {
    ProjectModel& m = core->Model();
    ASSERT_TRUE(m.bedingungen);
    // Guarantees that condition 2 exists without shortening a longer list.
    m.bedingungen->count = std::max<std::uint16_t>(m.bedingungen->count, 2);
    TACW& w = ListWindow(cwBedingungen, kViewBedingungen);
    m.changeFlags[cfBedingungen] = 0;
    struct Case {
        int line;
        bool toggled;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{int(m.bedingungen->count) + 1, false}}) {
        SCOPED_TRACE(c.line);
        w.currentLine = std::uint16_t(c.line);
        EXPECT_EQ(ToggleElementProtection(*core, w), c.toggled);
    }
    EXPECT_TRUE(IsElementProtected(m.bedingungen->items[2]));
    EXPECT_FALSE(IsElementProtected(m.bedingungen->items[1]));
    EXPECT_EQ(m.changeFlags[cfBedingungen], kChangedByEditor);
    TListRowRec row;
    ConditionRow(*m.bedingungen, 2, row);
    // Condition rows put a blank before the tick, statement rows do not.
    EXPECT_EQ(row.cells[2], " " + CheckMarkStr(true));

    // Another view of the window changes nothing.
    SetView(w, kViewAnweisungen + 100, 130);
    w.currentLine = 2;
    EXPECT_FALSE(ToggleElementProtection(*core, w));
    EXPECT_TRUE(IsElementProtected(m.bedingungen->items[2]));
}

}  // namespace
}  // namespace valdoran
