/*
 * Checks the dialog that edits one condition: its text is compiled on OK and reaches the caller's
 * record when that succeeds. Each test queues its entries first and then calls ShowConditionDlg,
 * which works on the fixture's model and record. A refused or cancelled dialog must leave that
 * record unchanged byte for byte.
 */
#include "dialogs/code/condition_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class ConditionDialog : public DialogTest {
  protected:
    // "Zaehlwert" is the variable the condition texts refer to; without it in the model they would
    // not compile. The record is initialised before its name is set, so that the name survives.
    ConditionDialog() {
        AVAR v{};
        v.name = "Zaehlwert";
        model->variablen.Append(v);
        InitBedingungRec(*rec);
        rec->name = "Voll";
        rec->edited = 0;
    }
    // Queues text, name and OK for the next dialog. When OK is refused, Press returns 0 and the
    // dialog is still open, so it is cancelled to let ShowConditionDlg return.
    void OkWith(std::string text, std::string name) {
        dialogs.Then([this, text, name](TDialogDriver& d) {
            d.SetText(cdCode, text);
            d.SetText(cdName, name);
            resultAfterOk = d.Press(kIdOk);
            if (resultAfterOk == 0) d.Press(kIdCancel);
        });
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    std::unique_ptr<bedingung> rec = std::make_unique<bedingung>();
    // Stays at -1 until OK has been pressed, which tells "not reached" from the 0 of a refusal.
    int resultAfterOk = -1;
};

// A missing semicolon is added, a present one is not doubled. An empty name takes the stored text,
// semicolon included, if it fits into 20 characters: "Zaehlwert > 5;" has 14 and is kept whole,
// while "Zaehlwert >= 1000000;" has 21 and is cut to 17 characters plus "...".
TEST_F(ConditionDialog, TheTextGetsItsSemicolonAndAnEmptyNameComesFromTheText) {
    const struct {
        const char* text;
        const char* name;
        const char* storedText;
        const char* storedName;
    } cases[] = {
        {"Zaehlwert > 5", "Voll", "Zaehlwert > 5;", "Voll"},
        {"Zaehlwert > 5;", "Voll", "Zaehlwert > 5;", "Voll"},
        {"Zaehlwert > 5", "", "Zaehlwert > 5;", "Zaehlwert > 5;"},
        {"Zaehlwert >= 1000000", "", "Zaehlwert >= 1000000;", "Zaehlwert >= 1000..."},
    };
    for (const auto& c : cases) {
        OkWith(c.text, c.name);
        ASSERT_TRUE(ShowConditionDlg(nullptr, *model, *rec)) << c.text;
        EXPECT_EQ(rec->text.str(), c.storedText);
        EXPECT_EQ(rec->name.str(), c.storedName);
        EXPECT_EQ(int(rec->kind), kBedingungCode);
        EXPECT_GT(int(rec->code.tokenCount), 0) << c.text;
    }
}

TEST_F(ConditionDialog, ACompileErrorIsShownAndNothingIsStoredNorOnCancel) {
    const auto before = std::make_unique<bedingung>(*rec);
    OkWith("Unbekannt > 5", "Neu");
    EXPECT_FALSE(ShowConditionDlg(nullptr, *model, *rec));
    EXPECT_EQ(resultAfterOk, 0);
    EXPECT_EQ(std::memcmp(rec.get(), before.get(), sizeof(bedingung)), 0);
    bool shown = false;
    // rfind with position 0 tests for a prefix, so what follows the unknown name in the message
    // does not matter.
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.rfind("Fehlerhafter Code:Unbekannt", 0) == 0) shown = true;
    EXPECT_TRUE(shown);

    // This text would compile, so the cancel alone is the reason that nothing is stored.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(cdCode, "Zaehlwert > 1");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowConditionDlg(nullptr, *model, *rec));
    EXPECT_EQ(std::memcmp(rec.get(), before.get(), sizeof(bedingung)), 0);
}

// The box is checked if the name is empty or equal to the text. "Voll" differs from its text and
// so counts as a name of its own.
TEST_F(ConditionDialog, TheBoxStartsCheckedOnlyForANameMadeFromTheText) {
    const struct {
        const char* name;
        const char* text;
        bool checked;
    } cases[] = {
        {"Voll", "Zaehlwert > 5;", false},
        {"", "Zaehlwert > 5;", true},
        {"Zaehlwert > 5;", "Zaehlwert > 5;", true},
    };
    for (const auto& c : cases) {
        rec->name = c.name;
        rec->text = c.text;
        rec->edited = 1;  // made in the list
        dialogs.Then([&](TDialogDriver& d) {
            EXPECT_EQ(ReadDlgItemChecked(d.dialog, cdNameFromText), c.checked) << c.name;
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(ShowConditionDlg(nullptr, *model, *rec));
    }
}

}  // namespace
}  // namespace valdoran
