/*
 * Checks the link between the element commands and the dialogs: once InstallElementDialogs has
 * run, NewElement and ChangeElement open the matching dialog and store its result in the model.
 * The fixture installs the dialogs before each test and removes them afterwards. A test queues its
 * scripts in the order the dialogs will open, calls the command, and then looks at the model, at
 * the index returned in current and at the list of dialogs shown.
 */
#include "dialogs/element_dialogs_install.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/code/condition_dialog.h"
#include "dialogs/code/routine_dialogs.h"
#include "dialogs/code/statement_dialog.h"
#include "dialogs/variables/variable_dialog.h"
#include "editing/elements/element_commands.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// Holds the model, the undo store and the datasets on which a test builds its ElementCommands.
class ElementDialogsInstalled : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The callback hands out the fixture's model each time it is asked, so it is valid just as
        // long as the fixture lives.
        InstallElementDialogs([this]() -> ProjectModel& { return *model; });
    }
    void TearDown() override {
        // Removed before the base class is torn down, because the installed callback still points
        // at this fixture.
        ResetElementDialogs();
        DialogTest::TearDown();
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    UndoStore undo;
    // Declared last on purpose: it is built from model and undo, and members are initialised in
    // the order of their declaration.
    VisuDatasets sets{*model, undo};
};

// "Neu" in the variable list, then "Neu" in the statement list, as the
// user goes: the variable's dialog names it, the statement's dialog takes
// a text that uses it and compiles.
TEST_F(ElementDialogsInstalled, NewOpensTheVariableAndTheStatementDialog) {
    ElementCommands commands(*model, sets);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Zaehler");
        d.Press(kIdOk);
    });
    // Receives the position of the new element. Each successful NewElement call sets it anew, so
    // the index must be used before the next call changes it.
    int current = 0;
    ASSERT_TRUE(commands.NewElement(evVariablen, nmAppend, current));
    EXPECT_EQ(model->variablen[std::size_t(current)].name.str(), "Zaehler");

    dialogs.Then([](TDialogDriver& d) {
        // This compiles because the first half has just created Zaehler; with the two halves
        // swapped the name would be unknown.
        d.SetText(sdCode, "Zaehler = Zaehler + 1;");
        d.SetText(sdName, "Zaehlen");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(commands.NewElement(evAnweisungen, nmAppend, current));
    EXPECT_EQ(std::string(model->anweisungen->items[current].text), "Zaehler = Zaehler + 1;");
    // shown lists the dialogs in the order they opened; the size is asserted first because the
    // captions are read by index.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Daten der Variable eingeben");
    EXPECT_EQ(dialogs.shown[1].caption, "Anweisung eingeben");
}

// "Neu" and "Ändern.." in the condition list and "Neu" in the procedure
// and function lists open the condition and routine dialogs.
TEST_F(ElementDialogsInstalled, ConditionsAndRoutinesGoThroughTheirDialogs) {
    // The condition below needs a variable it can resolve, so it is put into the model directly
    // and not through a dialog.
    AVAR v{};
    v.name = "Zaehlwert";
    model->variablen.Append(v);
    ElementCommands commands(*model, sets);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(cdCode, "Zaehlwert > 3");
        d.SetText(cdName, "Genug");
        // Switched off so that the typed name Genug is kept instead of one derived from the text.
        d.SetChecked(cdNameFromText, false);
        d.Press(kIdOk);
    });
    int current = 0;
    ASSERT_TRUE(commands.NewElement(evBedingungen, nmAppend, current));
    // The text was entered without a semicolon and is stored with one.
    EXPECT_EQ(model->bedingungen->items[current].text.str(), "Zaehlwert > 3;");
    EXPECT_EQ(model->bedingungen->items[current].name.str(), "Genug");
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(cdCode, "Zaehlwert > ");
        EXPECT_EQ(d.Press(kIdOk), 0);  // does not compile: the dialog stays
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(commands.ChangeElement(evBedingungen, current));
    // After the refused OK and the cancel, the condition still has the text stored by NewElement.
    EXPECT_EQ(model->bedingungen->items[current].text.str(), "Zaehlwert > 3;");

    // A new function takes two dialogs, so two scripts are queued before the single command. The
    // first one leaves with kIdOkWeiter, which leads on to the parameter and code dialog.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(rnName, "Verdoppeln");
        d.SetText(rnParamCount, "1");
        d.Press(kIdOkWeiter);
    });
    dialogs.Then([](TDialogDriver& d) {
        // The parameter count of 1 entered before gives this dialog a parameter to name, and the
        // code uses that name x.
        d.SetText(rdParamName, "x");
        d.SetText(rdCode, "Verdoppeln = 2 * x;");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(commands.NewElement(evFunktionen, nmAppend, current));
    const procfunctyp& f = *model->ufuncs->Find(current);
    EXPECT_EQ(f.head.name.str(), "Verdoppeln");
    EXPECT_EQ(RoutineText(f.text), "Verdoppeln = 2 * x;");
    // Four so far: the new condition, its refused change, and the two dialogs of the function.
    // Index 2 is therefore the first of the function's dialogs.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[2].caption, "Parameter eingeben");

    dialogs.Then([](TDialogDriver& d) {  // a change opens the code dialog alone
        d.SetText(rdCode, "Verdoppeln = x + x;");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(commands.ChangeElement(evFunktionen, current));
    // The record is looked up again to read the text as it stands after the change.
    EXPECT_EQ(RoutineText(model->ufuncs->Find(current)->text), "Verdoppeln = x + x;");
    EXPECT_EQ(dialogs.shown.size(), 5u);
}

}  // namespace
}  // namespace valdoran
