// The view stack of a window: entering and leaving views, the caption
// path, the full stack, views that may not be left, the menu built from the
// view's menu number and the clean-ups by view type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "ui/framework/menu_defs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "project/program/program_state.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Shared start for the view tests: the program runs with a catalogue that turns a menu number into
// a one-entry menu captioned "Menue <number>". A test can therefore read from a window's menu
// which number it was built from, and from built how often and in which order menus were made.
class ViewStackTest : public testing_support::WindowProgramTest {
  protected:
    void SetUp() override {
        WindowProgramTest::SetUp();
        // A catalogue that names every menu by its number, and notes the builds.
        MainWindowHooks().menuCatalogue = [this](int menuNumber, TMenuItemDefs& entries) {
            built.push_back(menuNumber);
            // The entry is filled at index 1 and appears as item 0 of the finished menu. Its code
            // 100 comes back as the item's tag, which the click test reads.
            InitMenuItemDef("Menue " + std::to_string(menuNumber), "", 100, entries[1]);
            return 1;
        };
        main = &Start();
        child = WindowTable[cwAnweisungen];
        child->captionPath = "Anweisungen";
        // Builds made while the program starts are dropped, so the expected lists in the tests
        // hold just the builds of their own calls.
        built.clear();
    }
    TAW* main = nullptr;
    TACW* child = nullptr;
    std::vector<int> built;
};

TEST_F(ViewStackTest, NestedViewsExtendTheCaptionPathAndComeBackInOrder) {
    child->currentLine = 7;
    EnterView(*child, nullptr, 13, 152, "Variable");
    EnterView(*child, nullptr, 45, 164, "Fehlerliste");
    child->currentLine = 3;
    EnterView(*child, nullptr, 19, 171, "Info");
    EXPECT_EQ(child->captionPath.str(), "Anweisungen\\Variable\\Fehlerliste\\Info");
    EXPECT_EQ(child->Caption(), "Anweisungen\\Variable\\Fehlerliste\\Info");
    EXPECT_EQ(child->viewStackDepth, 3);
    EXPECT_EQ(child->viewType, 19);
    EXPECT_EQ(child->menuNumber, 171);
    EXPECT_EQ(built, (std::vector<int>{152, 152, 164, 164, 171, 171}));  // menu and popup
    ASSERT_NE(child->Menu(), nullptr);
    EXPECT_EQ(child->Menu()->Items().Item(0).Caption(), "Menue 171");
    EXPECT_EQ(LastViewCaption, "Info");

    LeaveView(*child);
    EXPECT_EQ(child->viewType, 45);
    EXPECT_EQ(child->menuNumber, 164);
    EXPECT_EQ(child->currentLine, 3);
    EXPECT_EQ(child->Caption(), "Anweisungen\\Variable\\Fehlerliste");
    EXPECT_EQ(child->Menu()->Items().Item(0).Caption(), "Menue 164");
    // Coming back to view 45 is not leaving it, so the flag is still false here. It turns true
    // with the next LeaveView, which takes view 45 itself off the window.
    EXPECT_FALSE(MessageListLeft);
    LeaveView(*child);
    EXPECT_TRUE(MessageListLeft);  // the message list's clean-up
    LeaveView(*child);
    EXPECT_EQ(child->viewStackDepth, 0);
    EXPECT_EQ(child->viewType, 0);
    EXPECT_EQ(child->currentLine, 7);
    EXPECT_EQ(child->Caption(), "Anweisungen");
}

// A full stack must refuse a further view without touching the window: depth, view type, menu
// number and caption path all keep the values of the tenth view.
TEST_F(ViewStackTest, TheEleventhViewIsRefusedAndTheTenthStays) {
    // The view types run from 501 to 510 and the menu numbers from 1 to 10, so the values checked
    // below (510 and 10) can only come from the tenth view.
    for (int n = 1; n <= kMaxSavedViews; ++n)
        EnterView(*child, nullptr, std::uint16_t(500 + n), std::uint16_t(n), std::to_string(n));
    EXPECT_EQ(child->viewStackDepth, 10);
    EXPECT_EQ(child->viewType, 510);
    HeadlessBoxes().Clear();
    // The path is copied before the refused call, because the caption must not have gained "elf"
    // even for a call that fails.
    const std::string caption = child->captionPath.str();
    EnterView(*child, nullptr, 99, 99, "elf");
    EXPECT_EQ(LastBox(), "Menparamfehler");
    EXPECT_EQ(child->viewStackDepth, 10);
    EXPECT_EQ(child->viewType, 510);
    EXPECT_EQ(child->menuNumber, 10);
    EXPECT_EQ(child->captionPath.str(), caption);
}

TEST_F(ViewStackTest, AViewInAnotherWindowReplacesItsViewAndShowsIt) {
    // With a second window given, the view goes to that window and nothing is saved in either
    // stack. The path starts again from CaptionBase(), so the "Anweisungen" set by the fixture is
    // gone.
    EnterView(*main, child, 16, 142, "Prozeduren");
    EXPECT_EQ(child->viewStackDepth, 0);
    EXPECT_EQ(main->viewStackDepth, 0);
    EXPECT_EQ(child->viewType, 16);
    EXPECT_EQ(child->captionPath.str(), CaptionBase() + " Prozeduren");
    EXPECT_TRUE(child->Visible());
    EXPECT_EQ(child->windowState, kWindowShown);
}

TEST_F(ViewStackTest, LeavingTheLastViewHidesAChildButNotTheMainWindow) {
    EnterView(*main, child, 5, 144, "Anweisungen");
    ASSERT_TRUE(child->Visible());
    // The view was placed from the main window, so the child's stack is empty and there is no view
    // to go back to. LeaveView then sets the type to 0 and hides the window.
    LeaveView(*child);
    EXPECT_FALSE(child->Visible());
    EXPECT_EQ(child->windowState, kWindowHidden);
    EXPECT_EQ(child->viewType, 0);

    // The type is set directly, without EnterView, so the main window also has an empty stack. Its
    // view is cleared in the same way, but the window has to stay visible.
    main->viewType = 3;
    LeaveView(*main);
    EXPECT_EQ(main->viewType, 0);
    EXPECT_TRUE(main->Visible());
}

TEST_F(ViewStackTest, BackInTheMainMenuTheMainWindowNamesItAgain) {
    struct Case {
        const char* what;
        std::vector<std::string> views;  // entered one inside the other
    };
    const Case cases[] = {
        {"one view", {"Visualisierungs-Objekte"}},
        {"a view inside a view", {"Addins", "Info"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run in the same window, so each begins from the main menu again and takes its
        // start caption from there.
        main->ShowMainMenu();
        const std::string atStart = main->Caption();
        ASSERT_EQ(atStart, MainMenuCaption());
        std::vector<std::string> shown;
        for (const std::string& view : c.views) {
            EnterView(*main, nullptr, 13, 152, view);
            // The caption after each entry is kept, so that shown[k] is the path with k + 1 views
            // open and can be compared on the way back.
            shown.push_back(main->Caption());
        }
        // Each "Zurück" shows the path of the view below; the last the main menu's caption.
        for (std::size_t k = c.views.size(); k-- > 1;) {
            // With two views k starts at 2, the test lowers it to 1 and the caption must equal
            // shown[0]; then the loop ends. With one view the body is skipped. The first view is
            // left after the loop, since no caption in shown belongs to the state below it.
            LeaveView(*main);
            EXPECT_EQ(main->Caption(), shown[k - 1]);
        }
        LeaveView(*main);
        EXPECT_EQ(main->viewStackDepth, 0);
        EXPECT_EQ(main->Caption(), atStart);
        EXPECT_NE(main->Caption().find("Hauptmenue"), std::string::npos);
    }
}

TEST_F(ViewStackTest, ViewsThatMayNotBeLeft) {
    bool running = true;
    // The hook reads the local variable by reference, so setting running to false further down is
    // enough to let the same view be left.
    MainWindowHooks().projectRunning = [&] { return running; };
    EnterView(*main, nullptr, 29, 137, "Ausführen"_cp);
    HeadlessBoxes().Clear();
    LeaveView(*main);
    EXPECT_EQ(LastBox(), "Kann nicht beeendet werden");
    // A refused LeaveView keeps the view in place and reports through a box; the second try, with
    // the project stopped, must change the type.
    EXPECT_EQ(main->viewType, 29);
    running = false;
    LeaveView(*main);
    EXPECT_NE(main->viewType, 29);

    // Without the tutor the IO card list is always left, with or without
    // a card; with the tutor its step asks for a card first.
    int cards = 0;
    ViewHooks().ioKarteCount = [&] { return cards; };
    EnterView(*child, nullptr, 21, 146, "IO-Karten");
    LeaveView(*child);
    EXPECT_EQ(child->viewType, 0);
    Tutor().active = true;
    int tutorShown = 0;
    Tutor().showTutor = [&] { ++tutorShown; };
    EnterView(*child, nullptr, 21, 146, "IO-Karten");
    // The tutor is active and the count is still 0, so the view stays at 21 and its step is not
    // marked.
    LeaveView(*child);
    EXPECT_EQ(child->viewType, 21);
    EXPECT_EQ(Tutor().stepsDone[kTutorStepIOKarten], 0);
    cards = 1;
    LeaveView(*child);
    EXPECT_EQ(child->viewType, 0);
    EXPECT_EQ(Tutor().stepsDone[kTutorStepIOKarten], 1);
    // The count covers both tries with the tutor active: the tutor is shown once in total.
    EXPECT_EQ(tutorShown, 1);
}

// Leaving the monitor list (9) and the visual object lists (31) with the
// tutor active marks their steps done and shows the tutor; without the
// tutor nothing is marked.
TEST_F(ViewStackTest, LeavingTheViewsOfATutorStepMarksIt) {
    // View 31 appears twice because the type alone does not decide the step: visuGroup 1 marks
    // kTutorStepVisu and visuGroup 2 marks kTutorStepBedienfeld.
    const struct {
        std::uint16_t viewType;
        std::uint8_t group;
        int step;
    } cases[] = {{9, 1, kTutorStepMonitor}, {31, 1, kTutorStepVisu}, {31, 2, kTutorStepBedienfeld}};
    for (const auto& c : cases) {
        for (const bool active : {false, true}) {
            // A fresh state for every run, because a step marked in one run would still count as
            // done in the next one and hide a missing or wrong mark.
            Tutor() = TTutorState{};
            Tutor().active = active;
            int shown = 0;
            Tutor().showTutor = [&] { ++shown; };
            child->visuGroup = c.group;
            EnterView(*child, nullptr, c.viewType, 171, "Liste");
            LeaveView(*child);
            EXPECT_EQ(Tutor().stepsDone[std::size_t(c.step)], active ? 1 : 0) << c.viewType;
            EXPECT_EQ(shown, active ? 1 : 0) << c.viewType;
        }
    }
    // The last showTutor function refers to a counter that ended with the loop, so the state is
    // replaced before anything can call it.
    Tutor() = TTutorState{};
}

// Caption numbering appends the view type to each caption path.
TEST_F(ViewStackTest, CaptionNumberingAppendsTheViewType) {
    // The switch is on for the first view only. The second caption shows that entering extends the
    // existing path: "Variable 13" keeps its number while "IO-Variable" gets none.
    CaptionNumbering = true;
    const std::string base = main->captionPath.str();
    EnterView(*main, nullptr, 13, 152, "Variable");
    CaptionNumbering = false;
    EXPECT_EQ(main->captionPath.str(), base + "\\Variable 13");
    EnterView(*main, nullptr, 14, 149, "IO-Variable");
    EXPECT_EQ(main->captionPath.str(), base + "\\Variable 13\\IO-Variable");
}

// Each row names a view type, a step that brings about the state its clean-up must undo, and a
// check of the result. All rows run in the same child window, one after the other.
TEST_F(ViewStackTest, CleanUpsByViewType) {
    int registered = 0;
    std::uint16_t registeredMenu = 0;
    // The registered function receives the menu number of the view being left. Row 36 is entered
    // with menu 233 where the other rows use 171, so the number shows that the right value was
    // passed.
    RegisterViewCleanup(36, [&](TACW&, std::uint16_t menu) {
        ++registered;
        registeredMenu = menu;
    });
    TACW& monitor = *WindowTable[cwMonitor];
    TACW& bedienfeld = *WindowTable[cwBedienfeld];
    const struct {
        std::uint16_t viewType;
        std::function<void()> prepare;
        std::function<void()> check;
    } cases[] = {
        {4, [&] { child->flowChartMarks = {1, 2, 3, 4}; main->flowLayoutRequested = false; },
         [&] {
             EXPECT_EQ(child->flowChartMarks, (std::array<std::uint8_t, 4>{}));
             // The view is left in the child window, but the request for a new layout is set on
             // the main window.
             EXPECT_TRUE(main->flowLayoutRequested);
         }},
        {24, [&] { InputTestActive = true; main->timers.Find(kTimerIOTest)->SetEnabled(true); },
         [&] {
             EXPECT_FALSE(InputTestActive);
             EXPECT_FALSE(main->timers.Find(kTimerIOTest)->Enabled());
         }},
        {29, [&] { RunViewDisplay = true; EnterView(*main, &monitor, 42, 128, "Monitor"); },
         [&] {
             // The row opens the monitor window while view 29 is shown, so leaving view 29 must
             // also close that other window and clear its view type.
             EXPECT_FALSE(RunViewDisplay);
             EXPECT_FALSE(monitor.Visible());
             EXPECT_EQ(monitor.viewType, 0);
         }},
        {41, [&] { GraphWindows[2]->Show(); }, [&] { EXPECT_FALSE(GraphWindows[2]->Visible()); }},
        {45, [&] { MessageListLeft = false; }, [&] { EXPECT_TRUE(MessageListLeft); }},
        {50, [&] { child->visuGroup = 2; }, [&] { EXPECT_EQ(child->visuGroup, 1); }},
        {522, [&] { ShowChildWindow(bedienfeld); }, [&] { EXPECT_FALSE(bedienfeld.Visible()); }},
        {36, [] {}, [&] {
             EXPECT_EQ(registered, 1);
             EXPECT_EQ(registeredMenu, 233);
         }},
    };
    ShowChildWindow(*child);
    for (const auto& c : cases) {
        EnterView(*child, nullptr, c.viewType, c.viewType == 36 ? 233 : 171, "Sicht");
        // The state is prepared after the view is entered, so entering cannot change it and what
        // the check sees is the work of LeaveView.
        c.prepare();
        LeaveView(*child);
        SCOPED_TRACE(c.viewType);
        c.check();
    }
}

TEST_F(ViewStackTest, ListViewSetsItsLineRange) {
    EnterListView(*child, 34, "Variable des Speicherprozesses 1", 50, 1, 126);
    EXPECT_EQ(child->verticalRange.minimum, 1);
    EXPECT_EQ(child->verticalRange.maximum, 50);
    EXPECT_EQ(child->verticalBarShown, 1);
    EXPECT_EQ(child->currentLine, 1);
    EnterListView(*child, 34, "leer", 0, 1, 126);
    EXPECT_EQ(child->verticalRange.maximum, 2);
}

TEST_F(ViewStackTest, BackAtTheProcessListTheCountersAreReset) {
    EnterView(*main, nullptr, 1, 174, "Prozesse");
    EnterView(*main, nullptr, 19, 171, "Info");
    // The counters are set with view 19 on top of view 1, so it is the return to view 1 that must
    // bring both to 0.
    SuspendCounter = 1;
    BusyCounter = 2;
    LeaveView(*main);
    EXPECT_EQ(main->viewType, 1);
    EXPECT_EQ(SuspendCounter, 0);
    EXPECT_EQ(BusyCounter, 0);
}

TEST_F(ViewStackTest, ListLayoutSwitchesBetweenItsTwoMenus) {
    // The layout switch is global, so it is given a known value first. From false the first toggle
    // gives menu 199 and the second goes back to 130, with one menu build each.
    SecondListLayout = false;
    ToggleListLayout(*child);
    EXPECT_TRUE(SecondListLayout);
    EXPECT_EQ(child->menuNumber, 199);
    ToggleListLayout(*child);
    EXPECT_FALSE(SecondListLayout);
    EXPECT_EQ(child->menuNumber, 130);
    EXPECT_EQ(built, (std::vector<int>{199, 130}));
}

TEST_F(ViewStackTest, EnteringReleasesTheTutorLockAndLeavingSetsItAgain) {
    Tutor().tutorCode = 60;
    Tutor().expectedCode = 60;
    // The expected code is 60 before the view is entered, must be 0 while the view is open and 60
    // again once it is left.
    EnterView(*child, nullptr, 13, 152, "Variable");
    EXPECT_EQ(Tutor().expectedCode, 0);
    LeaveView(*child);
    EXPECT_EQ(Tutor().expectedCode, 60);
}

// The menu of a view is built from its number; a switch option (the help
// window with every menu 739, the automatic definition box 874) carries
// its switch's check mark in each new menu.
TEST_F(ViewStackTest, ChangemenuBuildsTheNumberedMenuAndKeepsTheSwitchChecks) {
    struct Case {
        int code;
        bool* sw;
    };
    for (const Case& c : {Case{739, &HelpWindowWithEveryMenu}, Case{874, &AutoDefinitionBox}}) {
        // This catalogue replaces the fixture's one and gives its entry the code of the switch
        // under test, since the check mark is tied to the entry's code.
        MainWindowHooks().menuCatalogue = [this, &c](int menuNumber, TMenuItemDefs& entries) {
            built.push_back(menuNumber);
            InitMenuItemDef("Menue " + std::to_string(menuNumber), "", std::int16_t(c.code), entries[1]);
            return 1;
        };
        // Both values are tried, because a new menu must also come up without the mark when the
        // switch is off.
        for (const bool on : {false, true}) {
            *c.sw = on;
            built.clear();
            changemenu(*child, 152);
            // changemenu builds one menu, whereas EnterView causes two builds for a view.
            EXPECT_EQ(built, (std::vector<int>{152}));
            ASSERT_NE(child->Menu(), nullptr);
            EXPECT_EQ(child->Menu()->Items().Item(0).Caption(), "Menue 152");
            EXPECT_EQ(child->Menu()->Items().Item(0).Checked(), on) << c.code;
            // The number the view keeps is SetWindowMenu's to store.
            SetWindowMenu(*child, 164);
            EXPECT_EQ(child->menuNumber, 164);
            EXPECT_EQ(child->Menu()->Items().Item(0).Checked(), on) << c.code;
        }
        *c.sw = false;
    }
}

TEST_F(ViewStackTest, LineAndColumnRangesShowTheirBars) {
    child->linesPerPage = 17;
    // A page of 0 or less means no page was given: the vertical range then takes the window's
    // linesPerPage, here 17, and the horizontal one kStandardColumnPage. A page of 25 is used as
    // it is for both.
    const struct {
        int page;
        int verticalPage;
        int horizontalPage;
    } cases[] = {{0, 17, kStandardColumnPage}, {-3, 17, kStandardColumnPage}, {25, 25, 25}};
    for (const auto& c : cases) {
        // Both marks are cleared for each row, otherwise the first row would leave them at 1 for
        // the rest.
        child->verticalBarShown = child->horizontalBarShown = 0;
        SetLineRange(*child, 0, 120, c.page);
        SetColumnRange(*child, -30, 30, c.page);
        SCOPED_TRACE(c.page);
        EXPECT_EQ(child->verticalRange.minimum, 0);
        EXPECT_EQ(child->verticalRange.maximum, 120);
        EXPECT_EQ(child->verticalRange.pageSize, c.verticalPage);
        EXPECT_EQ(child->horizontalRange.minimum, -30);
        EXPECT_EQ(child->horizontalRange.maximum, 30);
        EXPECT_EQ(child->horizontalRange.pageSize, c.horizontalPage);
        EXPECT_EQ(child->verticalBarShown, 1);
        EXPECT_EQ(child->horizontalBarShown, 1);
    }
}

TEST_F(ViewStackTest, ALiveVisualisationByViewAndReplay) {
    bool replaying = false;
    ViewHooks().replayActive = [&] { return replaying; };
    // View 4 counts as live only through the replay, and the run view depends on its display mode:
    // 5 is live, 2 is not. The control panel display is live with mode 0 and no replay.
    const struct {
        std::uint16_t viewType;
        std::uint8_t mode;
        bool replay;
        bool live;
    } cases[] = {
        {kViewRun, 5, false, true},  {kViewRun, 2, false, false}, {kViewBedienfeldDisplay, 0, false, true},
        {32, 0, false, false},       {4, 0, true, true},          {0, 0, false, false},
    };
    for (const auto& c : cases) {
        // The fields are set directly, since the answer depends on the window's present state and
        // needs no entered view.
        child->viewType = c.viewType;
        child->runDisplayMode = c.mode;
        replaying = c.replay;
        EXPECT_EQ(ShowsLiveVisu(*child), c.live) << c.viewType << " " << int(c.mode);
    }
}

// The info views go to the extra list window (child 10) while it is free
// for them.
class InfoViewTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        main = WindowTable[0];
        extra = WindowTable[cwExtraList];
        // Set to false so that the later check proves that the info command turned it on.
        ZusatzfensterListWanted = false;
    }
    TACW* main = nullptr;
    TACW* extra = nullptr;
};

TEST_F(InfoViewTest, TheExtraListWindowShowsOneInfoViewAtATime) {
    ASSERT_EQ(extra->viewType, 0);
    EXPECT_TRUE(CheckZusatzfensterFree(kViewHeapInfo));
    ExecMainWindowCommand(*main, 756);
    EXPECT_EQ(extra->viewType, kViewHeapInfo);
    EXPECT_EQ(extra->menuNumber, 171);
    EXPECT_TRUE(extra->Visible());
    EXPECT_EQ(extra->Caption(), CaptionBase() + " Heapinfo");
    EXPECT_EQ(extra->verticalRange.minimum, 0);
    EXPECT_EQ(extra->verticalRange.maximum, 200);
    EXPECT_EQ(extra->verticalRange.position, 0);
    EXPECT_EQ(NextViewWindow, extra);
    EXPECT_TRUE(ZusatzfensterListWanted);
    EXPECT_EQ(main->viewStackDepth, 0);  // nothing saved in the caller

    // Another info view waits until the window is closed.
    HeadlessBoxes().Clear();
    // Command 156 asks for view 53 while the heap view holds the window, so it ends in a box and
    // the shown view stays.
    ExecMainWindowCommand(*main, 156);
    EXPECT_EQ(LastBox(), "Zuerst Zusatzfenster schließen"_cp);
    EXPECT_EQ(extra->viewType, kViewHeapInfo);

    // The same one comes to the front.
    HeadlessBoxes().Clear();
    // The window is minimised first, so that repeating command 756 has a visible effect: it is
    // restored with the same view and without a box.
    MinimiseChildWindow(*extra);
    ExecMainWindowCommand(*main, 756);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    EXPECT_FALSE(extra->Minimised());
    EXPECT_EQ(extra->viewType, kViewHeapInfo);

    // Leaving the view sets the type back to 0, which frees the window for the command refused
    // before.
    LeaveView(*extra);
    EXPECT_EQ(extra->viewType, 0);
    ExecMainWindowCommand(*main, 156);
    EXPECT_EQ(extra->viewType, 53);
    EXPECT_EQ(extra->Caption(), CaptionBase() + " Ablauf-Info");
    ExecMainWindowCommand(*main, 155);  // refused: Ablauf-Info is shown
    EXPECT_EQ(extra->viewType, 53);
}

TEST_F(InfoViewTest, TheInfoMenuShowsProjectSystemAndSpeechInformationButNotDuringARun) {
    const struct {
        TCommandCode code;
        TViewKind view;
        int lastLine;  // 0: the view keeps its own range
    } cases[] = {{255, 19, 200}, {427, 72, 0}, {459, 533, 0}};
    // The fixture's own hook is kept, because each case first replaces it with one that reports a
    // running project and then needs it back for the permitted call.
    const auto running = MainWindowHooks().projectRunning;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Empties the extra window after the case before; with a view still in it the next command
        // would be refused for that reason and not because of the run.
        LeaveView(*extra);
        HeadlessBoxes().Clear();
        MainWindowHooks().projectRunning = [] { return true; };
        ExecMainWindowCommand(*main, c.code);
        EXPECT_EQ(LastBox(), "Während der Projekt-Ausführung nicht möglich"_cp);
        EXPECT_EQ(extra->viewType, 0);

        MainWindowHooks().projectRunning = running;
        ExecMainWindowCommand(*main, c.code);
        EXPECT_EQ(extra->viewType, c.view);
        EXPECT_EQ(extra->menuNumber, 171);
        EXPECT_EQ(extra->Caption(), CaptionBase() + " Info");
        // Views with 0 in the table are not checked for a maximum.
        if (c.lastLine != 0) EXPECT_EQ(extra->verticalRange.maximum, c.lastLine);
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A window that notes which of its click operations a menu entry reaches.
class ClickNotingWindow : public TACW {
  public:
    using TACW::TACW;
    // The click is noted before the base class handles it, so a call to menuitemproc made from
    // there comes second in the list.
    void MenuItemClick(TMenuItem& item) override {
        calls.push_back("click " + std::to_string(item.tag));
        TACW::MenuItemClick(item);
    }
    // The base class is not called here, so the click ends with the note and no command is carried
    // out.
    void menuitemproc(TMenuItem& item) override { calls.push_back("proc " + std::to_string(item.tag)); }
    std::vector<std::string> calls;
};

TEST_F(ViewStackTest, AMainMenuEntryClicksThroughMenuItemClickToMenuitemproc) {
    ClickNotingWindow window(main, 1);
    // Menu 42 comes from the fixture's catalogue and has one entry with code 100, hence the tag in
    // both expected notes.
    changemenu(window, 42);
    ASSERT_NE(window.Menu(), nullptr);
    window.Menu()->Items().Item(0).Click();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"click 100", "proc 100"}));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// InitWindowView sets up a view in place without saving the one before. The line, the bar mark and
// the page size get values beforehand that show whether each is reset, cleared or taken over.
TEST_F(ViewStackTest, InitWindowViewGivesTheStandardLayoutItsMenuAndRanges) {
    child->currentLine = 9;
    child->horizontalBarShown = 1;
    child->linesPerPage = 12;
    InitWindowView(*child, 13, 175, 40, 2);
    EXPECT_EQ(child->viewType, 13);
    EXPECT_EQ(child->menuNumber, 175);
    EXPECT_EQ(child->viewStackDepth, 0);  // nothing saved
    EXPECT_EQ(built, std::vector<int>{175});
    EXPECT_EQ(child->Menu()->Items().Item(0).Caption(), "Menue 175");
    EXPECT_EQ(child->currentLine, 1);
    EXPECT_EQ(child->verticalRange.minimum, 2);
    EXPECT_EQ(child->verticalRange.maximum, 40);
    EXPECT_EQ(child->verticalRange.position, 2);
    EXPECT_EQ(child->verticalRange.pageSize, 12);
    EXPECT_EQ(child->horizontalBarShown, 0);  // no horizontal count

    InitWindowView(*child, 45, 164, 0, 5, 80, 3);
    EXPECT_EQ(child->verticalRange.maximum, 5);  // never below the first line
    EXPECT_EQ(child->horizontalBarShown, 1);
    EXPECT_EQ(child->horizontalRange.minimum, 3);
    EXPECT_EQ(child->horizontalRange.maximum, 80);
    EXPECT_EQ(child->horizontalRange.position, 3);
}

}  // namespace
}  // namespace valdoran
