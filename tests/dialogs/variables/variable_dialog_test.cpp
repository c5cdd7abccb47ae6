/*
 * Exercises the dialogs that edit or create a variable, the shorter user-mode dialog, and the
 * combo box field that names a variable. Tests queue a script with OkWith or dialogs.Then, call
 * the function that opens the dialog, and then inspect the record, the model and the recorded
 * boxes. The rule behind most checks is that a record is written completely on an accepted OK and
 * not at all otherwise. Editing works on a copy of the record, while creating appends to the
 * model's list.
 */
#include "dialogs/variables/variable_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// The model starts with one variable, "Temperatur", as number 1, so the first one a test creates
// gets number 2.
class VariableDialog : public DialogTest {
  protected:
    VariableDialog() : model(std::make_unique<ProjectModel>()) {
        AVAR v{};
        v.name = "Temperatur";
        v.einheit = "C";
        v.anfangswert = 20.0L;
        model->variablen.Append(v);
    }
    // The next dialog gets the entries and OK; cancel when OK is refused.
    void OkWith(std::function<void(TDialogDriver&)> entries) {
        // The script runs after OkWith has returned and so holds its own copy of the entries;
        // locals they capture by reference must outlive the dialog call.
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            resultAfterOk = d.Press(kIdOk);
            if (resultAfterOk == 0) d.Press(kIdCancel);
        });
    }
    // A bytewise comparison also finds changes in fields that a test does not list. It is meant
    // for a record and the copy taken from it before the dialog.
    static bool SameBytes(const AVAR& a, const AVAR& b) {
        return std::memcmp(&a, &b, sizeof(AVAR)) == 0;
    }
    std::unique_ptr<ProjectModel> model;
    // -1 means that no script has pressed OK yet; 0 means that OK was refused.
    int resultAfterOk = -1;
};

TEST_F(VariableDialog, RangeBoundsAreAcceptedAndOneStepOutsideIsRefusedByName) {
    // The bounds ±1E8 belong to the range. The upper value is also checked against the lower one
    // entered beside it: with 10 below, 9 fails with ">=10" although it lies within ±1E8.
    const struct {
        const char* lower;
        const char* upper;
        bool accepted;
        const char* message;
    } cases[] = {
        {"-100000000", "100000000", true, ""},
        {"-100000001", "5", false, ">=-1E8 und"},
        {"10", "9", false, "Realwert 9 muß >=10 "},
        {"10", "100000001", false, "<=1E8 sein"},
    };
    for (const auto& c : cases) {
        // The check for exactly one box counts from the last Clear, so each row has to start with
        // none.
        HeadlessBoxes().Clear();
        // A copy, so the entry in the model stays unchanged and each row begins with the same
        // values.
        AVAR rec = model->variablen[1];
        const AVAR before = rec;
        OkWith([&](TDialogDriver& d) {
            d.SetText(vdZulVon, c.lower);
            d.SetText(vdZulBis, c.upper);
        });
        EXPECT_EQ(EditUserVariable(nullptr, *model, rec, 1), c.accepted) << c.lower << " " << c.upper;
        if (c.accepted) {
            EXPECT_EQ(double(rec.zulaessigerBereich.lower), -100000000.0);
            EXPECT_EQ(double(rec.zulaessigerBereich.upper), 100000000.0);
            EXPECT_EQ(rec.further84[0], 1);
        } else {
            EXPECT_TRUE(SameBytes(rec, before)) << c.lower << " " << c.upper;
            const auto boxes = BoxTexts("Eingabefehler");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(Cp1252(c.message)), std::string::npos) << boxes[0];
        }
    }
}

TEST_F(VariableDialog, OnlyTheFirstFailingItemIsReported) {
    AVAR rec = model->variablen[1];
    const AVAR before = rec;
    OkWith([](TDialogDriver& d) {
        // Both values lie below -1E8. The check stops at the first, so the box names -2E8 and -3E8
        // is never mentioned.
        d.SetText(vdZulVon, "-200000000");
        d.SetText(vdBetrVon, "-300000000");
    });
    EXPECT_FALSE(EditUserVariable(nullptr, *model, rec, 1));
    const auto boxes = BoxTexts("Eingabefehler");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Realwert -2E8"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("-3E8"), std::string::npos) << boxes[0];
    EXPECT_TRUE(SameBytes(rec, before));
}

TEST_F(VariableDialog, CancelAndABadNameLeaveTheRecord) {
    AVAR rec = model->variablen[1];
    const AVAR before = rec;
    // Cancel is pressed without trying OK, which OkWith cannot do. Both entries are valid, so
    // nothing but the Cancel keeps them out of the record.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Anders");
        d.SetText(vdEinheit, "K");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditUserVariable(nullptr, *model, rec, 1));
    EXPECT_TRUE(SameBytes(rec, before));

    OkWith([](TDialogDriver& d) {
        // The name may not begin with a digit. The unit "K" would be valid but must not be stored
        // on its own.
        d.SetText(vdName, "9fach");
        d.SetText(vdEinheit, "K");
    });
    EXPECT_FALSE(EditUserVariable(nullptr, *model, rec, 1));
    EXPECT_TRUE(SameBytes(rec, before));
}

TEST_F(VariableDialog, OkWritesTheEnteredValues) {
    AVAR rec = model->variablen[1];
    OkWith([](TDialogDriver& d) {
        d.SetText(vdName, "Zaehler");
        d.SetText(vdAnfangswert, "12.5");
        d.SetText(vdAnwendername, "Stückzahl"_cp);
        d.SetChecked(vdKonstante, true);
    });
    ASSERT_TRUE(EditUserVariable(nullptr, *model, rec, 1));
    EXPECT_EQ(rec.name.str(), "Zaehler");
    EXPECT_EQ(double(rec.anfangswert), 12.5);
    EXPECT_EQ(rec.anwendername.str(), "Stückzahl"_cp);
    EXPECT_EQ(rec.istKonstante, 1);
}

TEST_F(VariableDialog, AnUnreadableStartValueShowsBothConversionsAndKeepsTheDialogOpen) {
    AVAR rec = model->variablen[1];
    const AVAR before = rec;
    OkWith([](TDialogDriver& d) { d.SetText(vdAnfangswert, "zwanzig"); });
    EXPECT_FALSE(EditUserVariable(nullptr, *model, rec, 1));
    EXPECT_EQ(resultAfterOk, 0);
    EXPECT_TRUE(SameBytes(rec, before));
    int conversions = 0;
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.find(Cp1252("ist kein gültiger Wert vom Typ")) != std::string::npos) ++conversions;
    // The text is tried as a value of the variable's type and then as a plain value; each failure
    // shows a box, so two are expected.
    EXPECT_EQ(conversions, 2);
}

TEST_F(VariableDialog, CreateNewVariableAppendsOnOkAndNothingOnCancel) {
    int number = -1;
    // Cancel comes first, while the list still holds one entry, to show that a new variable joins
    // the list on OK and not when the dialog opens.
    dialogs.ThenPress(kIdCancel);
    EXPECT_FALSE(CreateNewVariable(nullptr, *model, number));
    EXPECT_EQ(model->variablen.Count(), 1u);

    OkWith([](TDialogDriver& d) { d.SetText(vdName, "Zaehler"); });
    ASSERT_TRUE(CreateNewVariable(nullptr, *model, number));
    // The number handed back is the place of the appended entry, counted from 1, and serves
    // directly as index into variablen.
    EXPECT_EQ(number, 2);
    EXPECT_EQ(model->variablen[2].name.str(), "Zaehler");
    EXPECT_EQ(model->changeFlags[cfVariablen], kChangedByEditor);
}

// The quiet entry raises the nesting counter and silences the input-error
// boxes only while its dialog runs, on OK and on cancel alike.
TEST_F(VariableDialog, TheQuietEntryCountsItsDialogAsNestedWhileItRuns) {
    for (const int button : {kIdCancel, kIdOk}) {
        SCOPED_TRACE(button);
        int seenNesting = -1;
        bool seenQuiet = false;
        dialogs.Then([&](TDialogDriver& d) {
            // Both values are read while the dialog is open; after the call they are back at 0 and
            // false, and reading them there would miss the change.
            seenNesting = DialogState.nestingCount;
            seenQuiet = DialogSettings.inputErrorBoxesOff;
            // The button id makes the two names differ, so neither round can meet a name left by
            // the other.
            d.SetText(vdName, "Neu" + std::to_string(button));
            d.Press(button);
        });
        int number = -1;
        EXPECT_EQ(CreateNewVariableQuiet(nullptr, *model, number), button == kIdOk);
        EXPECT_EQ(seenNesting, 1);
        EXPECT_TRUE(seenQuiet);
        EXPECT_EQ(DialogState.nestingCount, 0);
        EXPECT_FALSE(DialogSettings.inputErrorBoxesOff);
    }
}

TEST_F(VariableDialog, TheFourHundredthSlotTakenSaysSoAndOpensNoDialog) {
    while (!model->variablen.Full()) {
        AVAR v{};
        // "Temperatur" holds place 1, so the names run from "V2" and match the place each entry
        // gets.
        v.name = "V" + std::to_string(model->variablen.Count() + 1);
        model->variablen.Append(v);
    }
    int number = -1;
    EXPECT_FALSE(CreateNewVariable(nullptr, *model, number));
    // The number is set to 0 on refusal; the -1 before the call shows that this is written and not
    // left over.
    EXPECT_EQ(number, 0);
    // No script is queued here: the full list has to be noticed before a dialog opens, not when OK
    // is pressed.
    EXPECT_TRUE(dialogs.shown.empty());
    bool told = false;
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.find("400 Variablen") != std::string::npos) told = true;
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The user-mode dialog: start value, unit and user name; the internal name
// is only shown.
TEST_F(VariableDialog, TheUserModeDialogChangesStartValueUnitAndUserNameOnly) {
    AVAR rec = model->variablen[1];
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(uvAnfangswert, "keine Zahl");
        // The unreadable start value leaves the dialog open, and the same script goes on to
        // correct it. A single call thus covers both the refusal and the success.
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(uvAnfangswert, "21.5");
        d.SetText(uvEinheit, "K");
        d.SetText(uvAnwendername, "Raumtemperatur");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowUserVarTypeDlg(nullptr, rec));
    EXPECT_EQ(rec.name.str(), "Temperatur");
    EXPECT_EQ(double(rec.anfangswert), 21.5);
    EXPECT_EQ(rec.einheit.str(), "K");
    EXPECT_EQ(rec.anwendername.str(), "Raumtemperatur");
    EXPECT_EQ(dialogs.shown[0].caption, "Parameter der Variable eingeben");

    // Taken after the accepted changes, so the cancelled dialog has to keep the unit "K", not the
    // "C" from the fixture.
    const AVAR before = rec;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(uvEinheit, "mm");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowUserVarTypeDlg(nullptr, rec));
    EXPECT_TRUE(SameBytes(rec, before));
}

}  // namespace
}  // namespace valdoran

#include <QComboBox>

#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

// A dialog with one variable combo box, as the element dialogs have them.
class TVariableFieldDlg : public Tvxdialog {
  public:
    TVariableFieldDlg() {
        GetDlgMetricsScaled();
        AddDlgComboBox(1, 1, 0, 30, 10, 0, (*par)[1]);
        // Both counts match the single combo box added above and are set, like the header, before
        // SetupWindow.
        inputcount = 1;
        itemcount = 1;
        SetDlgHeader(40, 6, "Feld", (*par)[0]);
        SetupWindow();
    }
};

TEST_F(VariableDialog, AVariableFieldNamesAVariableOrMakesANewOne) {
    // A name is found regardless of case, and the details in brackets after it are ignored. The
    // rows share one model: the variable made in the fourth row stays, so the cancelled last row
    // must leave the count at 2.
    const struct {
        const char* text;
        bool created;  // the variable dialog answers OK
        bool found;
        int number;
    } cases[] = {
        {"Temperatur", false, true, 1},
        {"temperatur (Var,Wert,C)", false, true, 1},
        {"Fehlt", false, false, 0},
        {"NEUE VARIABLE", true, true, 2},
        {"NEUE VARIABLE", false, false, 0},  // cancelled: the count stays
    };
    for (const auto& c : cases) {
        const std::size_t count = model->variablen.Count();
        TVariableFieldDlg field;
        // Sets the typed text without choosing a list entry, as a user would who writes into the
        // box.
        qobject_cast<QComboBox*>(field.FindControl(300))->setEditText(ToQString(c.text));
        // A script is queued for the rows that open the variable dialog; in the others it would be
        // left waiting for a dialog that does not come.
        if (std::string_view(c.text) == kNeueVariable) {
            dialogs.Then([c](TDialogDriver& d) {
                d.SetText(vdName, "Neu" + std::to_string(c.created));
                d.Press(c.created ? kIdOk : kIdCancel);
            });
        }
        const TVariableField hit = ReadVariableField(field, *model, 300);
        EXPECT_EQ(hit.found, c.found) << c.text;
        EXPECT_EQ(hit.number, c.number) << c.text;
        if (c.found) {
            EXPECT_EQ(hit.cls, 1) << c.text;
        }
        EXPECT_EQ(model->variablen.Count(), count + (c.created ? 1 : 0)) << c.text;
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A start value that its type does not read but a plain value does is taken
// after the one message of the first conversion.
TEST_F(VariableDialog, AStartValueFallsBackToAPlainValueAfterOneMessage) {
    AVAR rec = model->variablen[1];
    // "12.5" is no Boolean, so the first conversion fails with its message, and the second, as a
    // plain value, succeeds.
    rec.displayKind = std::int16_t(kKindBoolean);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(vdAnfangswert, "12.5");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(EditUserVariable(nullptr, *model, rec, 1));
    EXPECT_EQ(double(rec.anfangswert), 12.5);
    int conversions = 0;
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.find(Cp1252("ist kein gültiger Wert vom Typ")) != std::string::npos) ++conversions;
    // One box instead of the two that "zwanzig" causes, where the plain conversion fails as well.
    EXPECT_EQ(conversions, 1);
}

}  // namespace
}  // namespace valdoran
