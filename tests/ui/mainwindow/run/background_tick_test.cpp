// The background tick of the window program: the first tick turns the
// start view into the main view with the main menu; the autosave counts
// down in the status line in steps of 4 s once the project is modified and
// asks to save after its interval; ticks do nothing while a project runs;
// a timed entry that is several periods late is due once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/program/instance_check.h"
#include "project/model/change_flags.h"
#include "project/program/program_state.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class StatusTexts : public IStatusBar {
  public:
    std::array<std::string, 6> texts;
    int PanelCount() const override { return 6; }
    void SetPanelText(int panel, std::string_view text) override {
        texts[std::size_t(panel)] = std::string(text);
    }
    void Repaint() override {}
};

class BackgroundTickTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        CurrentStatusBar = nullptr;
        CoreWindowProgramTest::TearDown();
    }
    // Before the first background tick.
    TAW& StartProgram() {
        core = std::make_unique<ValdoranProgram>();
        return StartWith([this](TProgram& p) { p.ConnectProgramObject(*core, exe, ""); });
    }
    void Tick(TAW& main) { main.timers.Find(kTimerBackground)->Tick(); }

    StatusTexts bar;
};

TEST_F(BackgroundTickTest, TheFirstTickShowsTheMainView) {
    TAW& main = StartProgram();
    EXPECT_EQ(main.viewType, 3);
    EXPECT_TRUE(main.timers.Find(kTimerBackground)->Enabled());
    Tick(main);
    EXPECT_EQ(main.viewType, 1);
    EXPECT_EQ(main.helpId, 1);
    EXPECT_EQ(main.menuNumber, 170);
    EXPECT_FALSE(main.mainMenuPending);
}

// Another instance marked: the warning comes once the loop runs, and after
// it is answered the main window is where a start without the mark gets to.
TEST_F(BackgroundTickTest, TheInstanceWarningEndsInTheMainView) {
    struct Marked : ISingleInstanceGuard {
        bool OtherInstanceMarked() override { return true; }
        void MarkActive() override { ADD_FAILURE() << "marked over another instance"; }
        void ClearMark() override {}
    };
    static Marked marked;  // outlives the program torn down after the test
    MainWindowHooks().instanceGuard = &marked;
    const std::string warning = "Programm stürzte ab oder bereits eine Programminstanz aktiv!"_cp;
    TAW& main = StartProgram();
    EXPECT_FALSE(BoxShown(warning));
    EXPECT_EQ(main.viewType, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(BoxShown(warning));
    EXPECT_EQ(main.viewType, 1);
    EXPECT_EQ(main.helpId, 1);
    EXPECT_EQ(main.menuNumber, 170);
    EXPECT_FALSE(main.mainMenuPending);
    ASSERT_NE(main.Menu(), nullptr);
    EXPECT_EQ(main.Menu()->Items().Item(0).Caption(), "&Projekt»"_cp);
    Tick(main);  // the next tick keeps the main view
    EXPECT_EQ(main.viewType, 1);
    EXPECT_EQ(main.menuNumber, 170);
}

TEST_F(BackgroundTickTest, AutosaveCountsDownAndAsksAfterItsInterval) {
    TAW& main = StartProgram();
    Tick(main);
    auto* settings = reinterpret_cast<std::uint8_t*>(&core->Data().param);
    StoreAt<std::int32_t>(settings, 1734, 3);
    settings[1738] = 1;
    ArmAutosave(*core);
    CurrentStatusBar = &bar;
    Tick(main);  // nothing modified: armed, no count
    EXPECT_EQ(bar.texts[3], "");
    core->Model().changeFlags[cfAnweisungen] = kChangedByEditor;
    std::string shown;
    for (int k = 0; k < 4; ++k) {
        Tick(main);
        shown += bar.texts[3] + "|";
    }
    EXPECT_EQ(shown, "Autospeichern in 12 s|Autospeichern in 8 s|Autospeichern in 4 s|"
                     "Autospeichern in 0 s|");
    EXPECT_FALSE(BoxShown("Projektdaten speichern?"));
    HeadlessBoxes().answers = {false};
    Tick(main);
    EXPECT_TRUE(BoxShown("Projektdaten speichern?"));
    EXPECT_EQ(Autosave().state, 1);
    EXPECT_EQ(Autosave().counter, 0);

    // Switched off in the settings: no count at all.
    settings[1738] = 0;
    ArmAutosave(*core);
    bar.texts[3].clear();
    Tick(main);
    EXPECT_EQ(bar.texts[3], "");
}

TEST_F(BackgroundTickTest, TicksDoNothingWhileAProjectRuns) {
    TAW& main = StartProgram();
    testing_support::MakeCountingProject(core->Model(), 10);
    main.ExecMenuCommand(210);
    main.ExecMenuCommand(240);
    ASSERT_TRUE(core->Running());
    main.viewType = 3;  // what the tick would turn into the main view
    Tick(main);
    EXPECT_EQ(main.viewType, 3);
    main.ExecMenuCommand(241);
}

// A menu rebuild requested (by a language change) is done in the next idle
// pass, and not while the timers and idle work are suspended.
TEST_F(BackgroundTickTest, TheIdlePassRebuildsARequestedMenu) {
    TAW& main = StartProgram();
    Tick(main);
    ASSERT_TRUE(MainWindowHooks().idleAction);
    int built = 0;
    const TMenuCatalogue catalogue = MainWindowHooks().menuCatalogue;
    MainWindowHooks().menuCatalogue = [&](int menuNumber, TMenuItemDefs& entries) {
        ++built;
        return catalogue(menuNumber, entries);
    };
    MenuRebuildRequested = true;
    SuspendCounter = 1;
    bool done = false;
    app->onIdle(done);
    EXPECT_TRUE(MenuRebuildRequested);
    EXPECT_EQ(built, 0);
    SuspendCounter = 0;
    app->onIdle(done);
    EXPECT_TRUE(done);
    EXPECT_FALSE(MenuRebuildRequested);
    EXPECT_GT(built, 0);
    EXPECT_EQ(main.menuNumber, 170);
}

TEST(ScheduleDueTest, AnEntrySeveralPeriodsLateRunsOnceAndIsRescheduledAfterNow) {
    struct Case {
        std::int32_t now, next;
        bool due;
        std::int32_t nextAfter;
    } cases[] = {
        {99, 100, false, 100},   // not yet
        {100, 100, true, 160},   // on time: one period on
        {130, 100, true, 160},   // late within the period
        {400, 100, true, 460},   // several periods late: once, then now + period
        {160, 100, true, 220},   // exactly one period late
    };
    for (const Case& c : cases) {
        TScheduleEntry entry{1, 60, c.next};
        EXPECT_EQ(ScheduleDue(c.now, entry), c.due) << c.now;
        EXPECT_EQ(entry.nextTime, c.nextAfter) << c.now;
    }
}

}  // namespace
}  // namespace valdoran
