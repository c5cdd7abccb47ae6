// Autoplay: the list record as its file holds it, the macros of local and
// slave entries run step by step on idle passes, locked entries, the
// continuous run, a missing project and a click while a step is pending.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/files/path_map.h"
#include "project/program/program_data_files.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/files/paths.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class AutoplayTest : public testing_support::WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        main = &Start();
        CommandHandlers().Clear();
        for (TCommandCode code : {100, 210, 240, 245, 282, 384}) {
            const TDispatcher d = code == 100 ? TDispatcher::Child : TDispatcher::Main;
            CommandHandlers().Register(d, code, [this](TACW&, TCommandCode c) {
                executed.push_back(c);
                boxesOffWhenRun.push_back(MessagesOn == 0);
            });
        }
        Autoplay().loadProjekt = [this](const std::string& base) { loaded.push_back(base); };
        HeadlessBoxes().Clear();
    }

    // An entry whose project file exists (unless told otherwise).
    void AddEntry(const std::string& name, std::uint8_t art = kAutoplayLocal,
                  bool locked = false, bool fileExists = true) {
        TAutoplayListRec& list = Autoplay().list;
        TAutoplayEntryRec& e = list.entries[list.count];
        ++list.count;
        e.projekt = WindowsPathOf(dir / name) + ".PRJ";
        e.slaveProgramm = "SLAVE" + name;
        e.art = art;
        e.dauer = 30;
        e.gesperrt = locked ? 1 : 0;
        if (fileExists) dir.Write(name + ".PRJ");
    }
    // Idle passes until nothing is pending (at most n).
    void Idle(int n = 1) {
        for (int k = 0; k < n; ++k) AutoplayIdle(*main);
    }

    TAW* main = nullptr;
    std::vector<TCommandCode> executed;
    std::vector<bool> boxesOffWhenRun;
    std::vector<std::string> loaded;
};

TEST_F(AutoplayTest, ListRecordRoundTripsByteForByte) {
    std::vector<std::uint8_t> bytes(kAutoplayListSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + 3);
    bytes[4] = 2;  // count
    bytes[5] = 0;
    const std::string file = dir.Write("Valdoran.APL", std::string(bytes.begin(), bytes.end()));

    TAutoplayParamBytes stored{};
    ASSERT_TRUE(ReadAutoplayParam(WindowsPathOf(file), stored));
    const TAutoplayListRec list = AutoplayListOf(stored);
    EXPECT_EQ(+list.dauerlauf, 3);
    EXPECT_EQ(AutoplayEntryCount(list), 2);
    EXPECT_EQ(+list.entries[1].art, std::uint8_t((6 + 186 + 162) * 7 + 3));
    EXPECT_EQ(list.entries[0].projekt.size(), std::size_t(std::min(+bytes[6], 80)));

    TAutoplayParamBytes again{};
    StoreAutoplayList(list, again);
    EXPECT_EQ(again, stored);
    const std::string copy = dir / "copy.APL";
    ASSERT_TRUE(WriteAutoplayParam(WindowsPathOf(copy), again));
    std::ifstream in(copy, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, bytes);
}

TEST_F(AutoplayTest, ALocalEntryRunsItsMacroOnIdlePassesAndWaitsAfterStarten) {
    AddEntry("PROJA");
    StartAutoplayList(*main);
    EXPECT_EQ(loaded, (std::vector<std::string>{WindowsPathOf(dir / "PROJA")}));
    EXPECT_TRUE(Autoplay().active);
    EXPECT_EQ(Autoplay().macro.name, WindowsPathOf(dir / "PROJA") + ".PRJ");
    EXPECT_EQ(Autoplay().macro.stepCount, 3);
    EXPECT_EQ(Autoplay().macro.duration, 30);

    Idle();  // "Ausführen", boxes off
    EXPECT_EQ(executed, (std::vector<TCommandCode>{210}));
    Idle();  // "Starten", then the macro waits for the run's end
    EXPECT_EQ(executed, (std::vector<TCommandCode>{210, 240}));
    EXPECT_FALSE(Autoplay().continueStep);
    Idle(3);
    EXPECT_EQ(executed.size(), 2u);

    ContinueAutoplay();  // the run ended
    Idle();
    EXPECT_EQ(executed, (std::vector<TCommandCode>{210, 240, 100}));
    EXPECT_EQ(boxesOffWhenRun, (std::vector<bool>{true, false, true}));
    Idle();  // the macro has ended; no further unlocked entry
    EXPECT_FALSE(Autoplay().active);
    EXPECT_FALSE(Autoplay().listMode);
    EXPECT_EQ(MessagesOn, 1);
    EXPECT_FALSE(BoxShown("Autoplay beendet"));  // the macro had ended: not active any more
}

TEST_F(AutoplayTest, ASlaveEntryConnectsAndEndsTheSlaveProgram) {
    AddEntry("OSTA", kAutoplaySlave);
    StartAutoplayList(*main);
    EXPECT_EQ(Autoplay().macro.name, "SLAVEOSTA");
    Idle();  // "Verbinden" waits for the connection
    EXPECT_EQ(executed, (std::vector<TCommandCode>{282}));
    Idle();
    EXPECT_EQ(executed.size(), 1u);
    ContinueAutoplay();
    Idle(3);
    EXPECT_EQ(executed, (std::vector<TCommandCode>{282, 245, 384, 100}));
}

TEST_F(AutoplayTest, LockedEntriesAreSkippedAndAllLockedStopsAtOnce) {
    AddEntry("A", kAutoplayLocal, true);
    AddEntry("B", kAutoplayLocal, true);
    StartAutoplayList(*main);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(Autoplay().active);
    EXPECT_FALSE(Autoplay().listMode);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // Autoplay was not yet active

    Autoplay().list.entries[1].gesperrt = 0;
    StartAutoplayList(*main);
    EXPECT_EQ(loaded, (std::vector<std::string>{WindowsPathOf(dir / "B")}));
    EXPECT_EQ(Autoplay().list.current, 2);
}

TEST_F(AutoplayTest, ContinuousRunRepeatsItsOnlyEntryUntilAClickStopsIt) {
    AddEntry("A", kAutoplayLocal, true);
    AddEntry("B");
    Autoplay().list.dauerlauf = 1;
    StartAutoplayList(*main);
    for (int round = 0; round < 3; ++round) {
        Idle(2);
        ContinueAutoplay();
        Idle(2);  // the last step, then the next round's start
    }
    EXPECT_EQ(loaded.size(), 4u);
    EXPECT_TRUE(Autoplay().active);
    EXPECT_TRUE(Autoplay().continueStep);

    // A click while a step is pending ends Autoplay before it runs.
    TMenuItem item("Speichern", 132);
    CommandHandlers().Register(TDispatcher::Main, 132, [this](TACW&, TCommandCode c) {
        executed.push_back(c);
    });
    MenuItemProc(*main, item);
    EXPECT_FALSE(Autoplay().active);
    EXPECT_EQ(LastBox(), "Autoplay beendet");
    EXPECT_EQ(executed.back(), 132);
}

TEST_F(AutoplayTest, AMissingProjectIsReportedAndNothingStarts) {
    AddEntry("FEHLT", kAutoplayLocal, false, false);
    StartAutoplayList(*main);
    EXPECT_EQ(LastBox(), "Datei nicht vorhanden:" + (dir / "FEHLT") + ".PRJ");
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(Autoplay().active);
    EXPECT_FALSE(Autoplay().continueStep);
}

TEST_F(AutoplayTest, TheIdlePassOfTheWindowProgramRunsThePendingStep) {
    AddEntry("PROJA");
    StartAutoplayList(*main);
    ASSERT_TRUE(MainWindowHooks().idleAction);
    bool done = false;
    MainWindowHooks().idleAction(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(executed, (std::vector<TCommandCode>{210}));
}

TEST_F(AutoplayTest, TraceModeReportsTheSteps) {
    AddEntry("PROJA");
    Autoplay().traceMode = true;
    StartAutoplayList(*main);
    EXPECT_TRUE(BoxShown("Makrostart:" + main->Caption()));
    Idle();
    EXPECT_TRUE(BoxShown("Makro:1"));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

class AutoplayListViewTest : public testing_support::CoreWindowProgramTest {
  protected:
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 600);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
};

// In the Autoplay list view (774) "&Neu" makes a further entry through the
// Autoplay dialog and the choice of its project file; a cancelled dialog
// adds nothing; "Löschen" removes the chosen entry. The view draws the list
// with its header and the continuous-run line. None of it touches the
// project.
TEST_F(AutoplayListViewTest, NeuAndLoeschenEditTheAutoplayList) {
    TAW& main = StartProgram();
    testing_support::TScriptedDialogs scripted;
    main.ExecMenuCommand(774);
    ASSERT_EQ(main.viewType, kViewAutoplayList);
    const std::uint16_t statements = core->Model().anweisungen->count;

    scripted.Then([](testing_support::TDialogDriver& d) {
        d.SetText(301, "SLAVE7");
        d.SetText(302, "1");
        d.SetText(303, "45");
        d.SetText(304, "1");
        d.Press(kIdOk);
    });
    std::ofstream(dir / "AUTO.PRJ").put('\0');  // an open choice takes only a file that exists
    dialogs.answers = {dir / "AUTO.PRJ"};
    Choose(main, 111);  // "&Neu"
    const TAutoplayListRec& list = Autoplay().list;
    ASSERT_EQ(list.count, 1);
    const TAutoplayEntryRec& e = list.entries[0];
    EXPECT_EQ(e.projekt.str(), StripFileExt(WindowsPathOf(dir / "AUTO.PRJ")));
    EXPECT_EQ(e.slaveProgramm.str(), "SLAVE7");
    EXPECT_EQ(e.art, kAutoplaySlave);
    EXPECT_EQ(e.dauer, 45);
    EXPECT_EQ(e.gesperrt, 1);
    EXPECT_EQ(core->Model().anweisungen->count, statements);

    const std::string drawn = Painted(main);
    for (const char* text : {"Projekt", "Ostrel", "Art", "Gesperrt", "Dauer", "SLAVE7", "45",
                             "Dauerlauf:0"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;

    scripted.ThenPress(kIdCancel);
    Choose(main, 111);
    EXPECT_EQ(list.count, 1);

    main.currentLine = 1;
    Choose(main, 113);  // "Löschen"
    EXPECT_EQ(list.count, 0);
    EXPECT_NE(Painted(main).find("Dauerlauf:0"), std::string::npos);
}

// A project typed with its file's extension is kept without it, so that
// the file choice and the macro name the file once.
TEST_F(AutoplayListViewTest, AProjectTypedWithItsExtensionIsKeptWithoutIt) {
    TAW& main = StartProgram();
    testing_support::TScriptedDialogs scripted;
    main.ExecMenuCommand(774);
    const std::string typed = WindowsPathOf(dir / "ANLAGE.prj");
    scripted.Then([&typed](testing_support::TDialogDriver& d) {
        d.SetText(300, typed);
        d.Press(kIdOk);
    });
    dialogs.answers = {};  // the file choice is cancelled
    Choose(main, 111);
    ASSERT_EQ(Autoplay().list.count, 1);
    EXPECT_EQ(Autoplay().list.entries[0].projekt.str(), StripFileExt(typed));
    ASSERT_FALSE(dialogs.asked.empty());
    const std::string preset = dialogs.asked.back().startName;
    EXPECT_TRUE(preset.ends_with("ANLAGE.PRJ")) << preset;
    EXPECT_EQ(preset.find(".prj"), std::string::npos) << preset;
}

// The Autoplay options are reached from the project menu of the main menu:
// "Autoplay" there opens "&Edit.." and "Start..", and "&Edit.." enters the
// list view.
TEST_F(AutoplayListViewTest, TheProjectMenuLeadsToTheAutoplayList) {
    TAW& main = StartProgram(true);
    TMenuItem& root = main.Menu()->Items();
    TMenuItem* project = nullptr;
    for (int k = 0; k < root.Count(); ++k)
        if (root.Item(k).Caption().starts_with("&Projekt")) project = &root.Item(k);
    ASSERT_NE(project, nullptr);
    TMenuItem* autoplay = nullptr;
    for (int k = 0; k < project->Count(); ++k)
        if (project->Item(k).Caption().starts_with("Autoplay")) autoplay = &project->Item(k);
    ASSERT_NE(autoplay, nullptr);
    ASSERT_NE(FindMenuItemByCode(*autoplay, 775), nullptr);
    TMenuItem* edit = FindMenuItemByCode(*autoplay, 774);
    ASSERT_NE(edit, nullptr);
    edit->Click();
    EXPECT_EQ(main.viewType, kViewAutoplayList);
    EXPECT_NE(Painted(main).find("Dauerlauf:"), std::string::npos);
}

}  // namespace
}  // namespace valdoran
