/*
 * Runs two dialogs on the logic blocks of process 1: the step condition dialog with its kind, jump
 * step and wait, and the smaller one for the evaluation kind. Tests fill a block, let a queued
 * script work the dialog, and read the same block again afterwards. Refusals and cancels are
 * checked byte by byte against an earlier copy. The wait can be linked to a project variable by
 * class and number, and one test creates that variable in a second dialog opened from the first.
 */
#include "dialogs/process/step_condition_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/process/evaluation_kind_dialog.h"
#include "dialogs/names/name_lists.h"
#include "dialogs/support/process_fixture.h"
#include "dialogs/variables/variable_dialog.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Adds a variable and a text variable to the fixture's project, so that the wait has one name it
// can be linked to and one that exists but does not fit.
class StepConditionDialog : public testing_support::ProcessDialogTest {
  protected:
    StepConditionDialog() {
        AVAR v{};
        v.name = "Wartezeit";
        // Variables are numbered from 1, so "Wartezeit" is number 1 and a variable added later
        // gets number 2.
        model->variablen.Append(v);
        TTextVarRec t{};
        t.name = "Meldung";
        model->textvars.Append(t);
    }
    // Returns a reference into the project, so a test sees what the dialog stored without fetching
    // the block again.
    TLogikblockRec& Block(int s) { return P(1).Logikblock(s); }
    // The entries, then OK; cancel when OK is refused.
    bool OkWith(int step, std::function<void(TDialogDriver&)> entries) {
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            // Show returns false both for a refused OK followed by Cancel and for a plain Cancel;
            // okResult tells the two apart.
            okResult = d.Press(kIdOk);
            if (okResult == 0) d.Press(kIdCancel);
        });
        return ShowStepConditionDlg(nullptr, *model, 1, step);
    }
    // Compares all bytes of the block, so a change in a field that no test names is found as well.
    static bool Same(const TLogikblockRec& a, const TLogikblockRec& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    int okResult = -1;
};

TEST_F(StepConditionDialog, KindZeroIsTheParallelBranchWhileTheBranchExists) {
    // The jump button stands for two kinds. With a parallelBranch of 2 it stores
    // kCondParallelBranch and jump step 0; with 0 it stores kCondJumpToStep and the chosen step.
    // While the branch exists the other buttons are refused, and the last two columns are not read
    // for those rows.
    const struct {
        std::uint8_t parallelBranch;
        int choose;  // radio button id
        bool accepted;
        std::uint8_t kind;
        std::uint8_t jumpStep;
    } cases[] = {
        {2, scSprung, true, kCondParallelBranch, 0},
        {0, scSprung, true, kCondJumpToStep, 3},
        {2, scWarten, false, 0, 0},
        {2, scIgnoriert, false, 0, 0},
        {0, scWarten, true, kCondWait, 1},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        TLogikblockRec& b = Block(1);
        b = TLogikblockRec{};
        b.condKind = kCondParallelBranch;
        b.parallelBranch = c.parallelBranch;
        // Differs from the 0 and 3 that a jump row stores. In the last row the 1 must remain,
        // because a wait does not take the step chosen in the list.
        b.jumpStep = 1;
        const TLogikblockRec before = b;
        bool jumpMarked = false;
        const bool ok = OkWith(1, [&](TDialogDriver& d) {
            // Read before the script marks a button, so it tells what the dialog made of the
            // stored kind.
            jumpMarked = ReadDlgItemChecked(d.dialog, scSprung);
            d.SetChecked(c.choose, true);
            // This list has no entry for "no step", so entry 2 is step 3.
            d.Select(scSprungSchritt, 2);
        });
        EXPECT_TRUE(jumpMarked);
        EXPECT_EQ(ok, c.accepted) << int(c.parallelBranch) << " " << c.choose;
        // The box must appear in the refused rows and in no accepted one. The Clear at the top of
        // the loop keeps the box of an earlier row from counting.
        const bool told =
            Told(Cp1252("Die Bedingungsart kann nicht geändert werden, solange der "
                        "Alternativzweig existiert!"));
        if (c.accepted) {
            EXPECT_EQ(b.condKind, c.kind);
            EXPECT_EQ(b.jumpStep, c.jumpStep);
            EXPECT_FALSE(told);
        } else {
            EXPECT_EQ(okResult, 0);  // stays open
            EXPECT_TRUE(Same(b, before));
            EXPECT_TRUE(told);
        }
    }
}

TEST_F(StepConditionDialog, AnIgnoredConditionResetsTheFirstGateToOneInputZero) {
    TLogikblockRec& b = Block(2);
    b.condKind = kCondWait;
    // These values differ from the 0, 1 and 0 expected after the reset, so the checks below cannot
    // pass by themselves.
    b.lastGate = 3;
    b.gates[0].inputCount = 4;
    b.gates[0].inputs[0].source = 17;
    ASSERT_TRUE(OkWith(2, [](TDialogDriver& d) { d.SetChecked(scIgnoriert, true); }));
    EXPECT_EQ(b.condKind, kCondIgnored);
    EXPECT_EQ(b.lastGate, 0);
    EXPECT_EQ(b.gates[0].inputCount, 1);
    EXPECT_EQ(b.gates[0].inputs[0].source, 0);

    // Another kind leaves the gates alone.
    b.lastGate = 3;
    b.gates[0].inputCount = 4;
    // The block is now an ignored one with the gates filled again, so this also covers the change
    // back from kCondIgnored to another kind.
    ASSERT_TRUE(OkWith(2, [](TDialogDriver& d) { d.SetChecked(scWarten, true); }));
    EXPECT_EQ(b.lastGate, 3);
    EXPECT_EQ(b.gates[0].inputCount, 4);
}

TEST_F(StepConditionDialog, TheWaitIsReadOnlyWhenItIsOn) {
    TLogikblockRec& b = Block(1);
    b.condKind = kCondWait;
    b.waitTime = 250;
    b.effWaitTime = 250;
    b.waitLinkClass = 1;
    b.waitLinkNr = 1;
    // Off: the fields are not read, even when they hold nonsense.
    ASSERT_TRUE(OkWith(1, [](TDialogDriver& d) {
        // With the box off, OK must pass although "xyz" is no number. The flag alone goes to 0;
        // the old time 250 and the link to variable 1 stay in the block.
        d.SetChecked(scVorSchrittWarten, false);
        d.SetText(scWartedauer, "xyz");
        d.SetText(scWartevariable, "gibt es nicht");
    }));
    EXPECT_EQ(b.waitBeforeStep, 0);
    EXPECT_EQ(b.waitTime, 250);
    EXPECT_EQ(b.waitLinkNr, 1);

    // The rows build on each other. "wartezeit" finds "Wartezeit", so case does not matter, and
    // sets the link 1, 1; the next row has an unknown name, which is no error but must set the
    // link back to 0, 0. For the refused rows the last three columns are not read.
    const struct {
        const char* time;
        const char* variable;
        bool accepted;
        std::uint16_t storedTime;
        int cls;
        int number;
    } cases[] = {
        {"0", " ---", true, 0, 0, 0},
        {"65535", "wartezeit", true, 65535, 1, 1},
        {"1200", "gibt es nicht", true, 1200, 0, 0},
        {"1200", "Meldung", true, 1200, 0, 0},  // a text variable gives no wait time
        {"65536", "Wartezeit", false, 1200, 0, 0},
        {"-1", "Wartezeit", false, 1200, 0, 0},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        // A refused row must keep what the row before it stored, so the copy belongs inside the
        // loop.
        const TLogikblockRec before = b;
        const bool ok = OkWith(1, [&](TDialogDriver& d) {
            d.SetChecked(scVorSchrittWarten, true);
            d.SetText(scWartedauer, c.time);
            d.SetText(scWartevariable, c.variable);
        });
        EXPECT_EQ(ok, c.accepted) << c.time;
        if (!c.accepted) {
            EXPECT_TRUE(Same(b, before)) << c.time;
            const auto boxes = BoxTexts("Eingabefehler");
            ASSERT_EQ(boxes.size(), 1u) << c.time;
            EXPECT_NE(boxes[0].find(c.time), std::string::npos) << boxes[0];
            continue;
        }
        EXPECT_EQ(b.waitBeforeStep, 1);
        // The field is a signed 16-bit number used for 0 to 65535. 65535 is held as -1 and has to
        // be cast back before it is compared.
        EXPECT_EQ(std::uint16_t(b.waitTime), c.storedTime);
        EXPECT_EQ(b.effWaitTime, b.waitTime);
        EXPECT_EQ(b.waitLinkClass, c.cls) << c.variable;
        EXPECT_EQ(b.waitLinkNr, c.number) << c.variable;
    }
}

TEST_F(StepConditionDialog, NeueVariableCreatesTheVariableOfTheWait) {
    TLogikblockRec& b = Block(1);
    // Two scripts are queued in the order in which the dialogs open. The OK pressed in the first
    // one opens the variable dialog, which uses up the second script before that press returns.
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(scVorSchrittWarten, true);
        d.SetText(scWartedauer, "10");
        // This entry makes OK ask for a new variable instead of looking up a name. The new one
        // follows "Wartezeit", so the wait is linked to number 2.
        d.SetText(scWartevariable, "NEUE VARIABLE");
        d.Press(kIdOk);
    });
    dialogs.Then([](TDialogDriver& d) {  // the variable dialog
        d.SetText(vdName, "Pause");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowStepConditionDlg(nullptr, *model, 1, 1));
    ASSERT_EQ(model->variablen.Count(), 2u);
    EXPECT_EQ(model->variablen[2].name.str(), "Pause");
    EXPECT_EQ(b.waitLinkClass, 1);
    EXPECT_EQ(b.waitLinkNr, 2);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The inner dialog stands first in the list although it was opened second.
    EXPECT_EQ(dialogs.shown[0].caption, "Daten der Variable eingeben");  // inside the first
}

TEST_F(StepConditionDialog, TheDialogShowsTheStoredBlock) {
    TLogikblockRec& b = Block(3);
    b.condKind = kCondJumpToStep;
    b.jumpStep = 2;
    b.waitBeforeStep = 1;
    // 40000 does not fit a signed 16-bit number and is held as 40000 - 65536 = -25536. The dialog
    // must still show "40000".
    b.waitTime = std::int16_t(std::uint16_t(40000));
    b.waitLinkClass = 1;
    b.waitLinkNr = 1;
    P(1).Schritt(2).name = "Mitte";
    std::string step;
    std::string time;
    std::string variable;
    dialogs.Then([&](TDialogDriver& d) {
        // Reads the text of the selected entry and not its index, so a list shifted by one step
        // would be noticed.
        step = ReadDlgComboEntry(d.dialog, scSprungSchritt, ReadDlgComboSel(d.dialog, scSprungSchritt));
        time = d.Text(scWartedauer);
        variable = d.Text(scWartevariable);
        EXPECT_TRUE(ReadDlgItemChecked(d.dialog, scSprung));
        // The entry for no variable leads the list.
        EXPECT_EQ(ReadDlgComboEntry(d.dialog, scWartevariable, 0), " ---");
        EXPECT_EQ(d.Caption(), "Schrittbedingung ändern"_cp);
        d.Press(kIdCancel);
    });
    const TLogikblockRec before = b;
    EXPECT_FALSE(ShowStepConditionDlg(nullptr, *model, 1, 3));
    EXPECT_TRUE(Same(b, before));
    EXPECT_EQ(step, "Mitte");
    EXPECT_EQ(time, "40000");
    // The dialog shows the link 1, 1 as the title of that operand, so the expected text comes from
    // the same function and not from a fixed string.
    EXPECT_EQ(variable, GetOperandTitle(*model, 1, 1));
}

class EvaluationKindDialog : public testing_support::ProcessDialogTest {};

TEST_F(EvaluationKindDialog, TheSecondButtonIsTheEdgeAndCancelKeepsTheByte) {
    const struct {
        std::uint8_t stored;
        int press;  // 0: cancel
        std::uint8_t after;
    } cases[] = {
        {kEvalState, ekFlanke, kEvalPositiveEdge},
        {kEvalPositiveEdge, ekZustand, kEvalState},
        {kEvalPositiveEdge, 0, kEvalPositiveEdge},
        {kEvalState, 0, kEvalState},
    };
    for (const auto& c : cases) {
        P(1).Logikblock(1).evaluation = c.stored;
        bool shownEdge = false;
        dialogs.Then([&](TDialogDriver& d) {
            // Has to be read before the script marks a button, or it would tell the script's
            // choice instead of the stored one.
            shownEdge = ReadDlgItemChecked(d.dialog, ekFlanke);
            if (c.press == 0) {
                // A button is marked before Cancel so that the unchanged byte shows that the
                // choice was dropped.
                d.SetChecked(c.stored ? ekZustand : ekFlanke, true);
                d.Press(kIdCancel);
                return;
            }
            d.SetChecked(c.press, true);
            d.Press(kIdOk);
        });
        // Show returns true for the rows that press OK and false for the two that cancel.
        EXPECT_EQ(ShowEvaluationKindDlg(nullptr, *model, 1, 1), c.press != 0);
        EXPECT_EQ(shownEdge, c.stored == kEvalPositiveEdge);
        EXPECT_EQ(P(1).Logikblock(1).evaluation, c.after);
    }
}

}  // namespace
}  // namespace valdoran
