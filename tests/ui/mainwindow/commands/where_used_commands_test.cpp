// Where-used, definitions, descriptions, the error list and the warnings in
// the program that main() starts: the usage tree in the floating window, an
// opened tree entry, the definitions by view type, the description's
// editor, the repair of error-list entries and the warnings box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/elements/element_commands.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "project/records/record_defaults.h"
#include "project/records/storage_process.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/mainwindow/commands/error_list_commands.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/list_window_panels.h"
#include "engine/language/tokens.h"
#include "ui/framework/views/view_types.h"

namespace valdoran {
namespace {

// Drives window commands against the model of the started program and reads each outcome back from
// the recorded boxes, the scripted dialogs, a usage tree or the model itself. A test first fills
// the model's tables through M(), then calls the command with a window and a view or class number
// plus an element number. Boxes and scripted dialogs accumulate within a test, so a test clears
// the boxes between steps and looks at the last dialog shown.
class WhereUsedCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    // The usage window and the dialog handlers go before the base class takes the program down.
    // Handlers set by the tests capture local variables by reference, so one that outlived its
    // test would write to a dead variable.
    void TearDown() override {
        FreeUsageForm();
        ResetElementDialogs();
        ConnectedProgramTest::TearDown();
    }
    ProjectModel& M() { return core->Model(); }
    // The texts come in the order of AllNodes(), heading first. A missing tree gives an empty
    // vector, so the caller's size check fails instead of a null pointer being followed.
    std::vector<std::string> TreeTexts(const tvxtreeview* tree) {
        std::vector<std::string> texts;
        if (tree == nullptr) return texts;
        for (TTreeControl::Node node : tree->control.AllNodes())
            texts.push_back(tree->control.Text(node));
        return texts;
    }
    // Three statements without text: each an error-list entry.
    TACW& ThreeFaultyStatements() {
        // The table counts from 1, so records 1 to 3 are initialised. Command 197 then runs the
        // check that puts one entry per statement into checkResults.
        M().anweisungen->count = 3;
        for (int n = 1; n <= 3; ++n) InitAnweisungRec(M().anweisungen->items[n]);
        TACW& w = ListWindow(cwAnweisungen, 5);
        ExecChildWindowCommand(w, 197);
        return w;
    }
};

TEST_F(WhereUsedCommandsTest, AWindowWithoutTreePanelShowsTheUsersInTheFloatingWindow) {
    const int x = testing_support::AddVariable(M(), "wert");
    testing_support::AddStatement(M(), "wert = wert * 2;");
    const int idle = testing_support::AddVariable(M(), "frei");
    // The analysis runs after both variables and the statement exist, so that it covers them all.
    ElementUseAnalysis(M()).UpdateElementUse();
    TACW& w = *WindowTable[cwExtraList];
    ShowElementUsage(*core, w, 72, x);
    ASSERT_NE(UsageFormTree(), nullptr) << LastBox();
    const std::vector<std::string> texts = TreeTexts(UsageFormTree());
    // One heading and one user: the statement is a single entry although it names the variable
    // twice.
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Verwendung \"Variable wert\":");
    // Reading on the right of the assignment gives R, storing on the left gives W. Comparing just
    // the last four characters keeps the test independent of how the statement itself is listed.
    EXPECT_EQ(texts[1].substr(texts[1].size() - 4), " R W");

    // Without clearing, LastBox() could return a text from the first call. An element without
    // users is answered by a box.
    HeadlessBoxes().Clear();
    ShowElementUsage(*core, w, 72, idle);
    EXPECT_EQ(LastBox(), "Variable frei wird nicht benutzt");
}

TEST_F(WhereUsedCommandsTest, TreeEntriesOpenTheirElements) {
    testing_support::AddVariable(M(), "x");
    testing_support::AddStatement(M(), "x = 1;");
    TACW& w = *WindowTable[cwExtraList];
    bool opened = false;
    // Takes the place of the statement's change dialog; returning true counts as confirming it.
    ElementDialogs().anweisung = [&opened](anweisung&) {
        opened = true;
        return true;
    };
    // Class 80 with number 1 leads to the statement added above, hence to the statement handler.
    OpenUsageEntry(*core, w, 80, 1, TUsageOpen::DoubleClick);
    EXPECT_TRUE(opened) << "a double click opens the change dialog";
    HeadlessBoxes().Clear();
    // The same entry of class 87 is tried with two kinds of click: the right click reports that
    // there is nothing to show, the plain click stays silent.
    OpenUsageEntry(*core, w, 87, 1, TUsageOpen::RightClick);
    EXPECT_EQ(LastBox(), "Keine Information vorhanden");
    HeadlessBoxes().Clear();
    OpenUsageEntry(*core, w, 87, 1, TUsageOpen::Click);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << "a click on a class without a view does nothing";
}

TEST_F(WhereUsedCommandsTest, AProcessStepEntryShowsItsActionInTheFlowChart) {
    testing_support::AddVariable(M(), "x");
    const int s = testing_support::AddStatement(M(), "x = 1;");
    // Process 2 must lie within the process count before an entry can lead to it.
    M().param.prozessZahl = 2;
    Prozess& p2 = M().prozesse[2];
    p2.stepCount = 4;
    p2.branches[0].firstStep = 1;
    p2.branches[0].lastStep = 4;
    p2.Schritt(4).actionCount = 2;
    // The array counts from 0, the place from 1: actions[1] is action 2, matching ActionPlace(2,
    // 4, 2) for process 2, step 4, action 2.
    p2.Schritt(4).actions[1].statementNr = std::int16_t(s);
    TACW& w = *WindowTable[cwExtraList];
    OpenUsageEntry(*core, w, 89, std::uint16_t(ActionPlace(2, 4, 2)), TUsageOpen::Click);
    // Opening the entry also changes the current process, since the flow chart draws the current
    // one.
    EXPECT_EQ(M().prozesse.CurrentNr(), 2);
    EXPECT_EQ(WindowTable[cwAblaufplan]->viewType, 4);
}

TEST_F(WhereUsedCommandsTest, DefinitionsFollowTheViewType) {
    testing_support::TScriptedDialogs dialogs;
    TACW& w = *WindowTable[cwExtraList];
    TBedingungTable& conds = *M().bedingungen;
    conds.count = 2;
    // Record 2 alone is filled because it is the one asked for; the count of 2 makes it a valid
    // number.
    InitBedingungRec(conds.items[2]);
    conds.items[2].name = "Voll";
    conds.items[2].text = "1 > 0;";
    ShowElementDefinition(*core, w, 6, 2);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().caption, "Definition der Bedingung 2: Voll");

    HeadlessBoxes().Clear();
    // View type 70 has no definition, and the box repeats the four numbers in the order of the
    // arguments.
    ShowElementDefinition(*core, w, 70, 3, 1, 2);
    EXPECT_EQ(LastBox(), "Definition nicht verfügbar 70 3 1 2"_cp);

    // An element of a visualisation data set: nothing for one that the set
    // does not hold.
    HeadlessBoxes().Clear();
    ShowElementDefinition(*core, w, 65, 1, 1, 1);
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();
}

TEST_F(WhereUsedCommandsTest, AStatementThatOnlyCallsAProcedureOffersItsDefinition) {
    TProcFuncTable& t = *M().uprocs;
    t.count = 1;
    ClearProcFuncRec(*t.Find(1));
    t.Find(1)->head.name = "Rufe";
    SetRoutineText(t.Find(1)->text, "1;");
    const int call = testing_support::AddStatement(M(), "Rufe;");
    // Two calls in one statement no longer count as a plain call, so no single routine could be
    // offered.
    const int more = testing_support::AddStatement(M(), "Rufe; Rufe;");
    int view = 0, routine = 0;
    // On success the two output values name the routine: view type 16 for the procedures and
    // number 1 in their table.
    EXPECT_TRUE(IsStatementRoutineCall(M(), call, view, routine));
    EXPECT_EQ(view, 16);
    EXPECT_EQ(routine, 1);
    EXPECT_FALSE(IsStatementRoutineCall(M(), more, view, routine));

    testing_support::TScriptedDialogs dialogs;
    TACW& w = *WindowTable[cwExtraList];
    for (const bool yes : {true, false}) {
        // The answer is set anew for each round because the command asks once per call. Yes leads
        // to the procedure's definition, no to the statement's own.
        HeadlessBoxes().answers = {yes};
        ShowCodeDefinition(M(), &w, 5, call);
        ASSERT_FALSE(dialogs.shown.empty());
        // The dialogs of both rounds stay in the list, so the last one belongs to the current
        // round.
        EXPECT_EQ(dialogs.shown.back().caption,
                  yes ? "Definition der Prozedur Rufe" : "Definition der Anweisung " + std::to_string(call));
    }
}

TEST_F(WhereUsedCommandsTest, DescriptionsByViewAndTheirLimits) {
    const int v = testing_support::AddVariable(M(), "wert");
    M().variablen[std::size_t(v)].beschreibung = "Der Wert";
    const TElementTitle t = GetElementTitleAndDescription(M(), 13, v);
    EXPECT_EQ(t.title, "Variable wert");
    EXPECT_EQ(t.description, "Der Wert");
    // Process variable 7 is system variable 49.
    M().sysvars[49].beschreibung = "Sieben";
    EXPECT_EQ(GetElementTitleAndDescription(M(), 62, 7).description, "Sieben");
    EXPECT_EQ(GetElementTitleAndDescription(M(), 62, 7).title, "Prozessvariable 7");
    // v is the newest variable, so v + 1 lies behind the end of the table and yields an empty
    // title, not an error.
    EXPECT_TRUE(GetElementTitleAndDescription(M(), 13, v + 1).title.empty());
    // Process variables run from 1 to 150, which makes 151 the first invalid number.
    EXPECT_FALSE(IsValidViewElement(M(), 62, 151));
    EXPECT_EQ(GetViewElementCount(M(), 62), 150);

    // A code element without description opens the editor at once.
    TProcFuncTable& procs = *M().uprocs;
    procs.count = 1;
    ClearProcFuncRec(*procs.Find(1));
    procs.Find(1)->head.name = "Rufe";
    testing_support::TScriptedDialogs dialogs;
    // The reply has to be queued before the command, as the dialog opens and closes inside that
    // call.
    dialogs.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });
    TACW& w = *WindowTable[cwExtraList];
    // The element number comes before the view type here, the reverse of ShowElementDefinition:
    // routine 1 in view 16.
    ShowElementDescription(*core, w, 1, 16, true);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Beschreibung eingeben");
}

TEST_F(WhereUsedCommandsTest, RemovingARepairedEntryMovesTheLaterOnesUp) {
    TACW& w = ThreeFaultyStatements();
    ASSERT_EQ(M().checkResults.Count(), 3);
    const std::string third = M().checkResults.Line(3).text;
    // Searching backwards from position 0 can match at the very start alone, so this tests a
    // prefix.
    EXPECT_EQ(FehlerlisteText(*core).rfind("Fehler:\r\n", 0), 0u);
    // Plays the user who repairs the statement: it gets a text and the dialog is confirmed.
    ElementDialogs().anweisung = [](anweisung& a) {
        SetRoutineText(a.text, "1;");
        return true;
    };
    RemoveFehlerlisteEntry(*core, w, 2);
    ASSERT_EQ(M().checkResults.Count(), 2);
    EXPECT_EQ(M().checkResults.Line(2).text, third);
    // The entry moves up but keeps pointing at statement 3; entries are renumbered, statements are
    // not.
    EXPECT_EQ(M().checkResults.Line(2).elementNumber, 3);

    RemoveFehlerlisteEntry(*core, w, 0);
    EXPECT_EQ(M().checkResults.Count(), 2) << "entry 0 is no entry";

    // An entry of another class cannot be repaired.
    M().checkResults.AddCheckResult(82, 1, "Profil fehlerhaft");
    bool opened = false;
    // Confirms if it is ever called, so the unchanged list below cannot be put down to a cancelled
    // dialog.
    ElementDialogs().anweisung = [&opened](anweisung&) { return opened = true; };
    HeadlessBoxes().Clear();
    // The added result is the third entry after the two that remained.
    RemoveFehlerlisteEntry(*core, w, 3);
    EXPECT_FALSE(opened);
    EXPECT_EQ(LastBox(), "Fehler nicht beseitigt");
    EXPECT_EQ(M().checkResults.Count(), 3);
}

TEST_F(WhereUsedCommandsTest, WarningsNameClashesAndUnusedElements) {
    TACW& w = ListWindow(cwAnweisungen, 5);
    ExecChildWindowCommand(w, 233);
    EXPECT_EQ(LastBox(), "Keine Warnungen oder Hinweise");

    for (const char* name : {"eins", "zwei", "drei", "vier", "fuenf", "sechs"})
        testing_support::AddVariable(M(), name);
    // Starts at -1 so that the 0 below proves the function set it.
    int clashes = -1;
    const std::string text = WarningsText(*core, clashes);
    EXPECT_EQ(clashes, 0);
    // The first unused variable must follow the heading directly, with CR LF line ends.
    EXPECT_NE(text.find("Nicht benutzte Elemente:\r\nVariable eins\r\n"), std::string::npos) << text;
    testing_support::TScriptedDialogs dialogs;
    // The command that showed a box for an empty result now opens a dialog with the text.
    ExecChildWindowCommand(w, 233);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().caption, "Warnungen und Hinweise");
}

TEST_F(WhereUsedCommandsTest, TheUsedVariablesTreeGroupsTheVariablesByKind) {
    testing_support::AddVariable(M(), "wert");
    testing_support::AddVariable(M(), "frei");
    const int s = testing_support::AddStatement(M(), "wert = 1;");
    // The used variable is reached through a process: step 1 of process 1 runs the statement that
    // assigns it. The other variable appears in no statement.
    M().param.prozessZahl = 1;
    M().prozesse[1].stepCount = 1;
    M().prozesse[1].Schritt(1).actionCount = 1;
    M().prozesse[1].Schritt(1).actions[0].statementNr = std::int16_t(s);
    TACW& w = *WindowTable[cwVariable];
    // The window is shown first because the command fills the tree panel inside it.
    ASSERT_TRUE(MainWindowHooks().showElementWindow(w));
    ASSERT_NE(UsageTreePanel(w), nullptr);
    ExecChildWindowCommand(w, 364);
    const std::vector<std::string> texts = TreeTexts(UsageTreePanel(w));
    // At least the heading, one group and one variable.
    ASSERT_GE(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], " Benutzte Variable");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1 Variable:"), texts.end())
        << ::testing::PrintToString(texts);
    for (const std::string& t : texts) EXPECT_EQ(t.find("frei"), std::string::npos) << t;
}

TEST_F(WhereUsedCommandsTest, TheStorageInfoListsEveryStorageProcessAndTheTotal) {
    M().speicherprozesse.SetCount(2);
    for (int n = 1; n <= 2; ++n) {
        TSpeicherprozRec& r = M().speicherprozesse[std::size_t(n)];
        InitSpeicherprozessRec(r);
        r.name = "S" + std::to_string(n);
        r.spaltenzahl = 1;
        r.intervall = TReal6::From(1000);
        r.maxDauer = TReal6::From(60);
    }
    const std::string text = SpeicherprozessSummaryText(M());
    // Two header lines, S1, S2, an empty line and the total.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
    // The preceding line end pins the name to the start of a line.
    EXPECT_NE(text.find("\r\nS1 "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nS2 "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 1), "4") << text;

    // "&Info" of the storage process list is served, never "not available".
    TACW& w = ListWindow(cwExtraList, 18);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 853);
    // Passes as well when the command shows no box at all.
    for (const TShownBox& box : HeadlessBoxes().shown)
        EXPECT_EQ(box.text.find("noch nicht"), std::string::npos) << box.text;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "Pascal-Elemente" in the system data menu shows the keywords with their
// use counts in the main window; "Benutzung" there shows where the keyword
// of the current line is used.
TEST_F(WhereUsedCommandsTest, TheKeywordListShowsWhereTheCurrentKeywordIsUsed) {
    const int x = testing_support::AddVariable(M(), "wert");
    testing_support::AddStatement(M(), "wert = abs(wert);");
    (void)x;
    // The keyword's use is counted from the statement, so the analysis follows its creation.
    ElementUseAnalysis(M()).UpdateElementUse();
    TACW& main = *WindowTable[0];
    ExecMainWindowCommand(main, 568);
    ASSERT_EQ(main.viewType, kViewPascalElemente);
    EXPECT_EQ(main.menuNumber, 179);
    // The current line is set to the token's number, which is how the list finds the keyword.
    // Command 569 reads this line, so 568 has to open the list first.
    main.currentLine = tkAbs;
    ExecMainWindowCommand(main, 569);
    ASSERT_NE(UsageFormTree(), nullptr) << LastBox();
    const std::vector<std::string> texts = TreeTexts(UsageFormTree());
    ASSERT_FALSE(texts.empty());
    ASSERT_GE(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Verwendung \"Proc/Func abs\":");

    HeadlessBoxes().Clear();
    main.currentLine = 0;
    ExecMainWindowCommand(main, 569);
    EXPECT_EQ(LastBox(), "Kein Pascal-Element gewählt"_cp);
}

}  // namespace
}  // namespace valdoran
