// A user builds a project's code through the element dialogs of the
// program main() starts: a variable, a statement that uses it, a condition,
// a function and a process variable's name; the project is saved and
// reopened with all of it.
#include <gtest/gtest.h>

#include "dialogs/code/condition_dialog.h"
#include "dialogs/code/routine_dialogs.h"
#include "dialogs/code/statement_dialog.h"
#include "dialogs/variables/process_variable_dialog.h"
#include "dialogs/variables/variable_dialog.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_names.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Walks through the element dialogs by queueing a script for a dialog and then sending the command
// that opens it. ElementWindow() brings up the list window of one element kind, and command 111 or
// 112 there creates or changes an element. The result is read from the project model, in the long
// walk once more after saving, switching to another project and loading again. Scripts and file
// answers must be set before the command, since the dialogs are answered while it runs.
class CodeDialogsWalk : public testing_support::CoreWindowProgramTest {
  protected:
    // The element window of the main window's command, in its list view.
    TACW& ElementWindow(TAW& main, int command, int child) {
        // The command comes first because it is what opens the window; the table is read
        // afterwards.
        ExecMainWindowCommand(main, TCommandCode(command));
        return *WindowTable[std::size_t(child)];
    }
    testing_support::TScriptedDialogs scripts;
};

TEST_F(CodeDialogsWalk, VariableStatementConditionFunctionAndProcessVariableAreSavedAndReopened) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "projekte/ZAEHLEN.PRJ"};
    Choose(main, 130);  // "&Neu.."
    // This reference is used to the end of the test, also after another project was created and
    // the first one loaded again.
    ProjectModel& m = core->Model();

    TACW& variables = ElementWindow(main, 60, cwVariable);
    ASSERT_EQ(variables.viewType, 13);
    scripts.Then([](TDialogDriver& d) {
        d.SetText(vdName, "Zaehler");  // a system function's name: refused
        // Press() gives 0 when the dialog refuses and stays open, so the same script can correct
        // the name and press OK again.
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(vdName, "Zaehlwert");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(variables, 111);  // "&Neu"
    ASSERT_EQ(m.variablen.Count(), 1u);

    TACW& statements = ElementWindow(main, 64, cwAnweisungen);
    scripts.Then([](TDialogDriver& d) {
        d.SetText(sdCode, "Zaehlwert = Zaehlwert + ;");
        EXPECT_EQ(d.Press(kIdOk), 0);  // the compiler's message, the dialog stays
        d.SetText(sdCode, "Zaehlwert = Zaehlwert + 1;");
        d.SetText(sdName, "Zaehlen");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(statements, 111);  // "&Neu"
    ASSERT_EQ(m.anweisungen->count, 1);

    TACW& conditions = ElementWindow(main, 65, cwBedingungen);
    scripts.Then([](TDialogDriver& d) {
        d.SetText(cdCode, "Zaehlwert >= 10");
        d.SetText(cdName, "Genug");
        // Switched off so that the typed name "Genug" is kept.
        d.SetChecked(cdNameFromText, false);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(conditions, 111);  // "&Neu"
    // The new condition is the last one. A count of at least 2 means that the new project already
    // held a condition, so the number is remembered for the comparison after loading.
    const int condition = m.bedingungen->count;
    ASSERT_GE(condition, 2);

    TACW& functions = ElementWindow(main, 63, cwFunktionen);
    ASSERT_NE(core->Data().param.pascalStyleRoutineInput, 0);  // the head line is in the code
    scripts.Then([](TDialogDriver& d) {
        // rfind() from position 0 tests only the beginning, so the number after "Funktion" in the
        // suggested head line stays open here.
        EXPECT_EQ(d.Text(rdCode).rfind("function Funktion", 0), 0u) << d.Text(rdCode);
        // The first line is the head and gives the name and the one parameter; only the second
        // line is stored as the function's text, as the checks after loading show.
        d.SetText(rdCode, "function Doppelt(x);\nDoppelt = x * 2;");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(functions, 111);  // "&Neu"
    ASSERT_EQ(m.ufuncs->count, 1);
    const std::string description(255, 'd');  // the field holds 249
    // The 255 characters are cut to 249 on OK, and a box tells the user so.
    scripts.Then([&](TDialogDriver& d) {
        d.SetText(300, description);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(functions, 246);  // "&Beschreibung"
    EXPECT_EQ(m.ufuncs->Find(1)->head.helpText.str(), std::string(249, 'd'));
    EXPECT_TRUE(BoxShown("Beschreibung auf 249 Zeichen gekürzt"_cp)) << LastBox();

    TACW& pvars = ElementWindow(main, 59, cwProzessvariable);
    ASSERT_EQ(pvars.viewType, 62);
    pvars.currentLine = 3;
    scripts.Then([](TDialogDriver& d) {
        d.SetText(pvName, "Druck");
        d.SetText(pvEinheit, "bar");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(pvars, 112);  // "Ändern.."
    ASSERT_EQ(m.sysvars[3 + 42].name.str(), "Druck");

    // Six scripts but seven captions: "Fehlerinfo" is recorded as well, though no script was
    // queued for it.
    std::vector<std::string> captions;
    for (const auto& s : scripts.shown) captions.push_back(s.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Daten der Variable eingeben", "Fehlerinfo",
                                                  "Anweisung eingeben",
                                                  "Bedingung eingeben",
                                                  "Daten der Funktion eingeben:Funktion1",
                                                  "Beschreibung eingeben",
                                                  "PVar-Parameter eingeben"}));

    // Saved before the project is changed, since the walk reads these elements back from the file.
    Choose(main, 132);  // "Speichern"
    dialogs.answers = {dir / "projekte/ANDERES.PRJ"};
    Choose(main, 130);
    // The empty model proves that the values checked below come from the loaded file and are not
    // left over in memory.
    ASSERT_EQ(m.variablen.Count(), 0u);
    dialogs.answers = {dir / "projekte/ZAEHLEN.PRJ"};
    Choose(main, 131);  // "Laden.."

    ASSERT_EQ(m.variablen.Count(), 1u);
    EXPECT_EQ(m.variablen[1].name.str(), "Zaehlwert");
    ASSERT_EQ(m.anweisungen->count, 1);
    EXPECT_EQ(RoutineText(m.anweisungen->items[1].text), "Zaehlwert = Zaehlwert + 1;");
    EXPECT_EQ(m.anweisungen->items[1].name.str(), "Zaehlen");
    // A loaded statement must have its compiled tokens, not just its source text.
    EXPECT_GT(int(m.anweisungen->items[1].code.tokenCount), 0);
    ASSERT_EQ(m.bedingungen->count, condition);
    // Typed without the semicolon; the stored text has one at its end.
    EXPECT_EQ(m.bedingungen->items[condition].text.str(), "Zaehlwert >= 10;");
    EXPECT_EQ(m.bedingungen->items[condition].name.str(), "Genug");
    ASSERT_EQ(m.ufuncs->count, 1);
    EXPECT_EQ(m.ufuncs->Find(1)->head.name.str(), "Doppelt");
    EXPECT_EQ(int(m.ufuncs->Find(1)->head.paramCount), 1);
    EXPECT_EQ(m.ufuncs->Find(1)->head.helpText.str(), std::string(249, 'd'));
    EXPECT_EQ(RoutineText(m.ufuncs->Find(1)->text), "Doppelt = x * 2;");
    EXPECT_EQ(m.sysvars[3 + 42].name.str(), "Druck");
    EXPECT_EQ(m.sysvars[3 + 42].einheit.str(), "bar");
}

TEST_F(CodeDialogsWalk, TheSystemElementsButtonOpensTheSystemElementsWindowBesideTheDialog) {
    TAW& main = StartProgram();
    TACW& statements = ElementWindow(main, 64, cwAnweisungen);
    TACW* shownWhileOpen = nullptr;
    scripts.Then([&](TDialogDriver& d) {
        d.Press(sdSystemelemente);
        // Read inside the script, while the statement dialog is still open, to prove that the
        // window does not wait for the dialog to close.
        shownWhileOpen = WindowTable[cwSystemelemente];
        d.Press(kIdCancel);
    });
    ExecChildWindowCommand(statements, 111);  // "&Neu"
    ASSERT_NE(shownWhileOpen, nullptr);
    // By now the dialog has been cancelled, so these checks also show that the window outlives it.
    EXPECT_TRUE(shownWhileOpen->Visible());
    EXPECT_EQ(shownWhileOpen->viewType, 12);
    EXPECT_EQ(shownWhileOpen->Width(), 440);
    EXPECT_EQ(shownWhileOpen->Height(), 450);
}

// OK on a procedure that holds only its head line says why it stays open;
// a body then lets it through.
TEST_F(CodeDialogsWalk, AProcedureWithOnlyItsHeadLineIsRefusedWithAMessage) {
    TAW& main = StartProgram();
    dialogs.answers = {dir / "projekte/KOPF.PRJ"};
    Choose(main, 130);  // "&Neu.."
    ProjectModel& m = core->Model();
    TACW& procedures = ElementWindow(main, 62, cwProzeduren);
    // Starts at -1, so that the 0 expected below can only come from a refused OK and not from a
    // script that never ran.
    int refused = -1;
    scripts.Then([&](TDialogDriver& d) {
        d.SetText(rdCode, "procedure Kopfzeile;");
        refused = d.Press(kIdOk);
        // The second attempt adds a parameter and, after the line break, the body that was
        // lacking.
        d.SetText(rdCode, "procedure Kopfzeile(a);\na = 1;");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(procedures, 111);  // "&Neu"
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(BoxShown("Kein Code eingegeben")) << LastBox();
    ASSERT_EQ(m.uprocs->count, 1);
    EXPECT_EQ(m.uprocs->Find(1)->head.name.str(), "Kopfzeile");
}

}  // namespace
}  // namespace valdoran
