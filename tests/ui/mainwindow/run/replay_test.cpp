// The replay timer's work in the program that main() starts: recorded
// states replayed forwards and backwards until the record ends, the slave
// variable sent or kept for the next display step, the control process
// run on the run timer without a project run, and the end of a replay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/routines/slave_service.h"
#include "foundation/drawing/recording_canvas.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "foundation/text/cp1252.h"
#include "platform/status_bar.h"
#include "project/program/program_state.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

// Stands in for the slave connection: each call is kept as text or counted, so the tests compare
// strings and call counts instead of talking to a device.
class FakeSlave : public ISlaveService {
  public:
    int ExecCommand(int command, int cls, int number, TReal6 value) override {
        // The call is recorded before its result is decided, so a failed one counts in sent too.
        // std::to_string writes six decimals: command 21, class 1, number 2 and value 7 give
        // "21:1,2=7.000000".
        sent.push_back(std::to_string(command) + ":" + std::to_string(cls) + "," +
                       std::to_string(number) + "=" + std::to_string(double(value.ToExtended())));
        // Set to 1, failures makes the first call return 3 and the following ones 0; the count
        // runs on below zero, which still means success.
        return failures-- > 0 ? 3 : 0;
    }
    bool SendSmsCommand(int command, const std::string& text) override {
        sms.push_back(std::to_string(command) + " " + text);
        return true;
    }
    bool ReadSlaveValues() override {
        ++reads;
        return true;
    }
    int failures = 0;
    int reads = 0;
    std::vector<std::string> sent;
    std::vector<std::string> sms;
};

class ReplayTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        // The replay state and direction are globals that outlive a test, so they are reset both
        // here and in TearDown.
        ResetReplay();
        ReplayDirection = 0;
        InstallSlaveService(&slave);
    }
    void TearDown() override {
        // The service points at the fixture's own member, so it must be uninstalled before the
        // fixture is destroyed.
        InstallSlaveService(nullptr);
        ResetReplay();
        ReplayDirection = 0;
        CoreWindowProgramTest::TearDown();
    }
    // Fires the timer's work directly, without waiting for the event loop; the timer must exist
    // under this tag.
    void Tick(TAW& main, int tag) { main.timers.Find(tag)->Tick(); }
    FakeSlave slave;
};

// Records stand at the times 10..13; a replay of cycle time 1000 ms moves
// one second per tick.
TEST_F(ReplayTest, TheReplayMovesInItsDirectionUntilTheRecordingEnds) {
    TAW& main = StartProgram();
    core->Model().param.basistaktMs = TReal6::From(1000);
    struct Case {
        int direction;
        Extended start;
        Extended end;
        const char* message;
    } cases[] = {
        {1, 11, 13, "Ende der Datenaufzeichnung erreicht"},
        {-1, 12, 10, "Anfang der Datenaufzeichnung erreicht"},
    };
    for (const Case& c : cases) {
        std::vector<Extended> read;
        Replay().state = 2;
        Replay().position = c.start;
        // Stands in for the record: false means that no state exists at that time. The lambda
        // refers to this pass's vector, so the next case installs its own reader before it ticks.
        Replay().readRecord = [&read](ValdoranProgram&, Extended t) {
            read.push_back(t);
            return t >= 10 && t <= 13;
        };
        // The previous case ended with direction 0, so the direction is set anew for each case.
        ReplayDirection = c.direction;
        // Four ticks are more than the record allows: from 11 forwards the replay reaches 12 and
        // 13, from 12 backwards 11 and 10, and then there is no further record.
        for (int k = 0; k < 4; ++k) Tick(main, kTimerReplay);
        EXPECT_EQ(Replay().position, c.end) << c.direction;
        EXPECT_EQ(ReplayDirection, 0) << "stands at the end";
        EXPECT_EQ(main.StatusBar()->PanelText(3), c.message);
        const std::size_t reads = read.size();
        Tick(main, kTimerReplay);
        EXPECT_EQ(read.size(), reads) << "a standing replay reads nothing";
    }
    // Reaching the end of the record only stops the movement; the run stays active until EndReplay
    // ends it and stops the timer.
    EXPECT_TRUE(ProjectRun()->IsRunActive());
    EndReplay();
    EXPECT_FALSE(ProjectRun()->IsRunActive());
    EXPECT_FALSE(TimerRunning(kTimerReplay));
}

// "Zeitraffer" (814) takes a factor of 1..600; a replay moves the cycle
// time times the factor per tick: with a 100 ms cycle, factor 1 moves 0.1 s,
// 10 one second and 600 a minute. A factor out of range is refused and the
// replay keeps its speed.
TEST_F(ReplayTest, TheTimeLapseFactorSetsHowFarEachReplayTickMoves) {
    TAW& main = StartProgram();
    core->Model().param.basistaktMs = TReal6::From(100);
    // The order of the rows matters: "0" and "601" are refused and expect the speed 600 left by
    // the row before them. The last row is entered with a decimal comma.
    const struct {
        const char* entry;
        Extended speed;
        Extended perTick;
        bool refused;
    } cases[] = {{"1", 1, 0.1L, false},    {"10", 10, 1, false},   {"600", 600, 60, false},
                 {"0", 600, 60, true},     {"601", 600, 60, true}, {"2,5", 2.5L, 0.25L, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        testing_support::TScriptedDialogs dialogs;
        dialogs.Then([&c](testing_support::TDialogDriver& d) {
            d.SetText(300, c.entry);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);  // refused: the user gives up
        });
        ExecMainWindowCommand(main, 814);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().caption, "Zeitraffer");
        // The error box is listed ahead of the dialog it interrupts, so a refused entry gives at
        // least two windows, with "Zeitraffer" last.
        const bool refused = dialogs.shown.size() > 1 && dialogs.shown[0].caption == "Eingabefehler";
        EXPECT_EQ(refused, c.refused);
        EXPECT_NEAR(double(Replay().speed), double(c.speed), 1e-6);
        std::vector<Extended> read;
        Replay().state = 2;
        Replay().position = 0;
        // This reader accepts every time, so the distance moved depends on the factor alone and no
        // end of record cuts it short.
        Replay().readRecord = [&read](ValdoranProgram&, Extended t) {
            read.push_back(t);
            return true;
        };
        ReplayDirection = 1;
        for (int k = 0; k < 3; ++k) Tick(main, kTimerReplay);
        EXPECT_NEAR(double(Replay().position), double(3 * c.perTick), 1e-6);
        ASSERT_EQ(read.size(), 3u);
        // The position keeps its fraction while the record is asked for at the nearest whole
        // second: after three ticks factor 2.5 stands at 0.75 and reads 1, factor 1 stands at 0.3
        // and reads 0.
        EXPECT_NEAR(double(read[2]), double(std::nearbyint(3 * c.perTick)), 1e-6);
    }
    // With a reader that never reports an end, nothing else has set the direction back to 0.
    ReplayDirection = 0;
    EndReplay();
}

// The first send fails, so the assignment stays pending. A tick without a requested refresh leaves
// it waiting; the tick with one sends it again, clears the pending mark and then reads the slave's
// values once.
TEST_F(ReplayTest, AFailedSlaveAssignmentIsSentAgainByTheNextDisplayStep) {
    TAW& main = StartProgram();
    slave.failures = 1;
    EXPECT_FALSE(SetSlaveVariable(*core, 1, 2, TReal6::From(7)));
    EXPECT_TRUE(Replay().assignmentPending);
    Replay().slaveRunState = 2;
    Tick(main, kTimerReplay);
    EXPECT_EQ(slave.sent.size(), 1u) << "not due yet";
    Replay().refreshRequested = true;
    Tick(main, kTimerReplay);
    ASSERT_EQ(slave.sent.size(), 2u);
    EXPECT_EQ(slave.sent[1], "21:1,2=7.000000");
    EXPECT_FALSE(Replay().assignmentPending);
    EXPECT_EQ(slave.reads, 1);
    EXPECT_TRUE(Replay().refreshRequested) << "the values are read again after the assignment";
}

// By SMS the variable goes by its name instead of its class and number: the appended "Pegel" is
// number 1 of class 1. Nothing may go out through ExecCommand as well.
TEST_F(ReplayTest, WhileTheSlaveIsDrivenThroughItsViewTheAssignmentGoesBySms) {
    StartProgram();
    AVAR pegel{};
    pegel.name = "Pegel";
    core->Model().variablen.Append(pegel);
    Replay().slaveViewDriven = true;
    EXPECT_TRUE(SetSlaveVariable(*core, 1, 1, TReal6::From(2)));
    ASSERT_EQ(slave.sms.size(), 1u);
    // A search from position 0 that gives 0 means "starts with"; the number's own format is left
    // open, only the three closing blanks are checked.
    EXPECT_EQ(slave.sms[0].rfind("21 Pegel=", 0), 0u) << slave.sms[0];
    EXPECT_EQ(slave.sms[0].substr(slave.sms[0].size() - 3), "   ");
    EXPECT_TRUE(slave.sent.empty());
}

// The control process stands on a step it does not have: its round stops
// with the run error, which ends the mode.
TEST_F(ReplayTest, ARunErrorOfTheControlProcessEndsItsMode) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    TProzessRunRec& run = m.RunState(15);
    run.active = 1;
    run.schritt = 99;
    // No project run is started here, so it is this mode that lets the run timer execute the
    // control process.
    ControlProcessMode = true;
    Tick(main, kTimerRunCycle);
    EXPECT_FALSE(ControlProcessMode);
    bool logged = false;
    // Log lines are numbered from 1, so the loop includes Count(); all lines are searched because
    // the error need not be the last one.
    for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n)
        logged |= m.protokoll.Line(n).find("Ctl-Projektfehler:") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The monitor window is put up by hand as a replay view would leave it; ending the view must reset
// its view type, hide it and clear the replay state.
TEST_F(ReplayTest, TheEndOfAReplayViewHidesTheMonitorAndGraphWindows) {
    StartProgram();
    TACW& monitor = *WindowTable[cwMonitor];
    monitor.viewType = 29;
    ShowChildWindow(monitor);
    Replay().state = 2;
    EndReplayView();
    EXPECT_EQ(monitor.viewType, 0);
    EXPECT_FALSE(monitor.Visible());
    EXPECT_EQ(Replay().state, 0);
}

// The control-panel window of the run shows the replay's state while a
// state simulation runs, else the frame of the current control panel.
TEST_F(ReplayTest, TheControlPanelWindowShowsTheStateDuringASimulation) {
    StartProgram();
    VisuDatasets& sets = core->VisuSets();
    sets.SelectDatensatz(2, 1);
    VisuRecordSpan circle = VisuRecord(*sets.Current(2), 1);
    circle[0] = 9;
    SetPropValue(circle, 0, 1);
    SetPropValue(circle, 4, 10);
    sets.SetElementCount(2, 1);
    TACW& panel = *WindowTable[cwBedienfeld];
    panel.viewType = 83;
    ShowChildWindow(panel);
    Replay().speed = 5;
    ReplayDirection = 1;
    // Each call paints on a fresh canvas, so the joined text belongs to that one painting.
    const auto painted = [&panel] {
        RecordingCanvas canvas(800, 600);
        PaintWindow(panel, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    };
    for (const bool simulation : {false, true}) {
        Replay().simulationActive = simulation;
        const std::string text = painted();
        EXPECT_EQ(text.find("Zeitraffer:") != std::string::npos, simulation) << text;
        EXPECT_EQ(text.find("(83)"), std::string::npos) << text;
        EXPECT_EQ(GetVisuDrawnBox(circle).x2 > 0, !simulation);  // the circle's radius, drawn
        // The drawn box stays in the record after painting. Without clearing it, the box of the
        // first pass would make the circle look drawn in the simulation pass too.
        SetVisuDrawnBox(circle, 0, 0, 0, 0);
    }
}

// VisuFitToWindow is one flag shared by the windows, holding the answer for the window last passed
// to SetVisuFitFlag. With the setting at 1 the control panel still gets false; with 0 every window
// does.
TEST_F(ReplayTest, TheVisualisationFitsEveryRunWindowButTheControlPanel) {
    StartProgram();
    TProjektParamRec& settings = core->Model().param;
    for (const int child : {0, int(cwMonitor), int(cwBedienfeld)})
        for (const std::uint8_t fit : {0, 1}) {
            settings.visuFensterAnpassen = fit;
            SetVisuFitFlag(*WindowTable[std::size_t(child)], settings);
            EXPECT_EQ(VisuFitToWindow, fit != 0 && child != cwBedienfeld) << child;
        }
}

}  // namespace
}  // namespace valdoran
