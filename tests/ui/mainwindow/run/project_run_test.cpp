// A project run in the window program as main() starts it, through its
// menus: "Ausführen" enters the run view, "Starten" runs the project on the
// run timer, here on a deadline source the test ticks by hand; late ticks
// and ticks during a cycle make up one cycle each; system variable 12,
// "Abbrechen" and "Projekt beenden" end the run once; "Starten" during a
// run changes nothing; the run view shows the run.
#include <gtest/gtest.h>

#include "project/visu/visu_datasets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "project/run/system_variables.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "measure/graphs/function_set.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "foundation/files/path_map.h"
#include "foundation/files/files.h"
#include "foundation/time/ticks.h"
#include "project/program/run_start_settings.h"
#include "project/recording/state_data.h"
#include "project/model/change_marks.h"
#include "project/session/project_io.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/menus/program_menu_state.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

std::string TextsOf(const RecordingCanvas& canvas) {
    std::string all;
    for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
    return all;
}

using testing_support::HandDeadlines;

class ProjectRunTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& StartProgram(Extended cycleTimeMs = 10, bool withEndStep = false, bool endWaits = false) {
        TAW& main = CoreWindowProgramTest::StartProgram();
        auto hand = std::make_unique<HandDeadlines>();
        deadlines = hand.get();
        main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        vars = testing_support::MakeCountingProject(core->Model(), cycleTimeMs, withEndStep, endWaits);
        return main;
    }
    void StartRun(TAW& main) {
        Choose(main, 210);  // "Ausführen"
        ASSERT_EQ(main.viewType, kViewRun);
        ASSERT_EQ(main.menuNumber, kMenuRunParameters);
        Choose(main, 240);  // "Starten"
        ASSERT_TRUE(core->Running());
    }
    Extended Counter() { return core->Model().variablen[std::size_t(vars.counter)].wert.ToExtended(); }
    Extended Aborts() { return core->Model().variablen[std::size_t(vars.aborts)].wert.ToExtended(); }
    int ProtocolLines(const char* text) {
        const RunProtocol& p = core->Model().protokoll;
        int count = 0;
        for (int n = 1; n <= p.Count(); ++n)
            if (p.Line(std::uint16_t(n)).find(Cp1252(text)) != std::string::npos) ++count;
        return count;
    }

    HandDeadlines* deadlines = nullptr;
    testing_support::TCountingProjectVars vars;
};

TEST_F(ProjectRunTest, StartingRunsTheProjectOnTheRunTimerAtItsCycleTime) {
    struct Case {
        Extended cycleTimeMs;
        int interval;
    } cases[] = {{10, 10}, {0.4L, 1}, {2.5L, 2}, {3.5L, 4}};
    for (const Case& c : cases) {
        TAW& main = StartProgram(c.cycleTimeMs);
        StartRun(main);
        EXPECT_EQ(main.menuNumber, kMenuRunning);
        EXPECT_TRUE(deadlines->armed);
        EXPECT_EQ(deadlines->interval, c.interval) << double(c.cycleTimeMs);
        EXPECT_EQ(main.runDisplayMode, kRunDisplayOverview);  // the setting of a new project (1)
        for (int k = 0; k < 5; ++k) deadlines->Pass(1);
        EXPECT_EQ(Counter(), 5);
        EXPECT_EQ(core->Clock().Taktzaehler, 5);
        Choose(main, 241);  // "Abbrechen"
        EXPECT_FALSE(deadlines->armed);
        TearDown();
        SetUp();
    }
}

// Each deadline passed unseen makes up one cycle right after the tick's
// own, and each tick that finds a cycle (or a view change) running counts
// one missed tick and makes up one cycle at the next tick; none is lost.
// Byte 2273 of the project settings is the settings page's "Sprechblasen
// zusätzlich zu Sprachausgabe zeigen"; a new project holds 0 there. The run
// view opens and the project runs whatever that byte holds: no page offers
// a switch that would allow the run on this computer.
TEST_F(ProjectRunTest, TheRunViewOpensWhateverTheSpeechBubbleByteHolds) {
    for (std::uint8_t bubbles : {0, 1}) {
        TAW& main = StartProgram();
        ASSERT_EQ(core->Model().param.aufDiesemPCAusfuehrbar, 0) << "a new project";
        core->Model().param.aufDiesemPCAusfuehrbar = bubbles;
        HeadlessBoxes().Clear();
        StartRun(main);
        EXPECT_FALSE(BoxShown("Projekt ist als nicht auf diesem WINDOWS-PC ausf\xFChrbar "
                              "gekennzeichnet! Ggf. in den Projekteinstellungen \xE4ndern."));
        core->AbortRun();
        TearDown();
        SetUp();
    }
}

TEST_F(ProjectRunTest, LateTicksAndTicksDuringACycleMakeUpOneCycleEach) {
    TAW& main = StartProgram();
    StartRun(main);
    TProjectRun& run = *ProjectRun();
    deadlines->Pass(1);
    EXPECT_EQ(Counter(), 1);
    deadlines->Pass(4);  // three deadlines passed unseen
    EXPECT_EQ(Counter(), 5);
    EXPECT_EQ(run.missedTicks, 3u);
    EXPECT_EQ(run.catchUpCycles, 3u);
    {
        BusyScope busy;  // a cycle still runs
        deadlines->Pass(1);
        deadlines->Pass(2);
        EXPECT_EQ(Counter(), 5);
        EXPECT_TRUE(core->Clock().catchUpFlag);
    }
    EXPECT_EQ(run.missedTicks, 6u);
    deadlines->Pass(1);
    EXPECT_EQ(Counter(), 9);
    EXPECT_EQ(run.catchUpCycles, 6u);
    EXPECT_FALSE(core->Clock().catchUpFlag);
    EXPECT_EQ(core->Clock().Taktzaehler, 9);
    EXPECT_EQ(run.cyclesRun, 9u);
}

TEST_F(ProjectRunTest, SystemVariable12EndsTheRunInTheNextCycle) {
    TAW& main = StartProgram();
    StartRun(main);
    deadlines->Pass(1);
    core->Model().sysvars[kSysVarExit].wert = TReal6::From(1);
    deadlines->Pass(3);  // the catch-up cycles stop with the run
    EXPECT_FALSE(core->Running());
    EXPECT_FALSE(deadlines->armed);
    EXPECT_EQ(Counter(), 2);
    EXPECT_EQ(main.menuNumber, kMenuRunParameters);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayTextOutput);
    EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 1);
    EXPECT_TRUE(main.timers.Find(kTimerBackground)->Enabled());
    deadlines->Pass(1);
    EXPECT_EQ(Counter(), 2);
}

// A running project switches the control panel's data set through system
// variable 20 in the next cycle; a set the project does not have hides the
// panel, and the visualisation follows 21 only while it is shown.
TEST_F(ProjectRunTest, TheRunSwitchesTheDataSetsItsSystemVariablesAskFor) {
    TAW& main = StartProgram();
    VisuDatasets& sets = core->VisuSets();
    bool ok = false;
    while (sets.GetVisuDatensatzCount(2) < 2) {
        sets.AddDatensatz(2, ok);
        ASSERT_TRUE(ok);
    }
    while (sets.GetVisuDatensatzCount(1) < 2) {
        sets.AddDatensatz(1, ok);
        ASSERT_TRUE(ok);
    }
    StartRun(main);
    deadlines->Pass(1);
    const int visuBefore = sets.CurrentNr(1);
    ProjectModel& m = core->Model();
    m.sysvars[20].wert = TReal6::From(2);
    m.sysvars[21].wert = TReal6::From(visuBefore == 2 ? 1 : 2);
    deadlines->Pass(1);
    EXPECT_EQ(sets.CurrentNr(2), 2);
    EXPECT_EQ(sets.controlPanelVisible, 1);
    EXPECT_EQ(sets.CurrentNr(1), visuBefore) << "the run view shows no visualisation";
    m.sysvars[20].wert = TReal6::From(7);
    deadlines->Pass(1);
    EXPECT_EQ(sets.controlPanelVisible, 0);
    EXPECT_EQ(sets.CurrentNr(2), 2);
    main.runDisplayMode = kRunDisplayVisu;
    const int target = visuBefore == 2 ? 1 : 2;
    deadlines->Pass(1);
    EXPECT_EQ(sets.CurrentNr(1), target);
    EXPECT_EQ(main.helpId, 600 + target);
    Choose(main, 241);
}

// "Starten" while the project runs says so and touches nothing: not the
// protocol, not the counters, not the timer.
TEST_F(ProjectRunTest, StartingWhileRunningChangesNothing) {
    TAW& main = StartProgram();
    StartRun(main);
    deadlines->Pass(1);
    const int lines = core->Model().protokoll.Count();
    const std::string first = core->Model().protokoll.Line(1);
    HeadlessBoxes().Clear();
    main.ExecMenuCommand(240);
    EXPECT_EQ(LastBox(), "Das Projekt ist bereits aktiv!");
    EXPECT_EQ(core->Model().protokoll.Count(), lines);
    EXPECT_EQ(core->Model().protokoll.Line(1), first);
    EXPECT_EQ(core->Clock().Taktzaehler, 1);
    EXPECT_TRUE(deadlines->armed);
    deadlines->Pass(1);
    EXPECT_EQ(Counter(), 2);
}

TEST_F(ProjectRunTest, AbbrechenAbortsOnceAndShowsTheTextOutput) {
    TAW& main = StartProgram();
    StartRun(main);
    deadlines->Pass(1);
    Choose(main, 241);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(Aborts(), 1);
    EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 1);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayTextOutput);
    EXPECT_EQ(main.menuNumber, kMenuRunParameters);
    HeadlessBoxes().Clear();
    main.ExecMenuCommand(241);
    EXPECT_EQ(Aborts(), 1);
    EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 1);
}

// An aborted run of a project that asks for it reports its state with the
// protocol to the emergency address; an ended run does not.
TEST_F(ProjectRunTest, AnAbortedRunMailsItsStatusToTheEmergencyAddress) {
    TAW& main = StartProgram();
    core->Model().param.emailBeiFehlerabbruch = 1;
    core->Model().param.notfallEmail = "wache@anlage.example";
    std::vector<std::string> mails;
    // The mail goes beside the loop; here it is taken at once.
    core->Context().startMail = [&mails](const std::string& address, const std::string&, const std::string&,
                                         const std::string& file,
                                         std::function<void(bool, const std::string&)> done) {
        mails.push_back(address + " " + file);
        done(true, "");
    };
    StartRun(main);
    deadlines->Pass(1);
    Choose(main, 241);
    ASSERT_FALSE(core->Running());
    const std::string status = core->Data().programFolder + "STATUS.TXT";
    ASSERT_EQ(mails, std::vector<std::string>{"wache@anlage.example " + status});
    std::ifstream in(MapPath(status), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.rfind("Statusdaten des Projekts ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nProtokoll:\r\n"), std::string::npos) << text;
    core->Context().startMail = {};
}

// "Projekt beenden" asks first; with an end step the run goes on until the
// end step has run, and ends as the normal end does. A second request while
// the end runs says so.
TEST_F(ProjectRunTest, TheEndRequestAsksAndEndsThroughTheEndStep) {
    TAW& main = StartProgram(10, true);
    StartRun(main);
    deadlines->Pass(1);
    HeadlessBoxes().answers.push_back(false);
    main.ExecMenuCommand(242);
    EXPECT_EQ(LastBox(), "Projektausführung beenden?"_cp);
    EXPECT_EQ(core->Clock().stat.endRequested, 0);
    HeadlessBoxes().answers.push_back(true);
    main.ExecMenuCommand(242);
    EXPECT_TRUE(core->Running());
    main.ExecMenuCommand(242);
    EXPECT_EQ(LastBox(), "Projektende bereits eingeleitet");
    for (int k = 0; k < 3 && core->Running(); ++k) deadlines->Pass(1);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(ProtocolLines("Projektausführung beendet"), 1);
    EXPECT_EQ(ProtocolLines("Projektausführung abgebrochen"), 0);
    EXPECT_EQ(Aborts(), 0);
}

TEST_F(ProjectRunTest, AnEndThatNeverCompletesIsAbortedAfter2000Cycles) {
    TAW& main = StartProgram(10, true, true);
    StartRun(main);
    HeadlessBoxes().answers.push_back(true);
    main.ExecMenuCommand(242);
    for (int k = 0; k < 2000; ++k) deadlines->Pass(1);
    EXPECT_TRUE(core->Running());
    deadlines->Pass(1);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(Aborts(), 1);
}

// The run view draws the overview: whether the project runs, each process
// with its state, and the run's protocol lines.
TEST_F(ProjectRunTest, TheRunViewShowsTheRunningProject) {
    TAW& main = StartProgram();
    StartAnzeigemodus(core->Model().param) = kRunDisplayOverview;
    StartRun(main);
    deadlines->Pass(3);
    // As the window's paint handler calls it: the canvas is the output target.
    RecordingCanvas canvas;
    SetOutputTarget(&canvas);
    const TViewPainter* paint = FindViewPainter(kViewRun);
    ASSERT_NE(paint, nullptr);
    (*paint)(ViewTargetOf(main), TRect{});
    const std::string drawn = TextsOf(canvas);
    EXPECT_NE(drawn.find("Projekt ist aktiv"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("1 Zaehlen"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Schritt 2 wartet"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Projektausf"), std::string::npos) << drawn;
    Choose(main, 241);
    RecordingCanvas after;
    SetOutputTarget(&after);
    main.runDisplayMode = kRunDisplayOverview;
    (*paint)(ViewTargetOf(main), TRect{});
    SetOutputTarget(nullptr);
    EXPECT_NE(TextsOf(after).find("Projekt ist nicht aktiv"), std::string::npos);
}

// "Pause" holds the run: the run timer stops and no cycle runs; menu 138
// offers "Fortsetzen" in its place; a second "Pause" says "Bereits
// Pausemodus". "Fortsetzen" starts the run timer at the cycle time again.
// Without a run both say that it has ended; "Abbrechen" ends a held run.
TEST_F(ProjectRunTest, PauseStopsTheRunTimerAndContinueStartsItAgain) {
    TAW& main = StartProgram(10);
    InstallProgramMenuState(*core);
    HeadlessBoxes().Clear();
    main.ExecMenuCommand(985);
    EXPECT_EQ(LastBox(), "Bereits Beendet");
    main.ExecMenuCommand(986);
    EXPECT_EQ(LastBox(), "Beendet");

    StartRun(main);
    deadlines->Pass(1);
    EXPECT_EQ(FindMenuItemByCode(main.Menu(), 986), nullptr);
    Choose(main, 985);  // "Pause"
    TProjectRun& run = *ProjectRun();
    EXPECT_TRUE(run.Paused());
    EXPECT_TRUE(core->Running());
    EXPECT_FALSE(deadlines->armed);
    EXPECT_EQ(FindMenuItemByCode(main.Menu(), 985), nullptr);
    HeadlessBoxes().Clear();
    main.ExecMenuCommand(985);
    EXPECT_EQ(LastBox(), "Bereits Pausemodus");
    EXPECT_TRUE(run.Paused());
    run.RunCycleTick(0);  // a tick that was already on its way runs nothing
    EXPECT_EQ(Counter(), 1);

    Choose(main, 986);  // "Fortsetzen"
    EXPECT_FALSE(run.Paused());
    EXPECT_TRUE(deadlines->armed);
    EXPECT_EQ(deadlines->interval, 10);
    deadlines->Pass(1);
    EXPECT_EQ(Counter(), 2);
    EXPECT_NE(FindMenuItemByCode(main.Menu(), 985), nullptr);

    Choose(main, 985);
    Choose(main, 241);  // "Abbrechen"
    EXPECT_FALSE(core->Running());
    EXPECT_FALSE(run.Paused());
    EXPECT_EQ(Aborts(), 1);
}

// The run starts in the display mode of the project settings; a setting
// above 6 counts as 6 and is corrected; the graph without the run menu's
// "Grafik"-Option leaves the messages.
TEST_F(ProjectRunTest, TheRunStartsInTheDisplayModeOfItsSettings) {
    const struct {
        std::uint8_t setting;
        std::uint8_t mode;
        std::uint8_t stored;
    } cases[] = {{0, kRunDisplayMessages, 0},   {1, kRunDisplayOverview, 1},
                 {2, kRunDisplayOverview, 2},   {3, kRunDisplayMessages, 3},
                 {5, kRunDisplayVisu, 5},       {6, kRunDisplayTextOutput, 6},
                 {9, kRunDisplayTextOutput, 6}};
    for (const auto& c : cases) {
        TAW& main = StartProgram();
        StartAnzeigemodus(core->Model().param) = c.setting;
        StartRun(main);
        EXPECT_EQ(main.runDisplayMode, c.mode) << int(c.setting);
        EXPECT_EQ(StartAnzeigemodus(core->Model().param), c.stored) << int(c.setting);
        Choose(main, 241);
        TearDown();
        SetUp();
    }
}

// "Visualisierung" shows the visualisations even when the window showed the
// control panel last; leaving the run view brings the control panel back.
TEST_F(ProjectRunTest, TheVisualisationModeShowsTheVisualisationsWhateverTheWindowShowedLast) {
    TAW& main = StartProgram();
    ExecChildWindowCommand(main, 423);  // the control panel in the window
    ASSERT_EQ(main.visuGroup, 2);
    const std::uint16_t panelView = main.viewType;
    StartAnzeigemodus(core->Model().param) = kRunDisplayVisu;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        StartRun(main);
        EXPECT_EQ(main.runDisplayMode, kRunDisplayVisu);
        EXPECT_EQ(main.visuGroup, 1);
        Choose(main, 241);
        ASSERT_FALSE(core->Running());
        LeaveView(main);
        EXPECT_EQ(main.viewType, panelView);
        EXPECT_EQ(main.visuGroup, 2);
    }
}

// "&Werte" (261) shows the overview in the window, or in the monitor
// window when "Monitorwertliste als Unterfenster" is on; 264 puts the
// scroll position at the current step; 837 the com variables; 419 the
// graph view.
TEST_F(ProjectRunTest, TheRunDisplayCommandsSwitchTheModeOrTheirWindow) {
    TAW& main = StartProgram();
    StartRun(main);
    main.ExecMenuCommand(261);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayOverview);
    TACW& monitor = *WindowTable[cwMonitor];
    EXPECT_FALSE(monitor.Visible());
    main.ExecMenuCommand(260);
    core->Model().param.monitorListeKindfenster = 1;
    main.ExecMenuCommand(261);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayMessages);
    EXPECT_TRUE(monitor.Visible());
    EXPECT_EQ(monitor.viewType, kViewRun);
    EXPECT_EQ(monitor.runDisplayMode, kRunDisplayOverviewShown);

    deadlines->Pass(2);
    main.ExecMenuCommand(264);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayFlow);
    EXPECT_GT(main.verticalRange.position, 0);

    main.ExecMenuCommand(837);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayComVars);
    EXPECT_EQ(main.verticalRange.maximum, 405);

    HeadlessBoxes().Clear();
    main.ExecMenuCommand(263);  // without the "Grafik"-Option nothing
    main.ExecMenuCommand(262);
    EXPECT_EQ(main.runDisplayMode, kRunDisplayComVars);
    core->Model().param.menueGrafik = 1;
    main.ExecMenuCommand(263);
    EXPECT_EQ(LastBox(), "Keine Funktionen vorhanden");
    main.ExecMenuCommand(262);
    EXPECT_EQ(LastBox(), "Keine Tabelle");
    Choose(main, 241);
    main.ExecMenuCommand(419);
    EXPECT_EQ(main.viewType, kViewGrafik);
}

// The overview shows the menu texts the running project set, and a window
// too narrow for 45 characters of its font draws it smaller, at most twice.
TEST_F(ProjectRunTest, TheOverviewShowsTheProjectsMenuTextsInAFontThatFits) {
    TAW& main = StartProgram();
    StartAnzeigemodus(core->Model().param) = kRunDisplayOverview;
    TRunMenuState& texts = core->Context().targets.menu;
    texts.titel = "Hauptmenue";
    texts.keys = "F1 F2";
    texts.help = "Taste wählen"_cp;
    StartRun(main);
    static TFont font2;
    font2.height = FontHeightForSize(10);
    ViewPainterHooks().windowFont = [&](int kind) { return kind == 2 ? &font2 : nullptr; };
    const struct {
        int width;
        std::vector<int> sizes;  // the sizes of the fonts set, in order
    } cases[] = {{1000, {10}}, {400, {8}}, {100, {6}}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        SetOutputTarget(&canvas);
        DrawRunOverview(core->Model(), texts, true, TRect{0, 0, c.width, 600});
        SetOutputTarget(nullptr);
        const std::string drawn = TextsOf(canvas);
        if (c.width >= 400) {  // the narrowest window cuts the lines
            EXPECT_NE(drawn.find("Titel:Hauptmenue"), std::string::npos) << drawn;
            EXPECT_NE(drawn.find("KEYS: F1 F2"), std::string::npos) << drawn;
            EXPECT_NE(drawn.find("Hilfe:" + Cp1252("Taste wählen")), std::string::npos) << drawn;
        }
        const std::vector<std::string> fonts = canvas.CallsOf("SetFont");
        ASSERT_GE(fonts.size(), 1u) << c.width;
        EXPECT_NE(fonts.front().find(" " + std::to_string(FontHeightForSize(c.sizes.front())) + " "),
                  std::string::npos)
            << c.width << " " << fonts.front();
    }
    ViewPainterHooks().windowFont = nullptr;
    Choose(main, 241);
}

// The state data of an earlier run are deleted only on the user's yes;
// with questions off nobody is asked and they stay.
TEST_F(ProjectRunTest, StartAsksBeforeTheStateDataAreDeletedAndUnattendedKeepsThem) {
    const struct {
        bool questionsOn;
        bool answer;
        bool deleted;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    TAW& main = StartProgram();
    ASSERT_TRUE(SaveProjektAs(core->Session(), WindowsPathOf(dir / "RUNSTATE")));
    const std::string file = ZustandsdateiName(core->FileNames());
    Choose(main, 210);
    for (const auto& c : cases) {
        {
            std::ofstream out(MapPath(file), std::ios::binary);
        }
        ASSERT_TRUE(FileExists(file));
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {c.answer};
        ConfirmationsOn = c.questionsOn ? 1 : 0;
        Choose(main, 240);
        ConfirmationsOn = 1;
        ASSERT_TRUE(core->Running());
        EXPECT_EQ(BoxShown("Zustandsdaten löschen"_cp), c.questionsOn);
        EXPECT_EQ(!FileExists(file), c.deleted) << c.questionsOn << c.answer;
        Choose(main, 241);
    }
}

// A changed project is saved before the run on the user's yes; the
// program setting saves it without the question.
TEST_F(ProjectRunTest, TheSaveSettingSavesAChangedProjectWithoutAsking) {
    TAW& main = StartProgram();
    ASSERT_TRUE(SaveProjektAs(core->Session(), WindowsPathOf(dir / "RUNSAVE")));
    Choose(main, 210);
    for (const bool unasked : {false, true}) {
        SetSaveBeforeRunUnasked(core->Data().param, unasked);
        core->Model().changeFlags[8] = 2;
        HeadlessBoxes().Clear();
        Choose(main, 240);
        ASSERT_TRUE(core->Running());
        EXPECT_EQ(BoxShown("geänderte Projektdaten vor Ausführung speichern?"_cp), !unasked);
        std::string changed;
        EXPECT_EQ(IsProjektModified(core->Model(), changed), !unasked) << changed;
        Choose(main, 241);
    }
}

// An Autoplay entry with a duration runs its macro: "Ausführen", then
// "Starten", which waits while the project runs; the duration ends the
// run, the run's end lets the macro go on with "Zurück", and the list,
// having no further entry, ends Autoplay.
TEST_F(ProjectRunTest, AnAutoplayMacroRunsItsProjectForItsDurationAndGoesOn) {
    static std::uint64_t now;
    now = 5000;
    SetTickSource([&] { return now; });
    TAW& main = StartProgram();
    dir.Write("AUTO1.PRJ", "");
    TAutoplayListRec& list = Autoplay().list;
    list = TAutoplayListRec{};
    list.count = 1;
    list.entries[0].projekt = WindowsPathOf(dir / "AUTO1");
    list.entries[0].dauer = 2;
    std::vector<std::string> loaded;
    Autoplay().loadProjekt = [&](const std::string& base) { loaded.push_back(base); };
    const int depth = main.viewStackDepth;

    StartAutoplayList(main);
    ASSERT_TRUE(Autoplay().active);
    EXPECT_EQ(loaded.size(), 1u);
    AutoplayIdle(main);  // "Ausführen"
    EXPECT_EQ(main.viewType, kViewRun);
    AutoplayIdle(main);  // "Starten"
    ASSERT_TRUE(core->Running());
    EXPECT_EQ(ProjectRun()->macroTimeLimitS, 2);
    for (int k = 0; k < 5; ++k) {
        now += 100;
        deadlines->Pass(1);
        EXPECT_FALSE(AutoplayIdle(main));  // the macro waits for the run
    }
    EXPECT_TRUE(core->Running());
    now += 2000;
    deadlines->Pass(1);  // past the duration: the run ends in the next cycle
    deadlines->Pass(1);
    EXPECT_FALSE(core->Running());
    EXPECT_EQ(Counter(), 7);
    EXPECT_TRUE(Autoplay().continueStep);
    AutoplayIdle(main);  // "Zurück"
    EXPECT_EQ(main.viewStackDepth, depth);
    AutoplayIdle(main);  // the macro's end: no further entry
    EXPECT_FALSE(Autoplay().active);
    EXPECT_FALSE(Autoplay().listMode);
    EXPECT_FALSE(Autoplay().continueStep);
    EXPECT_FALSE(core->Running());
    SetTickSource({});
}

// A project the check finds faulty does not start: the note, the error
// list, no run, no timer.
TEST_F(ProjectRunTest, AFaultyProjectOpensTheErrorListInsteadOfRunning) {
    TAW& main = StartProgram();
    SetRoutineText(core->Model().anweisungen->items[1].text, "zaehlstand = = 1;");
    Choose(main, 210);
    Choose(main, 240);
    EXPECT_FALSE(core->Running());
    EXPECT_FALSE(deadlines->armed);
    EXPECT_TRUE(BoxShown("Die Projektdaten sind fehlerhaft, Ausführung nicht möglich."_cp));
    EXPECT_EQ(LastBox(), "Projekt konnte nicht gestartet werden");
    EXPECT_EQ(main.viewType, 45);
    EXPECT_GT(core->Model().checkResults.Count(), 0);

    // The error list shows what the check found.
    RecordingCanvas canvas;
    SetOutputTarget(&canvas);
    const TViewPainter* paint = FindViewPainter(kViewFehlerliste);
    ASSERT_NE(paint, nullptr);
    (*paint)(ViewTargetOf(main), TRect{});
    SetOutputTarget(nullptr);
    const std::string drawn = TextsOf(canvas);
    EXPECT_NE(drawn.find("Fehlerliste"), std::string::npos) << drawn;
    // The compiler's reason comes before the statement's text.
    EXPECT_NE(drawn.find("falsch: = Bezeichner nicht klassifizierbar: zaehlstand = = 1;"),
              std::string::npos)
        << drawn;
}

// A cycle time that is not above 0 (a project the check refuses) or that
// does not fit still gives a timer that runs.
TEST(RunTimerIntervalTest, NotAbove0GivesOneAndAHugeTimeIsCut) {
    EXPECT_EQ(RunTimerInterval(0), 1);
    EXPECT_EQ(RunTimerInterval(-3), 1);
    EXPECT_EQ(RunTimerInterval(1e300), 2'000'000'000);
}

TEST(RunDisplayTest, HelpIdsOfTheViews) {
    EXPECT_EQ(GetViewHelpId(5), 5);
    EXPECT_EQ(GetViewHelpId(17), 144);
    EXPECT_EQ(GetViewHelpId(4), 315);
    EXPECT_EQ(GetViewHelpId(530), 32);
    EXPECT_EQ(GetViewHelpId(523), 1000);
    EXPECT_EQ(GetViewHelpId(29), 29);
}

// The run-settings mode of the run view and the test view list the run
// settings of the project, each line only under its setting, and the
// state of the manual camera control.
TEST_F(ProjectRunTest, TheRunSettingsShowWhatTheProjectRunsWith) {
    TAW& main = StartProgram(10, /*withEndStep=*/true);
    Choose(main, 210);  // "Ausführen"
    ASSERT_EQ(main.viewType, kViewRun);
    TProjektParamRec& p = core->Model().param;
    const std::string count = std::to_string(p.prozessZahl);
    const struct Case {
        const char* what;
        void (*set)(TProjektParamRec&);
        const char* shown;
        const char* notShown;
    } cases[] = {
        {"defaults", [](TProjektParamRec&) {}, "Rechenfehler werden nicht ignoriert",
         "Wartebedingungen werden ignoriert"},
        {"calculation errors", [](TProjektParamRec& q) { q.rechenfehlerIgnorieren = 1; },
         "  Rechenfehler werden ignoriert", "Rechenfehler werden nicht"},
        {"system routine errors", [](TProjektParamRec& q) { q.sysProcFehlerIgnorieren = 1; },
         "  Sys-Proc-Fehler werden ignoriert", "Sys-Proc-Fehler werden nicht"},
        {"waits", [](TProjektParamRec& q) { q.warteBedIgnorieren = 1; },
         "  Wartebedingungen werden ignoriert", "Master-Slave"},
        {"protocol", [](TProjektParamRec& q) { q.protokolldatei = 1; },
         "  Die Protokolldatei wird aktualisiert", "Start-Visu-Datensatz:"},
        {"start data set 1", [](TProjektParamRec& q) { q.startVisuDatensatz = 1; },
         "Ausführung:", "Start-Visu-Datensatz:"},
        {"start data set 3", [](TProjektParamRec& q) { q.startVisuDatensatz = 3; },
         "Start-Visu-Datensatz:", "Sprachausgabe aktiv"},
        {"master-slave", [](TProjektParamRec& q) { q.masterSlaveAusfuehrung = 1; },
         "  Das Projekt wird im Master-Slave-Modus als Standalone ausgeführt", "Im Notfall"},
        {"speech", [](TProjektParamRec& q) { q.sprachausgabe = 1; }, "Sprachausgabe aktiv",
         "Im Notfall"},
        // "Ausführungsart:" names how the project runs.
        {"on its own", [](TProjektParamRec&) {}, "Einzelplatz", "Master-Slave"},
        {"in a master-slave link", [](TProjektParamRec& q) { q.masterSlaveAusfuehrung = 1; },
         "Master-Slave-Modus", "Einzelplatz"},
    };
    const TProjektParamRec saved = p;
    for (const Case& c : cases) {
        p = saved;
        c.set(p);
        for (TViewKind view : {kViewRun, kViewTest}) {
            main.viewType = view;
            main.runDisplayMode = kRunDisplaySettings;
            RecordingCanvas canvas;
            SetOutputTarget(&canvas);
            const TViewPainter* paint = FindViewPainter(view);
            ASSERT_NE(paint, nullptr);
            (*paint)(ViewTargetOf(main), TRect{});
            SetOutputTarget(nullptr);
            const std::string drawn = Utf8(TextsOf(canvas));
            EXPECT_NE(drawn.find(c.shown), std::string::npos) << c.what << "\n" << drawn;
            EXPECT_EQ(drawn.find(c.notShown), std::string::npos) << c.what << "\n" << drawn;
            for (const std::string line :
                 {std::string("Ausführungsart:"), std::string("Fehler-Handling:"),
                  "Ein Endeschritt ist definiert bei 1 von " + count + " Prozessen",
                  "Ein Abbruchschritt ist definiert bei 1 von " + count + " Prozessen",
                  std::string("Die manuelle Kamerasteuerung ist nicht aktiv!")})
                EXPECT_NE(drawn.find(line), std::string::npos) << c.what << ": " << line << "\n" << drawn;
        }
    }
    p = saved;
}

// The com variables in the run view (mode 8) and in the information view
// 108: labels "(k) " + the variable, values with their units beside them,
// count / 3 entries per column and a further column for the remainder.
TEST_F(ProjectRunTest, TheComVariablesAreLaidOutInColumns) {
    TAW& main = StartProgram();
    Choose(main, 210);  // "Ausführen"
    ProjectModel& m = core->Model();
    TComExchangeState& x = m.comExchange;
    x.comVars.count = 7;
    for (int k = 1; k <= 7; ++k) {
        x.comVars.Entry(std::size_t(k)) = TComVarEntry{1, std::uint16_t(vars.counter), 0};
        x.buffer[std::size_t(k - 1)] = TReal6::From(Extended(10 * k));
    }
    struct Cell {
        int col = 0, row = 0;
    };
    auto cellsOf = [](const RecordingCanvas& canvas, std::map<std::string, Cell>& cells) {
        for (const std::string& call : canvas.CallsOf("TextOut")) {
            std::istringstream in(call.substr(8));
            int px = 0, py = 0;
            char comma = 0;
            in >> px >> comma >> py;
            Cell c;
            PixelToTextCell(px, py, c.col, c.row);
            std::string text = call.substr(call.find(' ', 8) + 1);
            // A label by its number: the name is cut to the column width.
            if (text.starts_with("(")) text = text.substr(0, text.find(' '));
            cells[text] = c;
        }
    };
    auto label = [](int k) { return "(" + std::to_string(k) + ")"; };
    for (TViewKind view : {kViewRun, kViewComVarInfo}) {
        main.viewType = view;
        main.runDisplayMode = kRunDisplayComVars;
        RecordingCanvas canvas(1200, 600);
        SetOutputTarget(&canvas);
        const TViewPainter* paint = FindViewPainter(view);
        ASSERT_NE(paint, nullptr);
        (*paint)(ViewTargetOf(main), TRect{});
        SetOutputTarget(nullptr);
        std::map<std::string, Cell> cells;
        cellsOf(canvas, cells);
        const std::string drawn = TextsOf(canvas);
        EXPECT_NE(drawn.find("(1) zaehl"), std::string::npos) << drawn;
        for (int k = 1; k <= 7; ++k) ASSERT_TRUE(cells.count(label(k))) << view << " " << label(k) << "\n" << drawn;
        if (view == kViewRun) {
            // 7 / 3 = 2 entries a column: 1 2 | 3 4 | 5 6 | 7
            EXPECT_EQ(cells[label(2)].row, cells[label(1)].row + 1);
            EXPECT_EQ(cells[label(3)].row, cells[label(1)].row);
            EXPECT_GT(cells[label(3)].col, cells[label(1)].col);
            EXPECT_EQ(cells[label(7)].row, cells[label(1)].row);
            EXPECT_GT(cells[label(7)].col, cells[label(5)].col);
            ASSERT_TRUE(cells.count("30"));
            EXPECT_EQ(cells["30"].row, cells[label(3)].row);
            EXPECT_GT(cells["30"].col, cells[label(3)].col);
            EXPECT_LT(cells["30"].col, cells[label(5)].col);
        } else {
            // The title on row 1; every entry in one column from row 2.
            EXPECT_TRUE(cells.count("Comvar-Info "));
            for (int k = 1; k <= 7; ++k) {
                EXPECT_EQ(cells[label(k)].row, k + 1) << k;
                EXPECT_EQ(cells[label(k)].col, cells[label(1)].col) << k;
            }
        }
    }
}

// The graph of the graphic variables is made at the start: one curve per
// graphic variable over the time of its samples.
TEST_F(ProjectRunTest, StartingSetsUpTheGraphOfTheGraphicVariables) {
    TAW& main = StartProgram(10);
    TProjektParamRec& param = core->Model().param;
    param.grafikVars[0] = TOperandRef{1, std::uint16_t(vars.counter), 0};
    param.grafikVarZahl = 1;
    param.grafikIntervallMs = TReal6::From(50);
    param.grafikTakte = 5;
    RunGrafikGraph().description[0] = "alt";
    StartRun(main);
    const TFunktionsgrafikRec& g = RunGrafikGraph();
    EXPECT_EQ(g.lastCurve, 0);
    EXPECT_EQ(g.curveName[0].str(), "zaehlstand");
    EXPECT_EQ(g.xName.str(), "Zeit");
    EXPECT_EQ(g.xUnit.str(), "s");
    EXPECT_NEAR(double(g.xStep.ToExtended()), 0.05, 1e-9);  // 5 cycles of 10 ms
    EXPECT_EQ(g.description[0].str(), "");
    Choose(main, 241);  // "Abbrechen"
}

}  // namespace
}  // namespace valdoran
