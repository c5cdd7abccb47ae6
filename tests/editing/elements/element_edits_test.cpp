// Editing actions and gate inputs from the flow chart: shared statements
// and conditions are edited on a copy in a slot of their own, the lock asks
// its question, merging refuses what is too long, a new gate stops at the
// sixth, and a step's wait follows the process's cycle time.
#include "editing/elements/element_edits.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/elements/element_commands.h"
#include "editing/flow/flow_dialogs.h"
#include "editing/flow/flow_objects.h"
#include "editing/support/check_project.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

// The dialogs reached through ElementDialogs() and FlowDialogs() are shared by all tests of the
// program, not members of the fixture. They are therefore reset on both sides of a test: a lambda
// left behind would answer in the next test, and one that captured this would point to a fixture
// that is gone.
class ElementEditsTest : public testing_editing::ElementEditTest {
  protected:
    void SetUp() override {
        ElementEditTest::SetUp();
        ResetElementDialogs();
        ResetFlowDialogs();
    }
    void TearDown() override {
        ResetElementDialogs();
        ResetFlowDialogs();
        ElementEditTest::TearDown();
    }
    Prozess& P() { return p.m.prozesse[1]; }
    // The wait in ms that the step dialog of the cycle time test enters. The dialog's lambda reads
    // it through this, so a case sets it without installing the dialog again.
    std::int16_t wait = 0;
};

TEST_F(ElementEditsTest, AStatementTwoActionsShareIsEditedOnACopy) {
    p.Var("x");
    const int s = p.Statement("x = 1;");
    p.Process(1, 2);
    p.Step(1, 1).Do(s);
    p.Step(1, 2).Do(s);
    ASSERT_TRUE(Check());
    ElementUseAnalysis(p.m).UpdateElementUse();
    // Two users are the precondition of the copy: the edit below has to leave s alone because the
    // other action still runs it.
    ASSERT_EQ(p.m.anweisungen->items[s].usageCount, 2);
    // Plays the user who changes the text and confirms; true stands for OK.
    ElementDialogs().anweisung = [](anweisung& rec) {
        SetRoutineText(rec.text, "x = 2;");
        return true;
    };
    int number = s;
    // number goes in as the statement to edit and comes back as the slot that took the edited
    // text. No action is passed, so both steps still name s afterwards.
    ASSERT_TRUE(EditActionStatement(p.m, number));
    EXPECT_NE(number, s) << "a slot of its own";
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[s].text), "x = 1;");
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[number].text), "x = 2;");
    // The action that is edited takes the new number, the other keeps its.
    ASSERT_TRUE(EditActionStatementOnly(p.m, P(), 2, 1));
    // The call counts steps and actions from 1, so (2, 1) is actions[0] of step 2.
    EXPECT_EQ(P().Schritt(1).actions[0].statementNr, s);
    EXPECT_NE(P().Schritt(2).actions[0].statementNr, s);

    // Number 0 is no statement that could be edited: the call fails and tells the user why.
    number = 0;
    EXPECT_FALSE(EditActionStatement(p.m, number));
    EXPECT_EQ(LastBox(), "Diese Anweisung kann nicht geändert werden"_cp);
}

TEST_F(ElementEditsTest, TheLockAsksByItsState) {
    p.Process(1, 1);
    p.Step(1, 1).Do(0);
    // Each row is the state before, the user's answer, the question expected and the state after.
    // The question follows the state alone; the state flips only on yes. Row four: locked and
    // answered with no, it asks "entsperren?" and stays locked.
    const struct {
        bool locked, answer;
        const char* question;
        bool lockedAfter;
    } cases[] = {
        {false, true, "Anweisung sperren?", true},   {true, true, "Anweisung entsperren?", false},
        {false, false, "Anweisung sperren?", false}, {true, false, "Anweisung entsperren?", true},
    };
    for (const auto& c : cases) {
        P().Schritt(1).actions[0].locked = c.locked ? 1 : 0;
        // Emptied for each case, so that the last box shown belongs to this question.
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {c.answer};
        EXPECT_EQ(ToggleActionLock(p.m, P(), 1, 1), c.answer);
        ASSERT_FALSE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(HeadlessBoxes().shown.back().text, c.question);
        EXPECT_EQ(P().Schritt(1).actions[0].locked != 0, c.lockedAfter) << c.question;
    }
}

TEST_F(ElementEditsTest, MergingTwoStatementsAndTheLimit) {
    p.Var("x");
    const int a = p.Statement("x = 1;");
    const int b = p.Statement("x = 2;");
    int number = a;
    // number carries the result out again: the slot it names afterwards holds the first text, a
    // line break and the second text.
    ASSERT_TRUE(MergeAnweisungen(p.m, number, b));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[number].text), "x = 1;\r\nx = 2;");
    // 606 characters are accepted for one statement; merged with itself the text has 1212 and the
    // line break, so it is the sum that is refused.
    const int big = p.Statement(std::string(600, ' ') + "x = 3;");
    number = big;
    EXPECT_FALSE(MergeAnweisungen(p.m, number, big)) << "together 1000 characters or more";
}

TEST_F(ElementEditsTest, GateInputsAndConditions) {
    TLogikblockRec block{};
    // Gates count from 0, so a last gate of 5 means six gates and no room for another.
    block.lastGate = 5;
    FlowDialogs().gateInputChoice = [](int& choice, int& input) {
        choice = 1;
        input = 100;  // "Eingang ist Logikbaustein"
        return true;
    };
    std::int16_t value = 3;
    bool changed = false;
    EXPECT_EQ(ChooseGateInputCondition(p.m, block, value, changed), kFlowErrMaxGates);
    // The refusal does not keep the old condition 3; the input falls back to 0.
    EXPECT_EQ(value, 0);
    block.lastGate = 1;
    value = 3;
    EXPECT_EQ(ChooseGateInputCondition(p.m, block, value, changed), 0);
    EXPECT_EQ(block.lastGate, 2);
    // An input fed by a gate stores 100 plus the gate's number: the new gate is 2, hence 102.
    EXPECT_EQ(value, 102);
    // An input that already hangs on a gate is turned away with an error of its own.
    value = 102;
    EXPECT_EQ(ChooseGateInputCondition(p.m, block, value, changed), kFlowErrInputIsGate);

    // A new condition for an input on "always".
    ElementDialogs().bedingung = [](bedingung& rec) {
        rec.name = "voll";
        return true;
    };
    block.gates[0].inputCount = 1;
    block.gates[0].inputs[0].source = 0;
    const int before = p.m.bedingungen->count;
    ASSERT_TRUE(EditGateInputCondition(p.m, 0, 1, block));
    // Condition 1 is reserved, as the refusal to edit it below shows, so a new one gets number 2
    // at the lowest, even when the count before was 0.
    EXPECT_EQ(block.gates[0].inputs[0].source, std::max(before + 1, 2));
    // Only the count is raised, which is enough to make the table look full.
    p.m.bedingungen->count = 99;
    int number = 0;
    EXPECT_FALSE(NewBedingung(p.m, number));
    EXPECT_EQ(LastBox(), "Keine weitere Bedingung möglich"_cp);
    number = 1;
    EXPECT_FALSE(EditBedingungShared(p.m, number));
    EXPECT_EQ(LastBox(), "Diese Bedingung kann nicht geändert werden"_cp);
}

TEST_F(ElementEditsTest, AStepsWaitFollowsTheCycleTime) {
    p.Process(1, 1);
    P().cycleTime = TReal6::From(100);
    FlowDialogs().stepCondition = [this](int, int step) {
        P().Logikblock(step).waitTime = wait;
        return true;
    };
    // The effective wait is a whole number of 100 ms cycles: 160 ms is 1.6 cycles and becomes 200.
    // A wait nearest to a single cycle gives 0, not 100, as 140 shows.
    const struct {
        int ms, effective;
    } cases[] = {{50, 0}, {140, 0}, {160, 200}, {1000, 1000}};
    for (const auto& c : cases) {
        wait = std::int16_t(c.ms);
        ASSERT_TRUE(EditStepWaitTime(p.m, 1, 1));
        EXPECT_EQ(P().Logikblock(1).effWaitTime, c.effective) << c.ms;
    }
    // Without an installed dialog the edit fails with a message; the double blanks belong to its
    // text.
    ResetFlowDialogs();
    EXPECT_FALSE(EditStepWaitTime(p.m, 1, 1));
    EXPECT_EQ(LastBox(), "Der  Schrittbedingungsdialog  ist noch nicht verfügbar"_cp);
}

}  // namespace
}  // namespace valdoran
