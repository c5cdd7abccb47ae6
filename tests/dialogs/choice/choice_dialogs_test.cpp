/*
 * Runs the small modal choice dialogs against a scripted driver and checks what they show and what
 * they hand back. The answers are queued with dialogs.Then or ThenPress before the Ask function is
 * called, because the queued step has to act while that call is still running; the assertions
 * follow once it has returned. The int variables passed by reference carry the start value in and
 * the answer out, so a cancelled dialog must leave them alone. The last test builds dialogs
 * directly, without running them, to compare their ids and buttons.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/choice/action_choice_dialog.h"
#include "dialogs/choice/condition_choice_dialog.h"
#include "dialogs/choice/statement_choice_dialog.h"
#include "dialogs/process/evaluation_kind_dialog.h"
#include "dialogs/process/process_settings_dialog.h"
#include "dialogs/process/step_condition_dialog.h"
#include "dialogs/support/process_fixture.h"
#include "foundation/text/cp1252.h"
#include "project/names/sorted_indexes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Adds table helpers to the process fixture. They leave the name indexes alone, so a test sorts
// the matching index after its last addition and before it opens the dialog.
class ChoiceDialogs : public testing_support::ProcessDialogTest {
  protected:
    static std::vector<std::string> Entries(TDialogDriver& d, int id) {
        std::vector<std::string> all;
        const int n = qobject_cast<QComboBox*>(d.Control(id))->count();
        for (int k = 0; k < n; ++k) all.push_back(ReadDlgComboEntry(d.dialog, id, k));
        return all;
    }
    void AddStatement(const char* name) {
        TAnweisungTable& t = *model->anweisungen;
        // The count is raised first and then used as the index, so the first statement of an empty
        // table lands in items[1]. Number 0 stays free for the entry "keine Anweisung".
        t.count = std::uint16_t(t.count + 1);
        t.items[t.count].name = name;
        t.items[t.count].nameFollowsText = 0;
    }
    void AddCondition(const char* name) {
        TBedingungTable& t = *model->bedingungen;
        t.count = std::uint16_t(t.count + 1);
        t.items[t.count].name = name;
    }
};

// The mode changes the label of the first button, not the result: 1 shows "neue Anweisung
// erzeugen" and 0 shows "Anweisung ändern", while the list button returns 1 and the first button 0
// in both modes.
TEST_F(ChoiceDialogs, TheActionChoiceStartsOnWritingAndReturnsTheListButton) {
    const struct {
        int mode;
        const char* first;
        bool pickList;
        int choice;
    } cases[] = {
        {1, "neue Anweisung erzeugen", false, 0},
        {1, "neue Anweisung erzeugen", true, 1},
        {0, "Anweisung ändern", true, 1},
        {0, "Anweisung ändern", false, 0},
    };
    for (const auto& c : cases) {
        std::string caption;
        std::string first;
        bool startsOnFirst = false;
        // Capturing the locals by reference works because the lambda runs inside AskActionChoice,
        // while they are still in scope.
        dialogs.Then([&](TDialogDriver& d) {
            caption = d.Caption();
            first = d.Text(acNeu);
            startsOnFirst = ReadDlgItemChecked(d.dialog, acNeu);
            d.SetChecked(c.pickList ? acListe : acNeu, true);
            d.Press(kIdOk);
        });
        int choice = 0;  // the routine asks with 1 whatever it is given
        EXPECT_TRUE(AskActionChoice(nullptr, c.mode, choice));
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(first, Cp1252(c.first));
        EXPECT_TRUE(startsOnFirst);
        EXPECT_EQ(caption, "Aktionsdaten ändern"_cp);
    }
    int choice = 0;
    dialogs.ThenPress(kIdCancel);
    EXPECT_FALSE(AskActionChoice(nullptr, 1, choice));
}

// An input above 99 is shown as a gate. Ticking the gate box overrides the radio buttons: input 5
// becomes 100 and the choice 1 with either of them. Without the tick the radio decides, and here
// the list stands for 0 and the other button for 1, the reverse of the action dialog. The last row
// shows that an unticked box does not convert a gate back: 104 stays 104.
TEST_F(ChoiceDialogs, AGateInputMarkedAsGateBecomesInput100WhateverTheButtons) {
    const struct {
        int input;
        int choice;
        bool gate;
        int radio;
        int inputAfter;
        int choiceAfter;
    } cases[] = {
        {5, 0, true, giListe, 100, 1},
        {5, 0, true, giAendern, 100, 1},
        {5, 1, false, giListe, 5, 0},
        {5, 0, false, giAendern, 5, 1},
        {104, 0, false, giListe, 104, 0},
    };
    for (const auto& c : cases) {
        bool shownGate = false;
        bool shownList = false;
        dialogs.Then([&](TDialogDriver& d) {
            shownGate = ReadDlgItemChecked(d.dialog, giLogikbaustein);
            shownList = ReadDlgItemChecked(d.dialog, giListe);
            EXPECT_EQ(d.Caption(), "LG-Eingangsdaten ändern"_cp);
            d.SetChecked(giLogikbaustein, c.gate);
            d.SetChecked(c.radio, true);
            d.Press(kIdOk);
        });
        int input = c.input;
        int choice = c.choice;
        // The choice comes before the input, and both are plain ints, so swapped arguments would
        // still compile.
        EXPECT_TRUE(AskGateInputChoice(nullptr, choice, input));
        EXPECT_EQ(shownGate, c.input > 99);
        EXPECT_EQ(shownList, c.choice == 0);
        EXPECT_EQ(input, c.inputAfter) << c.input << " " << c.gate;
        EXPECT_EQ(choice, c.choiceAfter) << c.input << " " << c.gate;
    }
    int input = 5;
    int choice = 0;
    // The box is ticked before cancelling, so a dialog that wrote its results too early would turn
    // 5 into 100 here.
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(giLogikbaustein, true);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(AskGateInputChoice(nullptr, choice, input));
    EXPECT_EQ(input, 5);
    EXPECT_EQ(choice, 0);
}

// The model already holds condition 1, so the two additions become 2 and 3. Together with number 0
// that gives the four entries expected below.
TEST_F(ChoiceDialogs, ConditionsAreListedInTheirDisplayOrder) {
    AddCondition("Zulauf");  // 2
    AddCondition("Ablauf");  // 3
    SortBedingungIndex(*model);
    std::vector<std::string> entries;
    int selected = -1;
    dialogs.Then([&](TDialogDriver& d) {
        entries = Entries(d, kConditionChoiceItem);
        selected = ReadDlgComboSel(d.dialog, kConditionChoiceItem);
        EXPECT_EQ(d.Caption(), "Bedingung wählen"_cp);
        d.Select(kConditionChoiceItem, 1);
        d.Press(kIdOk);
    });
    // Number 2 must come up selected wherever sorting has put it. Picking row 1 then returns
    // order[1], the condition number at that row and not the row itself.
    int condition = 2;
    ASSERT_TRUE(AskConditionChoice(nullptr, *model, condition));
    ASSERT_EQ(entries.size(), 4u);
    const auto& order = model->nameIndexes.bedingungen.entries;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(entries[std::size_t(k)],
                  std::to_string(order[std::size_t(k)]) + ": " +
                      GetBedingungName(*model->bedingungen, order[std::size_t(k)]));
    EXPECT_EQ(order[std::size_t(selected)], 2);
    EXPECT_EQ(condition, order[1]);

    // No conditions: the single entry 0, selected when no number matches.
    model->bedingungen->count = 0;
    // The count and the index are separate, so both are emptied before the dialog is asked again.
    // `order` refers into this index and is not used after this point.
    model->nameIndexes.bedingungen.Reset();
    dialogs.Then([&](TDialogDriver& d) {
        entries = Entries(d, kConditionChoiceItem);
        selected = ReadDlgComboSel(d.dialog, kConditionChoiceItem);
        d.Press(kIdOk);
    });
    // No entry carries number 7, so row 0 is selected, and OK replaces the 7 with 0.
    condition = 7;
    ASSERT_TRUE(AskConditionChoice(nullptr, *model, condition));
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(condition, 0);
}

// Entry 0 stays on top and the rest follow by name: Alarm (3), Pumpe_an (1), Ventil (2). Numbers
// are padded to two places, unlike those in the condition list.
TEST_F(ChoiceDialogs, StatementsAreListedByNameWithTheirNumberInTwoPlaces) {
    AddStatement("Pumpe_an");  // 1
    AddStatement("Ventil");    // 2
    AddStatement("Alarm");     // 3
    SortAnweisungIndex(*model);
    std::vector<std::string> entries;
    int selected = -1;
    dialogs.Then([&](TDialogDriver& d) {
        entries = Entries(d, kStatementChoiceItem);
        selected = ReadDlgComboSel(d.dialog, kStatementChoiceItem);
        EXPECT_EQ(d.Caption(), "Anweisung wählen"_cp);
        d.Select(kStatementChoiceItem, 3);
        d.Press(kIdOk);
    });
    // Statement 1 sits in row 2, which is the selection expected; the pick of row 3 returns
    // statement 2.
    int statement = 1;
    ASSERT_TRUE(AskStatementChoice(nullptr, *model, statement));
    EXPECT_EQ(entries, (std::vector<std::string>{" 0: keine Anweisung", " 3: Alarm", " 1: Pumpe_an",
                                                 " 2: Ventil"}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(statement, 2);

    dialogs.Then([](TDialogDriver& d) {
        // Row -1 clears the selection. Press returns 0 while the dialog stays open, so the cancel
        // after it is needed to let the call return.
        d.Select(kStatementChoiceItem, -1);
        EXPECT_EQ(d.Press(kIdOk), 0);  // no selection: stays open, says nothing
        d.Press(kIdCancel);
    });
    statement = 3;
    EXPECT_FALSE(AskStatementChoice(nullptr, *model, statement));
    EXPECT_EQ(statement, 3);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(ChoiceDialogs, OnlyTheProcessSettingsDialogHasAHelpButton) {
    DialogSettings.helpButtons = true;
    int n = 0;
    TLogikblockRec block{};
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<Tvxdialog>()> make;
        int id;
        bool help;
    };
    // Factories rather than finished dialogs, so that each one is constructed inside the loop with
    // the help setting switched on. The shared `n` and `block` merely satisfy the reference
    // parameters.
    const TCase cases[] = {
        {"process", [&] { return std::make_unique<Tprozessdatendlg>(nullptr, P(1)); }, 392, true},
        {"step", [&] { return std::make_unique<TSchrittbeddlg>(nullptr, *model, P(1), block, 3, 1); },
         121, false},
        {"evaluation", [&] { return std::make_unique<TauswertartDlg>(nullptr, block); }, 122, false},
        {"statement", [&] { return std::make_unique<Tanweisungwahldlg>(nullptr, *model, n); }, 124,
         false},
        {"action", [&] { return std::make_unique<Taktionsdlg>(nullptr, 1, n); }, 108, false},
        {"gate", [&] { return std::make_unique<TLgEingangdatendlg>(nullptr, n, n); }, 109, false},
        {"condition", [&] { return std::make_unique<Tbedingungwahldlg>(nullptr, *model, n); }, 407,
         false},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<Tvxdialog> d = c.make();
        EXPECT_EQ(d->dialogid, c.id) << c.name;
        EXPECT_EQ(d->FindControl(kIdHelp) != nullptr, c.help) << c.name;
        EXPECT_NE(d->FindControl(kIdOk), nullptr) << c.name;
        // The flag lives in shared state, so a request left set would outlast the dialog that
        // raised it.
        EXPECT_FALSE(DialogState.helpButtonRequested) << c.name;
    }
    // The setting is global and would otherwise carry over into tests that run later in the same
    // process.
    DialogSettings.helpButtons = false;
}

}  // namespace
}  // namespace valdoran
