/*
 * Runs the process settings dialog on process 1 of the fixture's project. A test queues a script,
 * then opens the dialog; the script types, selects and presses buttons while the dialog is up, and
 * the test looks at the process after it has closed. Refused or cancelled entries are checked by
 * comparing the process with a copy taken beforehand. The tests cover the limits of cycle time and
 * offset, the contents of the step lists, and what a chosen step stores.
 */
#include "dialogs/process/process_settings_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/support/process_fixture.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class ProcessSettingsDialog : public testing_support::ProcessDialogTest {
  protected:
    // The entries, then OK; cancel when OK is refused.
    bool OkWith(std::function<void(TDialogDriver&)> entries) {
        // The script has to be queued before the call that shows the dialog, because that call
        // returns after the script has closed it.
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            okResult = d.Press(kIdOk);
            // Press gives 0 when OK was refused and the dialog is still open; without this Cancel
            // it would not close.
            if (okResult == 0) d.Press(kIdCancel);
        });
        return ShowProcessSettingsDlg(nullptr, P(1));
    }
    // Stays -1 until a script has pressed OK, so 0 can be told apart as a real refusal.
    int okResult = -1;
};

TEST_F(ProcessSettingsDialog, RangeBoundsAndTheFirstFailingItem) {
    // The limits belong to the accepted range: 0.1 and 65535 pass, 0.09 and 65536 do not; for the
    // offset 40 passes, 41 and -1 do not.
    const struct {
        const char* takt;
        const char* offset;
        bool accepted;
        const char* message;  // part of the one "Eingabefehler" box
    } cases[] = {
        {"0.1", "0", true, ""},
        {"65535", "40", true, ""},
        {"0.09", "0", false, "Realwert 0.09 muß >=0.1 und <=65535 sein"},
        {"65536", "0", false, "Realwert 65536"},
        {"100", "41", false, "Ganzzahl-Wert 41 muß >=0 und <=40 sein"},
        {"100", "-1", false, "Ganzzahl-Wert -1"},
        {"abc", "99", false, "abc"},  // two bad items: the cycle time is named
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        // Accepted rows change the process, so the copy is taken anew for every row. The 0.09 row,
        // for instance, must leave the 65535 and 40 of the row before it.
        const Prozess before = P(1);
        const bool ok = OkWith([&](TDialogDriver& d) {
            d.SetText(pdTaktzeit, c.takt);
            d.SetText(pdEntzerrung, c.offset);
        });
        EXPECT_EQ(ok, c.accepted) << c.takt << " " << c.offset;
        if (c.accepted) {
            // The number is turned back into text, so 0.1 must still read "0.1" after it went
            // through the record's number type.
            EXPECT_EQ(RealToStrDefault(P(1).cycleTime.ToExtended()), c.takt);
            EXPECT_EQ(P(1).deskewOffset, std::atoi(c.offset));
        } else {
            EXPECT_TRUE(SameProcess(P(1), before)) << c.takt << " " << c.offset;
            const auto boxes = BoxTexts("Eingabefehler");
            // An assertion that ends the test, since boxes[0] is read next. The count of one also
            // shows that checking stops at the first bad item.
            ASSERT_EQ(boxes.size(), 1u) << c.takt;
            EXPECT_NE(boxes[0].find(Cp1252(c.message)), std::string::npos) << boxes[0];
        }
    }
}

TEST_F(ProcessSettingsDialog, TheStepListsNameEveryStepAfterOhne) {
    // Entry 0 is "ohne", so entry k stands for step k. The renamed step 2 appears as "Fuellen",
    // and the stored endStep 2 selects entry 2.
    P(1).Schritt(2).name = "Fuellen";
    P(1).endStep = 2;
    P(1).abortStep = 0;
    std::vector<std::string> entries;
    int endSel = -1;
    int abortSel = -1;
    dialogs.Then([&](TDialogDriver& d) {
        for (int k = 0; k < 4; ++k) entries.push_back(ReadDlgComboEntry(d.dialog, pdBeendenSchritt, k));
        endSel = ReadDlgComboSel(d.dialog, pdBeendenSchritt);
        abortSel = ReadDlgComboSel(d.dialog, pdAbbruchSchritt);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowProcessSettingsDlg(nullptr, P(1)));
    EXPECT_EQ(entries, (std::vector<std::string>{"ohne", "Schritt 1", "Fuellen", "Schritt 3"}));
    EXPECT_EQ(endSel, 2);
    EXPECT_EQ(abortSel, 0);
}

TEST_F(ProcessSettingsDialog, ChosenStepsStoreTheirIndexAndNumber) {
    P(1).Schritt(3).stepNr = 33;  // the number byte is copied, not the index
    // Entry 3 gives endStep 3, while endStepNr takes the 33 from that step. For step 1 index and
    // number are both 1.
    ASSERT_TRUE(OkWith([](TDialogDriver& d) {
        d.SetText(pdName, "Abfuellung");
        d.Select(pdBeendenSchritt, 3);
        d.Select(pdAbbruchSchritt, 1);
    }));
    EXPECT_EQ(P(1).name.str(), "Abfuellung");
    EXPECT_EQ(P(1).endStep, 3);
    EXPECT_EQ(P(1).endStepNr, 33);
    EXPECT_EQ(P(1).abortStep, 1);
    EXPECT_EQ(P(1).abortStepNr, 1);

    // Entry 0 stands for no step and must clear the number together with the index, so the 33
    // stored above may not remain.
    ASSERT_TRUE(OkWith([](TDialogDriver& d) {
        d.Select(pdBeendenSchritt, 0);
        d.Select(pdAbbruchSchritt, 0);
    }));
    EXPECT_EQ(P(1).endStep, 0);
    EXPECT_EQ(P(1).endStepNr, 0);
    EXPECT_EQ(P(1).abortStep, 0);
    EXPECT_EQ(P(1).abortStepNr, 0);
}

TEST_F(ProcessSettingsDialog, NoSelectionIsRefusedAndCancelChangesNothing) {
    const Prozess before = P(1);
    EXPECT_FALSE(OkWith([](TDialogDriver& d) {
        d.SetText(pdName, "Anders");
        // An index of -1 takes the selection away. The name typed before it is valid, but must not
        // be stored when OK is refused.
        d.Select(pdAbbruchSchritt, -1);
    }));
    EXPECT_EQ(okResult, 0);
    EXPECT_TRUE(SameProcess(P(1), before));

    // A stored index beyond the steps selects nothing and is not taken as is.
    P(1).endStep = 9;
    // Copied after the index was set to 9, so the comparison shows that the refused OK left the 9
    // in place. Choosing "ohne" afterwards makes OK pass again.
    const Prozess damaged = P(1);
    EXPECT_FALSE(OkWith([](TDialogDriver&) {}));
    EXPECT_TRUE(SameProcess(P(1), damaged));
    ASSERT_TRUE(OkWith([](TDialogDriver& d) { d.Select(pdBeendenSchritt, 0); }));
    EXPECT_EQ(P(1).endStep, 0);
    // The last part compares with this first copy, so the process has to be put back.
    P(1) = before;

    // A cycle time of 5 lies within the limits, so it is Cancel and not a failed check that keeps
    // the entries out.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(pdName, "Anders");
        d.SetText(pdTaktzeit, "5");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowProcessSettingsDlg(nullptr, P(1)));
    EXPECT_TRUE(SameProcess(P(1), before));
}

}  // namespace
}  // namespace valdoran
