// The element clipboard, the statement pool and the conversions between
// statements and procedures.
#include <gtest/gtest.h>

#include "editing/elements/element_clipboard.h"
#include "editing/elements/element_commands.h"
#include "editing/support/check_project.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// Copies, pastes, pools and converts elements of the test project, then checks the returned
// element number, where 0 means that nothing was made, and the message shown. Commands() builds a
// new command object on each call, but they share the project p.m and the clipboard za, so copied
// content outlives a command object. A callback such as askName is set on one object, so a test
// that needs it keeps that object.
class ElementClipboardTest : public testing_editing::ElementEditTest {
  protected:
    ElementClipboardCommands Commands() { return ElementClipboardCommands(p.m, za); }
    TElementClipboard za;
};

TEST_F(ElementClipboardTest, AnEmptyClipboardPastesNothing) {
    for (int view : {evAnweisungen, evProzeduren, evFunktionen}) {
        EXPECT_EQ(Commands().PasteFromClipboard(view), 0);
        EXPECT_EQ(LastBox(), "Kein Objekt in ZA!");
    }
}

TEST_F(ElementClipboardTest, APastedProcedureWithATakenNameGetsAnotherOrNone) {
    p.Var("x");
    Routine(false, "Setze", "x = 1;");
    ElementClipboardCommands c = Commands();
    ASSERT_TRUE(c.CopyToClipboard(evProzeduren, 1));
    c.askName = [](std::string&) { return false; };  // cancelled
    EXPECT_EQ(c.PasteFromClipboard(evProzeduren), 0);
    EXPECT_EQ(p.m.uprocs->count, 1);
    // This callback supplies a free name, so the clipboard content whose paste was cancelled above
    // now lands as procedure 2.
    c.askName = [](std::string& name) {
        name = "SetzeAuch";
        return true;
    };
    EXPECT_EQ(c.PasteFromClipboard(evProzeduren), 2);
    EXPECT_EQ(p.m.uprocs->Find(2)->head.name.str(), "SetzeAuch");
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

TEST_F(ElementClipboardTest, ThePoolTakesAndGivesStatementsWithinTheirCapacity) {
    p.Var("x");
    const int s = p.Statement("x = 4;");
    ElementClipboardCommands c = Commands();
    ASSERT_TRUE(c.AddToStatementPool(s));
    EXPECT_EQ(za.pool->count, 1);
    EXPECT_EQ(c.TakeFromStatementPool(1), 2);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[2].text), "x = 4;");
    // Raising the count to the limit of 200 fills the list without making statements; the pool
    // still holds its entry, but taking it gives 0.
    p.m.anweisungen->count = 200;
    EXPECT_EQ(c.TakeFromStatementPool(1), 0);
    EXPECT_EQ(LastBox(), "Nicht möglich"_cp);
}

TEST_F(ElementClipboardTest, StatementsAndParameterlessProceduresConvert) {
    p.Var("x");
    const int s = p.Statement("x = 7;");
    ElementClipboardCommands c = Commands();
    const int proc = c.StatementToProcedure(s);
    ASSERT_EQ(proc, 1);
    EXPECT_EQ(RoutineText(p.m.uprocs->Find(proc)->text), "x = 7;");
    EXPECT_EQ(LastBox(), "Anweisung wurde als Prozedur  1  gespeichert");
    EXPECT_EQ(c.ProcedureToStatement(proc), 2);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[2].text), "x = 7;");
    // The conversion above already made procedure 1, so this one is number 2; its single parameter
    // bars it from becoming a statement.
    Routine(false, "MitParam", "x = p1;", 1);
    EXPECT_EQ(c.ProcedureToStatement(2), 0);
    EXPECT_EQ(LastBox(), "Ist keine parameterlose Prozedur!");
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

}  // namespace
}  // namespace valdoran
