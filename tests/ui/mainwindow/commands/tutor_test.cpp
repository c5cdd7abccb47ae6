// The project tutor in the window program as main() starts it: it shows the
// twelve steps with the current one, locks every command but the one its
// step expects, takes the steps in order (a new project, the question for
// IO cards, the variable window with its check on the main window's
// activation), and ends with its button.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/io/io_card_dialog.h"
#include "dialogs/io/io_variable_dialog.h"
#include "engine/support/counting_project.h"
#include "engine/support/statement_test_support.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/tutor.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

class TutorTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        CloseModelessBox();
        CoreWindowProgramTest::TearDown();
    }
    TAW& StartTutor() {
        TAW& main = StartProgram();
        ExecChildWindowCommand(main, 744);  // the tutor on
        return main;
    }
    static std::string TutorText() {
        return BoxState.modelessBox ? BoxState.modelessBox->boxtext() : std::string();
    }
    static std::string TutorInstruction() {
        return BoxState.modelessBox ? BoxState.modelessBox->boxtext2() : std::string();
    }
};

TEST_F(TutorTest, TheBoxListsTheTwelveStepsWithTheCurrentOne) {
    StartTutor();
    ASSERT_TRUE(Tutor().active);
    EXPECT_EQ(Tutor().expectedCode, 130);
    const std::string text = TutorText();
    EXPECT_EQ(text.rfind(Cp1252("Dieser Tutor zeigt Ihnen die Schritte, deren Ausführung zur "
                                "Erstellung eines Projekts erforderlich ist.\r\n"),
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("-> " + Cp1252(" Neues Projekt erzeugen:")), std::string::npos);
    for (const TTutorStep& s : TutorSteps()) EXPECT_NE(text.find(Cp1252(s.listText)), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
    EXPECT_EQ(TutorInstruction(),
              "Wahlen Sie nun die Option \r\nProjekt/Neu\r\n und erzeugen Sie ein neues Projekt");
    EXPECT_EQ(BoxState.modelessBox->boxcaption(), "Tutor");
}

// With the tutor on, every command but the expected one is refused: the
// main window says which option it expects, a child window asks whether
// the tutor goes on.
TEST_F(TutorTest, EveryCommandButTheExpectedOneIsRefused) {
    TAW& main = StartTutor();
    ASSERT_EQ(Tutor().expectedCode, 130);
    HeadlessBoxes().Clear();
    core->Model().changeFlags[cfProjekt] = kChangedByEditor;
    ExecMainWindowCommand(main, 132);  // "Speichern"
    EXPECT_TRUE(BoxShown("Falsche Option: Projekt/Neu"));
    EXPECT_NE(core->Model().changeFlags[cfProjekt], 0);  // not saved
    TACW& vars = *WindowTable[std::size_t(cwVariable)];
    TACW& ioVars = *WindowTable[std::size_t(cwIOVariable)];
    const std::uint8_t before = ioVars.windowState;
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(vars, 61);
    EXPECT_TRUE(Tutor().active);  // "Tutor fortsetzen?" answered yes
    EXPECT_EQ(ioVars.windowState, before);  // the IO variable window not shown
}

// The first steps in order: a new project, no IO cards (steps 1 and 2
// done), the variable window; the main window's activation checks that a
// variable exists before step 3 is done.
TEST_F(TutorTest, TheFirstStepsInOrder) {
    TAW& main = StartTutor();
    dialogs.answers = {dir / "projekte/TUTOR.PRJ"};
    HeadlessBoxes().answers = {false};  // "Möchten Sie IO-Karten Benutzen?" NEIN
    ExecMainWindowCommand(main, 130);
    EXPECT_TRUE(Tutor().active);
    EXPECT_EQ(CurrentTutorStep(), 3);
    EXPECT_EQ(Tutor().expectedCode, 60);
    EXPECT_NE(TutorText().find(Cp1252(" Neues Projekt erzeugen: OK")), std::string::npos);
    EXPECT_NE(TutorText().find("-> " + Cp1252(" Variable definieren:")), std::string::npos);

    TACW& vars = *WindowTable[std::size_t(cwVariable)];
    ExecChildWindowCommand(vars, 60);
    EXPECT_EQ(Tutor().expectedCode, 0);
    EXPECT_EQ(Tutor().stepRequest, 3);
    main.viewType = 1;
    HeadlessBoxes().Clear();
    main.onActivate();  // the window activated
    EXPECT_TRUE(BoxShown("Keine Variable definiert"));
    EXPECT_EQ(CurrentTutorStep(), 3);

    ExecChildWindowCommand(vars, 60);
    testing_support::AddVariable(core->Model(), "wert");
    main.onActivate();  // the window activated
    EXPECT_EQ(CurrentTutorStep(), 4);
    EXPECT_EQ(Tutor().expectedCode, 62);
    EXPECT_EQ(Tutor().stepRequest, 0);
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 63);
    EXPECT_TRUE(BoxShown("Falsche Option: Fenster/Prozeduren"));
}

// All twelve steps in order, each with the option the tutor asks for: an IO
// card on the simulated card's driver, an IO variable on it, a variable,
// the procedure and function windows, the flow chart with a counting
// process, the monitor list, the visualisation and control-panel lists, the
// run settings and the run view. The project built runs and counts.
TEST_F(TutorTest, TheTwelveStepsInOrderBuildAProjectThatRuns) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    // The card's driver is registered beforehand: it belongs to the program,
    // not to the project.
    ExecMainWindowCommand(main, 184);
    dialogs.answers = {VALDORAN_SIMCARD};
    ExecMainWindowCommand(main, 111);
    ASSERT_EQ(m.treiber.Count(), 1u) << LastBox();
    LeaveView(main);
    ExecChildWindowCommand(main, 744);  // the tutor on
    ASSERT_EQ(Tutor().expectedCode, 130);
    testing_support::TScriptedDialogs scripted;
    const auto activated = [&main] {
        main.viewType = 1;
        main.onActivate();
    };
    const auto expects = [](int step, TCommandCode code) {
        EXPECT_EQ(CurrentTutorStep(), step);
        EXPECT_EQ(Tutor().expectedCode, code) << "step " << step;
        EXPECT_NE(TutorText().find("-> " + Cp1252(TutorSteps()[std::size_t(step)].listText)),
                  std::string::npos)
            << step;
    };

    // 0: a new project; IO cards are wanted.
    dialogs.answers = {dir / "projekte/TUTOR.PRJ"};
    scripted.ThenPress(kIdYes);  // "Möchten Sie IO-Karten Benutzen?" JA
    ExecMainWindowCommand(main, 130);
    expects(1, 185);

    // 1: the card list; a card on the driver; the list left.
    ExecMainWindowCommand(main, 185);
    ASSERT_EQ(main.viewType, kViewIOKarten);
    scripted.Then([](testing_support::TDialogDriver& d) {
        d.Select(ibTreiber, 0);
        d.SetText(ibAdresse, "0");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 111);
    ASSERT_EQ(m.ioKarten.Count(), 1u) << LastBox();
    LeaveView(main);
    expects(2, 61);

    // 2: the IO variable window; an analog input on the card.
    ExecMainWindowCommand(main, 61);
    TACW& ioVars = *WindowTable[cwIOVariable];
    SetView(ioVars, kViewIOVariablen, 130);
    scripted.Then([](testing_support::TDialogDriver& d) {
        d.Select(ivKarte, 0);
        d.Select(ivIOTyp, 8);
        d.SetText(ivKanal, "1");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(ioVars, 111);
    ASSERT_EQ(m.iovars.Count(), 1u) << LastBox();
    activated();
    expects(3, 60);

    // 3 to 5: the variable, procedure and function windows.
    ExecMainWindowCommand(main, 60);
    testing_support::AddVariable(m, "wert");
    activated();
    expects(4, 62);
    ExecMainWindowCommand(main, 62);
    activated();
    expects(5, 63);
    ExecMainWindowCommand(main, 63);
    activated();
    expects(6, 124);

    // 6: the flow chart, where the counting process is drawn.
    ExecMainWindowCommand(main, 124);
    const testing_support::TCountingProjectVars vars = testing_support::MakeCountingProject(m, 10);
    activated();
    expects(7, 196);

    // 7: the monitor list, left again.
    ExecMainWindowCommand(main, 196);
    EXPECT_EQ(main.viewType, 9);
    LeaveView(main);
    expects(8, 217);

    // 8, 9: the visualisation and control-panel lists.
    ExecMainWindowCommand(main, 217);
    activated();
    expects(9, 290);
    ExecMainWindowCommand(main, 290);
    activated();
    expects(10, 137);

    // 10: the run settings, confirmed; the tutor moves on at once.
    scripted.ThenPress(kIdOk);
    ExecMainWindowCommand(main, 137);
    expects(11, 210);

    // 11: the run view, and the project started from it.
    ExecMainWindowCommand(main, 210);
    ASSERT_EQ(main.viewType, kViewRun) << LastBox();
    ExecMainWindowCommand(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running()) << LastBox();
    for (int k = 0; k < 6; ++k) core->RunCycle();
    EXPECT_GE(m.variablen[std::size_t(vars.counter)].wert.ToExtended(), 3);
    core->AbortRun();
}

TEST_F(TutorTest, YesToIOCardsLeadsToTheCardStepAndCloseEndsTheTutor) {
    struct Case {
        int answer;  // the button the question box returns
        bool active;
        int step;
        TCommandCode lock;
    } cases[] = {{kIdYes, true, 1, 185}, {kIdNo, true, 3, 60}, {kIdCancel, false, 1, 0}};
    for (const Case& c : cases) {
        TAW& main = StartProgram();
        Tutor().active = true;
        Tutor().stepsDone[0] = 1;
        testing_support::TScriptedDialogs boxes;
        boxes.ThenPress(c.answer);
        ShowTutor(main);
        EXPECT_EQ(Tutor().active, c.active) << c.answer;
        EXPECT_EQ(CurrentTutorStep(), c.step) << c.answer;
        EXPECT_EQ(Tutor().expectedCode, c.lock) << c.answer;
        TearDown();
        SetUp();
    }
}

// The box's button ends the tutor and its lock.
TEST_F(TutorTest, TheButtonEndsTheTutor) {
    StartTutor();
    ASSERT_NE(BoxState.modelessBox, nullptr);
    BoxState.modelessBox->Button(3)->click();
    EXPECT_FALSE(Tutor().active);
    EXPECT_EQ(Tutor().expectedCode, 0);
}

}  // namespace
}  // namespace valdoran
