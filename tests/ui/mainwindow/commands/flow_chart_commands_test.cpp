// The flow-chart window's commands in the program that main() starts: every
// option of its menus reaches a handler, and the editing commands act on
// the object a click chose.
#include "ui/mainwindow/commands/flow_chart_commands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "editing/flow/flow_dialogs.h"
#include "editing/elements/element_commands.h"
#include "editing/flow/flow_edit.h"
#include "project/names/project_text_helpers.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/printing.h"
#include "foundation/text/cp1252.h"
#include "platform/file_dialogs.h"
#include "platform/qt_canvas.h"
#include "ui/framework/menu_defs.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using K = TAblaufObjektKind;

// Drives the flow chart shown in the main window: a test sets the chosen object in the shared
// window state, directly or by a simulated click, runs a command by number and checks the current
// process. The set-up resets that state, shows the chart and paints it once, since a click is
// computed from the metrics and layout that painting leaves there. Questions and messages go
// through the headless boxes, whose answers must be queued before the command. The flow dialog
// hooks are global, so they are reset before and after each test.
class FlowChartCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        ResetFlowDialogs();
        FlowChartWindowState() = TFlowChartWindowState{};
        window = WindowTable[0];
        ShowAblaufplan(*core, *window);  // the view, here in the main window
        // Drops boxes shown while the program started, so that a test sees just those of its own
        // commands.
        HeadlessBoxes().Clear();
        Paint();
    }
    void TearDown() override {
        ResetFlowDialogs();
        ConnectedProgramTest::TearDown();
    }
    // Returns a reference into the model and looks the current process up at each call, so writes
    // through it change the project itself.
    Prozess& P() { return core->Model().prozesse.Current(); }
    // Lays the chart out as a paint of an 800 x 1000 window does.
    void Paint() {
        // The picture is thrown away; what counts is the layout that painting leaves in the window
        // state.
        QImage image(800, 1000, QImage::Format_RGB32);
        QtCanvas canvas(image);
        PaintFlowChart(canvas, core->Model());
    }
    // Clicks the middle of step s's box.
    void ClickStep(int s) {
        // Turns the step's cell into pixels relative to the scrolled origin. With the step line at
        // column 10, first column 0 and cells 8 wide, x is (10 + 2 - 0) * 8 = 96. The position is
        // that of the last layout, so a changed flow needs a new paint before a click.
        const TFlowChartWindowState& st = FlowChartWindowState();
        const int x = (st.metrics.stepLineColumn + 2 - st.firstColumn) * st.cellWidth;
        const int y = (st.layout.StepRowOf(s) - st.firstRow) * st.rowHeight;
        MainWindowHooks().mouseDown(*window, x, y, 1);
    }
    // Looks through the boxes recorded since the last clear and hands back the first text that
    // reports something unavailable. The caller has to clear the boxes before each command, or an
    // earlier message is blamed on the wrong code.
    bool FellThrough(std::string& which) const {
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.text.find(": noch nicht verf\xFCgbar") != std::string::npos ||
                b.text.find(kNotImplemented) != std::string::npos) {
                which = b.text;
                return true;
            }
        return false;
    }

    TACW* window = nullptr;
};

// Codes of a menu and of its submenus.
void CollectCodes(int menu, std::set<int>& codes, std::set<int>& seen) {
    // A menu already visited ends the recursion, so menus that refer to each other cannot loop.
    if (!seen.insert(menu).second) return;
    TMenuItemDefs entries;
    const int n = GetMenuDefinition(menu, entries);
    // The definitions are filled from index 1, so n entries occupy 1 to n.
    for (int i = 1; i <= n; ++i) {
        const TMenuItemDefRec& e = entries[std::size_t(i)];
        // An entry that opens a submenu counts through the submenu's codes and its own code is
        // ignored; codes of 0 or less are left out.
        if (e.submenu != 0)
            CollectCodes(e.submenu, codes, seen);
        else if (e.code > 0)
            codes.insert(e.code);
    }
}

TEST_F(FlowChartCommandsTest, NoOptionOfTheFlowChartMenusFallsThrough) {
    testing_support::TScriptedDialogs dialogs;  // every dialog cancelled
    PrintDialogHook = [](TWindowRef, TPrintDlgSettingsRec*) { return false; };
    testing_support::ScriptedFileDialogs files;  // the font dialog cancelled
    InstallFileDialogs(&files);
    // Pairs each menu with an object of the kind it is opened on, so that its commands find a
    // suitable target; menu 120 is walked with nothing chosen.
    const struct {
        int menu;
        TFlowHit object;
    } menus[] = {
        {1, {K::Logikbaustein, 2, 0, 0, 0}}, {2, {K::Aktion, 2, 1, 0, 0}},  {3, {K::LBEingang, 2, 0, 1, 0}},
        {4, {K::Aktionsblock, 2, 0, 0, 0}},  {5, {K::Logikblock, 2, 0, 0, 0}}, {6, {K::Schritt, 2, 0, 0, 0}},
        {7, {K::Zweiganfang, 1, 0, 0, 0}},   {8, {K::Zweigende, 1, 0, 0, 0}},  {10, {K::Schrittlinie, 3, 0, 0, 0}},
        {120, {}},
    };
    for (const auto& m : menus) {
        // Both sets start afresh for each menu, so a code that occurs in two menus runs once with
        // each object.
        std::set<int> codes, seen;
        CollectCodes(m.menu, codes, seen);
        // Without this check a menu with no codes would pass untested.
        ASSERT_FALSE(codes.empty()) << m.menu;
        for (int code : codes) {
            if (code == 100 || code == 158) {  // leave and minimise: registered, not walked
                EXPECT_NE(CommandHandlers().Find(TDispatcher::Child, TCommandCode(code)), nullptr) << code;
                continue;
            }
            // Set again for each code, because the command before may have changed the choice or
            // the flow.
            FlowChartWindowState().current = m.object;
            HeadlessBoxes().Clear();
            ExecMainWindowCommand(*window, TCommandCode(code));
            std::string which;
            EXPECT_FALSE(FellThrough(which)) << "menu " << m.menu << " code " << code << ": " << which;
            // A command may have switched the view; the next code must start from the chart again.
            if (window->viewType != kViewAblaufplan) SetView(*window, kViewAblaufplan, 120);
        }
    }
    // The installed object is local to this test, so the global pointer is cleared before it goes
    // out of scope.
    InstallFileDialogs(nullptr);
}

TEST_F(FlowChartCommandsTest, NewBehindInsertsAStepAfterTheClickedOne) {
    const int steps = P().UsedSteps();
    ASSERT_GE(steps, 2);
    // The statement number serves as the step's fingerprint: steps 1, 2 become 1, new, 2, so it
    // must turn up in step 3 while the new step 2 holds 0.
    const int second = P().Schritt(2).actions[0].statementNr;
    ClickStep(1);
    ASSERT_EQ(FlowChartWindowState().current.kind, K::Schritt);
    EXPECT_EQ(FlowChartWindowState().current.step, 1);
    EXPECT_EQ(window->menuNumber, 6);
    HeadlessBoxes().answers.push_back(true);
    ExecMainWindowCommand(*window, 140);
    EXPECT_EQ(P().UsedSteps(), steps + 1);
    EXPECT_EQ(P().Schritt(3).actions[0].statementNr, second);
    EXPECT_EQ(P().Schritt(2).actions[0].statementNr, 0);
    EXPECT_EQ(core->Model().changeFlags[25 + core->Model().prozesse.CurrentNr()], 2);
    // A "no" leaves the flow as it is.
    HeadlessBoxes().answers.push_back(false);
    ExecMainWindowCommand(*window, 140);
    EXPECT_EQ(P().UsedSteps(), steps + 1);
}

TEST_F(FlowChartCommandsTest, CopyAndMoveNeedATargetAndAMarkedObject) {
    struct Case {
        int code;
        bool target, marked;
        const char* text;
    } cases[] = {
        {142, false, false, "Kein Zielobjekt gewählt!"},     {142, true, false, "Zuerst ein Objekt markieren!"},
        {149, false, false, "Kein Zielobjekt gewählt!!"},    {145, true, false, "Kein Objekt markiert!!"},
    };
    for (const Case& c : cases) {
        // The target is the chosen object and the marked one is the source. When both are missing,
        // as in the first row, the message about the target comes first.
        FlowChartWindowState().current = c.target ? TFlowHit{K::Schritt, 2, 0, 0, 0} : TFlowHit{};
        FlowChartWindowState().marked = {};
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(*window, TCommandCode(c.code));
        ASSERT_FALSE(HeadlessBoxes().shown.empty()) << c.code;
        EXPECT_EQ(HeadlessBoxes().shown.back().text, Cp1252(c.text)) << c.code;
    }
    // Mark step 1, then copy it behind step 2.
    const int steps = P().UsedSteps();
    const int first = P().Schritt(1).actions[0].statementNr;
    // The name and the first statement together identify the copy when it appears as step 3.
    P().Schritt(1).name = "Anfang";
    FlowChartWindowState().current = {K::Schritt, 1, 0, 0, 0};
    ExecMainWindowCommand(*window, 147);
    EXPECT_EQ(FlowChartWindowState().marked.kind, K::Schritt);
    EXPECT_EQ(FlowMarkOf(P(), {K::Schritt, 1, 0, 0}), 2);
    // An action as target for a marked step: the kinds must match, and the refusal keeps the mark
    // for the next attempt.
    FlowChartWindowState().current = {K::Aktion, 2, 1, 0, 0};
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*window, 157);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Das markierte Objekt hat einen anderen Typ als das Zielobjekt");
    FlowChartWindowState().current = {K::Schritt, 2, 0, 0, 0};
    HeadlessBoxes().answers.push_back(true);
    ExecMainWindowCommand(*window, 157);
    ASSERT_EQ(P().UsedSteps(), steps + 1);
    EXPECT_EQ(P().Schritt(3).name.str(), "Anfang");
    EXPECT_EQ(P().Schritt(3).actions[0].statementNr, first);
    // A finished copy uses up the mark, so another one needs a new marking.
    EXPECT_TRUE(FlowChartWindowState().marked.Empty());
}

TEST_F(FlowChartCommandsTest, ADialogThatIsNotThereIsNamedAndNothingChanges) {
    // A full copy of the process, compared byte by byte below, catches a change in any field
    // without listing the fields.
    const auto before = std::make_unique<Prozess>(P());
    FlowChartWindowState().current = {K::Aktion, 2, 1, 0, 0};
    ExecMainWindowCommand(*window, 140);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Der  Aktionsdialog  ist noch nicht verf\xFCgbar");
    FlowChartWindowState().current = {K::Schritt, 2, 0, 0, 0};
    ExecMainWindowCommand(*window, 144);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Der  Schrittbedingungsdialog  ist noch nicht verf\xFCgbar");
    EXPECT_EQ(std::memcmp(before.get(), &P(), sizeof(Prozess)), 0);
    // With the dialogs installed the new action gets the chosen statement.
    FlowDialogs().actionChoice = [](bool, int& choice) {
        choice = 1;
        return true;
    };
    FlowDialogs().statementChoice = [](int& statement) {
        statement = 3;
        return true;
    };
    FlowChartWindowState().current = {K::Aktion, 2, 1, 0, 0};
    HeadlessBoxes().answers.push_back(true);
    ExecMainWindowCommand(*window, 140);
    ASSERT_EQ(P().Schritt(2).actionCount, 2);
    // Steps count from 1 but actions from 0, so the action added behind action 1 sits at index 1.
    EXPECT_EQ(P().Schritt(2).actions[1].statementNr, 3);
}

TEST_F(FlowChartCommandsTest, AStatementWrittenAnewUnderChangeIsKeptOnlyOnOk) {
    ProjectModel& m = core->Model();
    // Statement 0 stands for none, so the change has to create a statement and cannot edit one.
    P().Schritt(2).actions[0].statementNr = 0;
    FlowDialogs().actionChoice = [](bool, int& choice) {
        choice = 0;  // "Anweisung ändern"
        return true;
    };
    const auto saved = ElementDialogs().anweisung;
    bool ok = false;
    // The text is written into the record even when the dialog is cancelled, which shows that the
    // result alone decides whether it is kept. The flag is captured by reference, so one hook
    // serves both runs.
    ElementDialogs().anweisung = [&ok](anweisung& rec) {
        SetRoutineText(rec.text, "x = 1;");
        return ok;
    };
    const int count = m.anweisungen->count;
    FlowChartWindowState().current = {K::Aktion, 2, 1, 0, 0};
    ExecMainWindowCommand(*window, 143);
    EXPECT_EQ(m.anweisungen->count, count) << "cancelled: no statement";
    EXPECT_EQ(P().Schritt(2).actions[0].statementNr, 0);
    ok = true;
    FlowChartWindowState().current = {K::Aktion, 2, 1, 0, 0};
    ExecMainWindowCommand(*window, 143);
    // Put back before the assertion, which would leave the test on failure with a hook that refers
    // to a dead local.
    ElementDialogs().anweisung = saved;
    ASSERT_EQ(m.anweisungen->count, count + 1);
    // Statements count from 1, so the appended one has the old count plus 1 as its number.
    EXPECT_EQ(P().Schritt(2).actions[0].statementNr, count + 1);
    EXPECT_EQ(RoutineText(m.anweisungen->items[count + 1].text), "x = 1;");
}

}  // namespace
}  // namespace valdoran
