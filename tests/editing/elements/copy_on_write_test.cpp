// Editing a statement or condition that several actions or inputs share
// writes a copy; a freed slot is taken again.
#include <gtest/gtest.h>

#include "editing/elements/copy_on_write.h"
#include "editing/support/check_project.h"
#include "editing/usage/element_use.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

using CopyOnWriteTest = testing_editing::CheckProjectTest;

// Whether a statement is shared is read from its use count, so UpdateElementUse has to run after
// the steps are set and before storing. Two users lead to a copy as number 2, one user to a change
// in place.
TEST_F(CopyOnWriteTest, ASharedStatementIsCopiedAndAnOwnOneChangedInPlace) {
    p.Var("x");
    const int shared = p.Statement("x = 1;");
    p.Process(1, 2);
    p.Step(1, 1).Do(shared);
    p.Step(1, 2).Do(shared);
    ElementUseAnalysis(p.m).UpdateElementUse();
    // The edit is made in a copy of the record; the table changes only when it is stored.
    anweisung edited = p.m.anweisungen->items[shared];
    SetRoutineText(edited.text, "x = 2;");
    int number = shared;
    ASSERT_TRUE(StoreAnweisung(p.m, false, edited, number));
    EXPECT_EQ(number, 2) << "a copy behind the last statement";
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[shared].text), "x = 1;");
    // Storing returns the new number but does not touch the actions. Step 2 is pointed to the copy
    // here, which leaves each statement with one user at the next count.
    p.m.prozesse[1].Schritt(2).actions[0].statementNr = std::int16_t(number);

    ElementUseAnalysis(p.m).UpdateElementUse();
    SetRoutineText(edited.text, "x = 3;");
    int own = 2;
    ASSERT_TRUE(StoreAnweisung(p.m, false, edited, own));
    EXPECT_EQ(own, 2) << "used once: changed in place";
    EXPECT_EQ(p.m.anweisungen->count, 2);
}

// A slot is free when no action uses it and it was not made in the list. Slots 2 and 3 both
// qualify and the lower one is taken. Without reuse the new statement goes to the end as number 4.
TEST_F(CopyOnWriteTest, AFreedSlotIsTakenAgainWhenSlotsAreReused) {
    p.Var("x");
    const int listed = p.Statement("x = 1;");
    p.m.anweisungen->items[listed].edited = 1;  // made in the statement list
    const int free = p.Statement("x = 2;");     // made for an action that is gone
    p.Statement("x = 3;");
    ElementUseAnalysis(p.m).UpdateElementUse();
    int number = 0;
    ASSERT_TRUE(NewActionStatement(p.m, true, number));
    EXPECT_EQ(number, free);
    ASSERT_TRUE(NewActionStatement(p.m, false, number));
    EXPECT_EQ(number, 4);
    // With 200 statements, all in use, there is neither a free slot nor room at the end.
    p.m.anweisungen->count = 200;
    for (int n = 1; n <= 200; ++n) p.m.anweisungen->items[n].usageCount = 1;
    EXPECT_FALSE(NewActionStatement(p.m, true, number));
}

TEST_F(CopyOnWriteTest, ASharedConditionWithoutRoomKeepsItsNumber) {
    p.Var("x");
    const int c = p.Condition("x > 1");
    p.m.bedingungen->items[c].usageCount = 2;
    p.m.bedingungen->count = 99;
    // Marking the conditions as edited leaves no slot to take over, so the copy that two users
    // require has nowhere to go.
    for (int n = 2; n <= 99; ++n) p.m.bedingungen->items[n].edited = 1;
    int number = c;
    EXPECT_FALSE(StoreBedingung(p.m, true, p.m.bedingungen->items[c], number));
    EXPECT_EQ(number, c);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Keine weitere Bedingung möglich"_cp);
}

}  // namespace
}  // namespace valdoran
