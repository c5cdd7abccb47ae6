/*
 * Runs EditAnweisung against scripted dialogs and checks what ends up in the statement record. A
 * script handed to dialogs.Then runs when the next dialog opens, so it has to be queued before the
 * call that opens that dialog. Each test starts from a model with the single variable Zaehler and
 * the record rec; the outcome is read from the return value, from rec and, after OkWith, from
 * resultAfterOk. The last test also queues scripts from inside a running script, because the
 * statement dialog opens the variable tree on top of itself.
 */
#include "dialogs/code/statement_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/records/record_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/menu_defs.h"
#include "dialogs/support/info_capture.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class StatementDialog : public DialogTest {
  protected:
    StatementDialog() : model(std::make_unique<ProjectModel>()) {
        // Zaehler is the one name the compiler can resolve here; the error test relies on
        // Unbekannt not being declared.
        AVAR v{};
        v.name = "Zaehler";
        model->variablen.Append(v);
        InitAnweisungRec(rec);
        rec.name = "Anweisung1";
        // With the flag off, a name typed by a test is expected back unchanged. The rename test
        // switches it on itself.
        rec.nameFollowsText = 0;
    }
    // Queues the entries without opening anything. The texts are captured by value because the
    // script runs later, inside EditAnweisung. Press returns 0 when OK is refused and the dialog
    // stays open; the script must then cancel, or the modal call would not return.
    void OkWith(std::string text, std::string name = "Anweisung1") {
        dialogs.Then([this, text, name](TDialogDriver& d) {
            d.SetText(sdCode, text);
            d.SetText(sdName, name);
            resultAfterOk = d.Press(kIdOk);
            if (resultAfterOk == 0) d.Press(kIdCancel);
        });
    }
    std::unique_ptr<ProjectModel> model;
    anweisung rec{};
    // -1 means that no OkWith script has pressed OK yet, which keeps that case apart from a
    // refused OK with 0.
    int resultAfterOk = -1;
};

TEST_F(StatementDialog, AStatementThatCompilesIsStoredWithItsCode) {
    OkWith("Zaehler = Zaehler + 1;");
    ASSERT_TRUE(EditAnweisung(nullptr, *model, rec));
    EXPECT_EQ(std::string(rec.text), "Zaehler = Zaehler + 1;");
    EXPECT_EQ(rec.kind, kAnweisungCode);
    EXPECT_EQ(rec.name.str(), "Anweisung1");
}

// The code memo's popup: "Definition" and "Benutzung", a separator and the
// memo's own entries; its commands go to the memo.
TEST_F(StatementDialog, TheCodeMemoHasItsDefinitionAndUsagePopup) {
    std::vector<std::pair<int, std::string>> entries;
    std::string name;
    // Capturing by reference works because the script runs during the EditAnweisung call below,
    // while entries and name are still alive.
    dialogs.Then([&](TDialogDriver& d) {
        auto* memo = dynamic_cast<tdlgmemo*>(d.dialog.FindControl(sdCode));
        ASSERT_NE(memo, nullptr);
        ASSERT_NE(memo->ownPopup, nullptr);
        name = memo->ownPopup->name;
        TMenuItem& items = memo->ownPopup->Items();
        for (int k = 0; k < items.Count(); ++k)
            entries.emplace_back(items.Item(k).tag, items.Item(k).Caption());
        d.Press(kIdCancel);
    });
    EditAnweisung(nullptr, *model, rec);
    EXPECT_EQ(name, "MEMOPOPUP2");
    // Has to be an ASSERT: the checks below index up to entries[3].
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0], (std::pair<int, std::string>{236, "Definition"}));
    EXPECT_EQ(entries[1], (std::pair<int, std::string>{359, "Benutzung"}));
    EXPECT_EQ(entries[2].second, "-");
    EXPECT_EQ(entries[3].first, kCmdMemoCopy);
}

TEST_F(StatementDialog, ACompileErrorIsMarkedWhereTheCompilerStoppedAndNothingIsStored) {
    // The copy is taken before the dialog opens, so the byte comparison further down catches a
    // change in whichever field it happens.
    const auto before = std::make_unique<anweisung>(rec);
    OkWith("Zaehler = 1;\nZaehler = 2;\nZaehler = Unbekannt + 1;");
    // Set up after the statement script because the message appears later, while that script is
    // pressing OK. Read info once EditAnweisung has returned.
    const auto info = testing_support::CaptureNextInfo(dialogs);
    EXPECT_FALSE(EditAnweisung(nullptr, *model, rec));
    EXPECT_EQ(resultAfterOk, 0);
    before->kind = kAnweisungCode;  // the opening routine sets the kind
    EXPECT_EQ(std::memcmp(&rec, before.get(), sizeof rec), 0);
    EXPECT_EQ(info->caption, "Fehlerinfo");
    const std::vector<std::string> infos{info->text};
    // rfind with start position 0 matches at the beginning or not at all, so this tests for a
    // prefix.
    EXPECT_EQ(infos[0].rfind("# markiert den Fehler: ", 0), 0u) << infos[0];
    // The heading holds a single #, so searching for four of them finds the mark in the code and
    // not the heading. The 4 added below skips the mark itself.
    const std::size_t mark = infos[0].find("####");
    ASSERT_NE(mark, std::string::npos) << infos[0];
    // The mark stands on the third line, at or right behind the unknown name.
    const std::string behind = infos[0].substr(mark + 4);
    // The two checks fence the mark in: "+ 1;" must still follow it, so it is not past the end of
    // line three, and "Zaehler = 2" must not follow it, so it is not before line two.
    EXPECT_NE(behind.find("+ 1;"), std::string::npos) << infos[0];
    EXPECT_EQ(behind.find("Zaehler = 2"), std::string::npos) << infos[0];
}

TEST_F(StatementDialog, AnEmptyTextIsNotAcceptedAndCancelKeepsTheRecord) {
    const auto before = std::make_unique<anweisung>(rec);
    before->kind = kAnweisungCode;
    // Three blanks count as an empty text: OK returns 0 and the script cancels.
    OkWith("   ");
    EXPECT_FALSE(EditAnweisung(nullptr, *model, rec));
    EXPECT_EQ(resultAfterOk, 0);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(sdCode, "Zaehler = 3;");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditAnweisung(nullptr, *model, rec));
    // One comparison at the end covers both the refused OK and the plain cancel, since both calls
    // worked on the same rec.
    EXPECT_EQ(std::memcmp(&rec, before.get(), sizeof rec), 0);
}

TEST_F(StatementDialog, ARenameTurnsTheNameFromTextOffAndTheFlagNamesFromTheText) {
    // The flag starts on, so the 0 expected below can come from nothing but the typed name
    // Eigener.
    rec.nameFollowsText = 1;
    OkWith("Zaehler = Zaehler + 1;", "Eigener");
    ASSERT_TRUE(EditAnweisung(nullptr, *model, rec));
    EXPECT_EQ(rec.nameFollowsText, 0);
    EXPECT_EQ(rec.name.str(), "Eigener");

    // Second half, the reverse direction: no name is typed, the box is ticked after the code is
    // entered, and OK must derive the name from the text.
    rec.nameFollowsText = 1;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(sdCode, "Zaehler = Zaehler + 1;");
        d.SetChecked(sdNameFromText, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(EditAnweisung(nullptr, *model, rec));
    // "Zaehler = Zaehler" has 17 characters; with the three dots the name is exactly 20 long.
    EXPECT_EQ(rec.name.str(), "Zaehler = Zaehler...");
}

// The limit includes the dots. A text of 20 characters fits and stays whole; one of 21 is cut to
// its first 17 plus "...", which is 20 again.
TEST(MakeNameFromText, KeepsShortTextsAndCutsLongOnesWithDots) {
    EXPECT_EQ(MakeNameFromText(20, "a = 1;"), "a = 1;");
    EXPECT_EQ(MakeNameFromText(20, "12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(MakeNameFromText(20, "123456789012345678901"), "12345678901234567...");
}

}  // namespace
}  // namespace valdoran

#include <QComboBox>

#include "dialogs/support/tree_choice_driver.h"

namespace valdoran {
namespace {

// The tools beside the code: the variable tree inserts the chosen name at
// the caret, the routine combo a call whose places the next insertions fill.
TEST_F(StatementDialog, TheToolButtonsInsertVariablesAndRoutineCalls) {
    // The function is written straight into place 1 of the table, and count is raised to 1
    // afterwards. This must be finished before the dialog opens, because the combo is expected to
    // list this one routine.
    procfunctyp& f = *model->ufuncs->Find(1);
    ClearProcFuncRec(f);
    f.head.name = "Mittel";
    f.head.isFunction = 1;
    f.head.paramCount = 2;
    model->ufuncs->count = 1;
    dialogs.Then([this](TDialogDriver& d) {
        // Starting from an empty memo, the text grows by insertions alone: "Zaehler", then " = ",
        // then the call to Mittel, whose two places are filled by the two variables chosen in the
        // loop.
        d.SetText(sdCode, "");
        d.SetText(sdName, "Anweisung1");
        // Queued from within the running script, right before the button that opens the tree.
        // Press returns after the tree has closed, so the name is already in the memo at the next
        // step.
        dialogs.Then([](TDialogDriver& tree) {
            ASSERT_TRUE(testing_support::SelectTreeNode(tree, "Zaehler ("));
            tree.Press(kIdOk);
        });
        d.Press(sdVariable);
        auto* combo = qobject_cast<QComboBox*>(d.Control(sdRoutinen));
        ASSERT_EQ(combo->count(), 1);
        combo->setCurrentIndex(0);
        auto* memo = qobject_cast<QPlainTextEdit*>(d.Control(sdCode));
        // Typed through the Qt widget at its caret, so this also depends on the caret standing
        // behind the name inserted before.
        memo->insertPlainText(" = ");
        d.Press(sdRoutineEinfuegen);
        // Two rounds because Mittel has paramCount 2. The first goes through sdVariable and the
        // second through sdGewaehlteVariable; both open the tree and fill the next open place.
        for (int k = 0; k < 2; ++k) {
            dialogs.Then([](TDialogDriver& tree) {
                ASSERT_TRUE(testing_support::SelectTreeNode(tree, "Zaehler ("));
                tree.Press(kIdOk);
            });
            d.Press(k == 0 ? sdVariable : sdGewaehlteVariable);
        }
        // The test types neither the brackets, the comma nor the semicolon; they come with the
        // inserted call.
        EXPECT_EQ(d.Text(sdCode), "Zaehler = Mittel(Zaehler,Zaehler);");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(EditAnweisung(nullptr, *model, rec));
    EXPECT_EQ(RoutineText(rec.text), "Zaehler = Mittel(Zaehler,Zaehler);");
}

}  // namespace
}  // namespace valdoran
