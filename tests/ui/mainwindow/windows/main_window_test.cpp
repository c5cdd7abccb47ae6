// The main window brought up offscreen: its windows, captions, menus,
// timers, the single-instance check and the close question.
#include "ui/mainwindow/windows/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScrollBar>
#include <QCoreApplication>
#include <QLocale>
#include <QRect>
#include <algorithm>
#include <filesystem>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/printing.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "platform/application.h"
#include "platform/status_bar.h"
#include "ui/framework/windows/vx_window.h"
#include "ui/mainwindow/views/view_stack.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_start.h"
#include "ui/mainwindow/program/start_state.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Starts the whole window program in a test process and checks what it leaves behind in the window
// table, the menus, the timers and the message boxes. The fixture fills the main window hooks
// first, then Start() creates the application, the program and the main window; a hook that the
// start reads must therefore be set before Start(). The fake guard and the counters record calls,
// and scripted answers take the place of a user at the boxes. Much of the checked state is global,
// so TearDown puts it back, and a test that points a global at a local object has to undo that
// itself.
class FakeGuard : public ISingleInstanceGuard {
  public:
    // Answer given to the start's check; it has to be set before Start() to have an effect there.
    bool marked = false;
    int markCalls = 0;
    int clearCalls = 0;
    bool OtherInstanceMarked() override { return marked; }
    void MarkActive() override { ++markCalls; }
    void ClearMark() override { ++clearCalls; }
};

class MainWindowTest : public ::testing::Test {
  protected:
    // The hooks are reset before they are filled, because a reset afterwards would drop the
    // fixture's own entries. Nothing here creates a window, so a test can still replace single
    // hooks before it calls Start().
    void SetUp() override {
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        ResetMainWindowHooks();
        // A fixed result, so the start does not depend on how fast the machine is.
        MainWindowHooks().calibrateDelayLoop = [] { return 7; };
        // The hooks hold the address of this member, and the lambdas below hold the fixture
        // itself; both are good only until TearDown resets the hooks.
        MainWindowHooks().instanceGuard = &guard;
        MainWindowHooks().exitProjektProgram = [this] { ++exitCalls; };
        MainWindowHooks().loadLastProjekt = [this] { ++loadCalls; };
        // The blanks around the name are deliberate input: the caption is expected as
        // "[PROJEKT1]", so they have to be trimmed on the way there.
        MainWindowHooks().projectName = [] { return std::string(" PROJEKT1 "); };
        SuspendCounter = 0;
        ProgramClosing = false;
        // Set to false so that a true seen after Start() comes from that start and not from an
        // earlier test.
        MenuIconsLoaded = false;
    }
    // The program goes before the application, since it was built on a reference to it. The hooks
    // are reset only after the program is gone, and while the members they refer to still exist.
    void TearDown() override {
        program.reset();
        // The start leaves the working folder inside the temporary folder, so it is changed back
        // before that folder's object is destroyed.
        std::filesystem::current_path(savedFolder);
        app.reset();
        ResetMainWindowHooks();
        ResetMenuState();
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        SuspendCounter = 0;
        ProgramClosing = false;
    }

    // The start as the program runs it, up to the message loop; the
    // executable lies in a folder of its own under another name.
    TAW& Start() {
        app = std::make_unique<TApplication>();
        InstallMessageBoxes(nullptr);  // boxes go to the script
        // The program takes the application by reference, so the application has to exist first
        // and outlive it.
        program = std::make_unique<TProgram>(*app);
        const std::string exe = dir.Write("bin/AndererName", "");
        // The working folder is set one level above the executable's, so a working folder of "bin"
        // after the start proves that the start changed it.
        std::filesystem::current_path(dir.path());
        program->PrepareGlobals(exe);
        TAW& main = program->CreateMainWindow();
        program->InstallApplicationHandlers();
        return main;
    }

    // Compares the whole text, not a part of it, with each box recorded since the last Clear(). A
    // test that asks about a later step therefore has to clear the record before that step.
    bool BoxShown(const std::string& text) {
        const auto& shown = HeadlessBoxes().shown;
        return std::any_of(shown.begin(), shown.end(),
                           [&](const TShownBox& b) { return b.text == text; });
    }

    // Read when the fixture is constructed, thus before Start() can change the working folder.
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    TempFolder dir;
    FakeGuard guard;
    int exitCalls = 0;
    int loadCalls = 0;
    std::unique_ptr<TApplication> app;
    std::unique_ptr<TProgram> program;
};

TEST_F(MainWindowTest, GraphWindowsAreGenericWindowsAndChildBarsScrollTheirLines) {
    Start();
    // The table is used from entry 1, so that the index equals the window number.
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        auto* graph = dynamic_cast<TVxwindow*>(GraphWindows[std::size_t(n)]);
        ASSERT_NE(graph, nullptr) << n;
        EXPECT_EQ(graph->windowNumber, n);
        EXPECT_EQ(graph->state.title, GraphWindowCaption(n));
        EXPECT_EQ(graph->state.helpFile, "WINHELP.HLP");
        EXPECT_EQ(graph->Color(), kColorRefWhite);
    }

    TACW& child = *WindowTable[cwVariable];
    ASSERT_TRUE(child.verticalBar && child.horizontalBar);
    EXPECT_FALSE(child.verticalBar->Visible());
    EXPECT_FALSE(child.verticalBar->Horizontal());
    EXPECT_TRUE(child.horizontalBar->Horizontal());
    ShowChildWindow(child);
    // The position starts at 1 and the page is 10 lines, which the steps below build on.
    child.verticalRange = TLineRange{1, 1, 1, 200, 10, 1};
    child.verticalBarShown = 1;
    ShowScrollBars(child);
    ASSERT_TRUE(child.verticalBar->Visible());
    // Cleared so that the 1 expected below can only come from the page step.
    child.repaintPending = 0;
    // Drives the Qt slider as a user's click beside the thumb would: position 1 plus a page of 10
    // gives 11. The handler must both store the new position and ask for a repaint.
    child.verticalBar->Widget()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(child.verticalRange.position, 11);
    EXPECT_EQ(child.repaintPending, 1);
    child.viewType = 4;  // the flow chart shows its line in panel 0
    child.verticalBar->Widget()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(child.verticalRange.position, 12);
    EXPECT_EQ(child.StatusBar()->PanelText(0), " Z13");
}

TEST_F(MainWindowTest, StartBuildsWindowsCaptionsAndTimers) {
    TAW& main = Start();
    EXPECT_EQ(loadCalls, 1);
    // The executable's name is the file name without its folder. The title below stays "Valdoran"
    // all the same, so it does not follow the name of the file.
    EXPECT_EQ(ProgramStart.exeName, "AndererName");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "bin"));

    EXPECT_EQ(app->Title(), "Valdoran");
    EXPECT_EQ(app->MainWindow(), &main);
    EXPECT_EQ(main.Caption(), "Valdoran [PROJEKT1] Hauptmenue");
    EXPECT_TRUE(main.Visible());
    ASSERT_NE(main.StatusBar(), nullptr);
    EXPECT_EQ(main.StatusBar()->PanelCount(), 6);
    EXPECT_EQ(CurrentStatusBar, main.StatusBar());

    // Entry 0 is the main window and the children follow from 1, so an index into this table is
    // also the child's number.
    ASSERT_EQ(WindowTable[0], &main);
    for (int n = 1; n <= kChildWindowCount; ++n) {
        TACW* child = WindowTable[std::size_t(n)];
        ASSERT_NE(child, nullptr) << n;
        EXPECT_EQ(child->childIndex, n);
        EXPECT_EQ(child->Caption(), MakeChildCaption(n, kProgramStandalone));
        EXPECT_FALSE(child->Visible()) << n;
        EXPECT_FALSE(child->StayOnTop());  // above the main window only, as its own
        ASSERT_NE(child->StatusBar(), nullptr);
        ASSERT_NE(child->elementTreeWindow, nullptr);
        EXPECT_EQ(child->elementTreeWindow->Caption(), "Elementbaum_");
    }
    EXPECT_EQ(WindowTable[12]->menuKind, 2);
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        ASSERT_NE(GraphWindows[std::size_t(n)], nullptr);
        EXPECT_EQ(GraphWindows[std::size_t(n)]->Caption(), GraphWindowCaption(n));
        EXPECT_FALSE(GraphWindows[std::size_t(n)]->Visible());
    }
    ASSERT_NE(main.ExtraWindow("Menübaum"_cp), nullptr);
    EXPECT_FALSE(main.ExtraWindow("Menübaum"_cp)->Visible());
    ASSERT_NE(main.ExtraWindow("Elementbaum"), nullptr);

    EXPECT_TRUE(MenuIconsLoaded);
    EXPECT_FALSE(main.iconForm->Visible());
    EXPECT_EQ(main.background.Width(), kBackgroundWidth);

    ASSERT_EQ(main.timers.Count(), 6u);
    // Six different tags found among six timers means that there is no other timer.
    for (int tag : {101, 102, 103, 104, 105, 106}) ASSERT_NE(main.timers.Find(tag), nullptr);
    EXPECT_TRUE(main.timers.Find(kTimerBackground)->Running());
    EXPECT_EQ(main.timers.Find(kTimerBackground)->Interval(), 4000);
    EXPECT_FALSE(main.timers.Find(kTimerRunCycle)->Enabled());
    EXPECT_EQ(main.timers.Find(kTimerRunCycle)->Interval(), 10000);

    EXPECT_EQ(guard.markCalls, 1);  // no other instance: marked as active
    EXPECT_FALSE(BoxShown("Programm stürzte ab oder bereits eine Programminstanz aktiv!"_cp));
}

// The main window covers the screen it is shown on and its status bar fits
// inside, however narrow the screen: the panels keep their widths where
// there is room and shrink where there is not.
TEST_F(MainWindowTest, MainWindowAndStatusBarFitTheScreen) {
    TAW& main = Start();
    // Lets Qt deliver the pending resize and layout events; sizes read before that could still be
    // the old ones.
    QCoreApplication::processEvents();
    const TPoint screen = app->ScreenSize();
    EXPECT_EQ(main.Width(), screen.x);
    struct Case {
        int width, height;
        int panel4;  // 350 wide where the six panels have room
    } cases[] = {{1600, 1200, 350}, {1280, 1024, 326}, {1024, 768, 260}, {800, 600, 203}};
    // Each case resizes the same window, from wide to narrow, so the panel has to be worked out
    // anew each time: it keeps its 350 at a width of 1600, drops to 326 at 1280 and ends at 203 at
    // 800.
    for (const Case& c : cases) {
        main.SetBounds(0, 0, c.width, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(main.Width(), c.width) << c.width;
        EXPECT_EQ(main.Height(), c.height) << c.width;
        // A layout with a larger minimum would keep Qt from making the window this narrow, and the
        // window would stand out over the screen's edge.
        EXPECT_LE(main.Widget()->minimumSizeHint().width(), c.width) << c.width;
        TStatusBar& bar = *main.StatusBar();
        EXPECT_TRUE(QRect(0, 0, c.width, c.height).contains(bar.Widget()->geometry())) << c.width;
        // The frame's borders take their pixels from the client area.
        EXPECT_NEAR(bar.PanelWidth(4), c.panel4, 2) << c.width;
    }
}

TEST_F(MainWindowTest, TheStartSetsUpTheDrawingLayerAndViewsPaintOnTheOutputTarget) {
    // Spoils the globals before the start, so that the values checked below must have been written
    // by it. The 99 only has to differ from the 20 expected afterwards.
    ColorPalette = {};
    Environment = TEnvironment{};
    TextScreen.LineHeight = 99;
    TAW& main = Start();
    const TPoint screen = app->ScreenSize();
    EXPECT_EQ(Environment.ScreenWidth, screen.x);
    EXPECT_EQ(Environment.DrawAreaHeight, screen.y);
    EXPECT_GT(Environment.DialogBaseUnitY, 0);
    EXPECT_EQ(GetIndexColor(0), MakeColorRef(10, 10, 10));
    EXPECT_EQ(TextScreen.LineHeight, 20);

    // A view paints with the text cells on the window's canvas.
    RegisterViewPainter(main.viewType, [](const TViewTarget&, const TRect&) {
        // The painter runs inside PaintToBitmap(), and the output canvas is set only for that
        // time: here it is there, after the call it is null again.
        EXPECT_NE(OutputCanvas(), nullptr);
        // A line height of 10 makes the rows easy to work out for the pixel checks below.
        TextScreen.LineHeight = 10;
        ShadeAlternateRows(1, 2, 12);
    });
    const TBitmap image = main.PaintToBitmap();
    // Painters are registered globally by view type, so this one would otherwise also run for
    // windows of later tests.
    ClearViewPainters();
    EXPECT_EQ(OutputCanvas(), nullptr);
    EXPECT_EQ(image.Pixel(image.Width() - 1, 15), GetIndexColor(12));
    EXPECT_NE(image.Pixel(0, 5), GetIndexColor(12));
}

TEST_F(MainWindowTest, TheStartWorksGermanAndGivesTheWindowItsCursorsBarsAndHelp) {
    // Starts from the neutral C locale, so that German afterwards is the work of the start and not
    // the machine's own setting.
    QLocale::setDefault(QLocale::c());
    Environment = TEnvironment{};
    TAW& main = Start();
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(Environment.localeId, kGermanLocaleId);

    // The window set up last is the output window of the cursor helpers.
    auto* output = dynamic_cast<TACW*>(OutputControl());
    ASSERT_NE(output, nullptr);
    // The cursor helpers take no window; they act on the current output control, so the results
    // are read from that window and not from main.
    SetSystemCursor(kSystemCursorWait);
    EXPECT_EQ(output->Widget()->cursor().shape(), Qt::WaitCursor);
    SetOutputCursor(crArrow);
    EXPECT_EQ(output->Cursor(), crArrow);

    // Its scroll bars are made hidden; a list view shows the vertical one.
    ASSERT_TRUE(main.verticalBar && main.horizontalBar);
    EXPECT_FALSE(main.verticalBar->Visible());
    EXPECT_FALSE(main.horizontalBar->Visible());
    // The 60 lines handed over become the maximum of the vertical bar. LeaveView() below has to
    // undo this, or the bar would stay beside a view without a list.
    EnterListView(main, 7, "Liste", 60, 1, 0);
    EXPECT_TRUE(main.verticalBar->Visible());
    EXPECT_EQ(main.verticalBar->Maximum(), 60);
    EXPECT_FALSE(main.horizontalBar->Visible());
    LeaveView(main);
    EXPECT_FALSE(main.verticalBar->Visible());

    // The help system is the window program's viewer.
    const std::string help = WindowsPathOf(dir.Write("PROJEKT.TXT", "Hilfe zum Projekt\r\n"));
    ShowHelpFile(0, help);
    EXPECT_TRUE(app->HelpViewer().Showing());
    CloseHelpFile(0, help);
    EXPECT_FALSE(app->HelpViewer().Showing());
}

TEST_F(MainWindowTest, WithoutAProjectTheCaptionIsTheProgramName) {
    // Replaced before Start(), which sets the caption. An empty name drops the brackets as well,
    // so the result is not "Valdoran [] Hauptmenue".
    MainWindowHooks().projectName = [] { return std::string(); };
    EXPECT_EQ(Start().Caption(), "Valdoran Hauptmenue");
}

TEST_F(MainWindowTest, StandardLayoutMenuThenMainMenuOnFirstBackgroundTick) {
    TAW& main = Start();
    // View and menu number already have their main menu values here, while the menu on the window
    // is still the layout menu with its 8 entries. The number alone therefore does not tell which
    // menu is up.
    EXPECT_EQ(main.viewType, 3);
    EXPECT_EQ(main.menuNumber, 170);
    ASSERT_NE(main.Menu(), nullptr);
    TMenuItem& layout = main.Menu()->Items();  // menu 178 stays until the first main view
    ASSERT_EQ(layout.Count(), 8);
    EXPECT_EQ(layout.Item(0).Caption(), "&Minimieren");
    EXPECT_FALSE(layout.Item(3).Enabled());
    EXPECT_EQ(layout.Item(6).Caption(), "&Zusätze»"_cp);
    EXPECT_EQ(layout.Item(6).Count(), 0);

    // Ticked by hand, as the test does not wait for the timer. The tick puts another menu on the
    // window, so the items are fetched anew and "layout" must not be used from here on.
    main.timers.Find(kTimerBackground)->Tick();
    TMenuItem& bar = main.Menu()->Items();
    ASSERT_EQ(bar.Count(), 9);
    EXPECT_EQ(bar.Item(0).Caption(), "&Projekt»"_cp);
    TMenuItem& projekt = bar.Item(0);
    ASSERT_EQ(projekt.Count(), 9);
    EXPECT_EQ(projekt.Item(5).Caption(), "Autoplay»"_cp);
    EXPECT_EQ(projekt.Item(6).tag, 525);  // the undo of the last backup
    EXPECT_TRUE(projekt.Item(7).IsSeparator());
    EXPECT_EQ(projekt.Item(8).tag, 1);
    TMenuItem& info = bar.Item(7);
    EXPECT_FALSE(info.Item(2).Enabled());  // "Protokoll zeigen" with an empty list
    EXPECT_EQ(bar.Item(8).Item(2).tag, 743);  // "Handbuch F2"
    EXPECT_EQ(bar.Item(8).Item(5).Caption(), "&Über Valdoran"_cp);
    EXPECT_NE(FindMenuItemByCode(main.Menu(), 210), nullptr);
}

TEST_F(MainWindowTest, SecondInstanceWarnsAndStillStarts) {
    // Plays a program that is already marked as active, or one that crashed and left its mark.
    guard.marked = true;
    TAW& main = Start();
    // The warning waits for the message loop: the set-up runs to its end.
    EXPECT_FALSE(BoxShown("Programm stürzte ab oder bereits eine Programminstanz aktiv!"_cp));
    EXPECT_EQ(main.timers.Count(), 6u);
    // Runs the waiting warning; the headless box answers at once, so the steps that follow the
    // answer are done too when this returns.
    QCoreApplication::processEvents();
    EXPECT_TRUE(BoxShown("Programm stürzte ab oder bereits eine Programminstanz aktiv!"_cp));
    // The mark was found set, so this start does not set it again.
    EXPECT_EQ(guard.markCalls, 0);
    EXPECT_TRUE(main.Visible());
    // Answered: the main menu is up without waiting for a tick.
    EXPECT_FALSE(main.mainMenuPending);
    EXPECT_EQ(main.menuNumber, 170);
    ASSERT_NE(main.Menu(), nullptr);
    ASSERT_EQ(main.Menu()->Items().Count(), 9);
    EXPECT_EQ(main.Menu()->Items().Item(0).Caption(), "&Projekt»"_cp);
    HeadlessBoxes().Clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // once only
}

TEST_F(MainWindowTest, CloseQuestionAnsweredNoThenYes) {
    TAW& main = Start();
    // One scripted answer, "No". The refusal has to leave the program as it was: timers kept,
    // closing flag down, no exit hook called and the guard's mark still in place.
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(main.canclose());
    EXPECT_TRUE(BoxShown("Programm beenden?"));
    EXPECT_EQ(SuspendCounter, 0);
    EXPECT_EQ(main.timers.Count(), 6u);
    EXPECT_FALSE(ProgramClosing);
    EXPECT_EQ(exitCalls, 0);
    EXPECT_EQ(guard.clearCalls, 0);

    HeadlessBoxes().answers = {true};
    main.Close();  // the close button: the question, then the end of the loop
    // After a "No" the counter was back at 0; after a "Yes" it stays at 1, so the program remains
    // suspended while it ends.
    EXPECT_EQ(SuspendCounter, 1);
    EXPECT_EQ(main.timers.Count(), 0u);
    EXPECT_TRUE(ProgramClosing);
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(guard.clearCalls, 1);
    EXPECT_EQ(main.iconForm, nullptr);
    EXPECT_TRUE(app->Terminated());
    // Closing the program also takes each child out of its view, which leaves view type 0, while
    // the windows themselves stay in the table.
    for (int n = 1; n <= kChildWindowCount; ++n)
        EXPECT_EQ(WindowTable[std::size_t(n)]->viewType, 0);
}

TEST_F(MainWindowTest, CloseRefusedWhileRunningOrDialogOpen) {
    TAW& main = Start();
    // The hook reads this variable by reference, so changing it later switches the running state
    // without a new hook.
    bool running = true;
    MainWindowHooks().projectRunning = [&] { return running; };
    EXPECT_FALSE(main.canclose());
    EXPECT_TRUE(BoxShown("Nicht möglich"_cp));
    // The refusal comes before the question, so no answer has to be scripted here.
    EXPECT_FALSE(BoxShown("Programm beenden?"));

    running = false;
    HeadlessBoxes().Clear();
    // One set mark is enough to refuse. This case shows a box of its own besides the common "Nicht
    // möglich".
    main.openDialogMarks[4] = true;
    EXPECT_FALSE(main.canclose());
    EXPECT_TRUE(BoxShown("Close Modal BOX"));
    EXPECT_TRUE(BoxShown("Nicht möglich"_cp));
    EXPECT_EQ(SuspendCounter, 0);
}

TEST_F(MainWindowTest, SlaveClosesWithoutQuestion) {
    int touched = 0, cleared = 0;
    // Set before Start(), because the captions, the instance check and the slave status call all
    // depend on the program kind during the start.
    MainWindowHooks().programKind = [] { return kProgramSlave; };
    MainWindowHooks().touchSlaveStatus = [&] { ++touched; };
    MainWindowHooks().clearSlaveStatus = [&] { ++cleared; };
    TAW& main = Start();
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(guard.markCalls, 0);  // no single-instance check for a slave
    EXPECT_EQ(main.Caption(), "Valdoran [PROJEKT1] Slave Hauptmenue");
    EXPECT_EQ(WindowTable[1]->Caption(), "Variable(S)");
    // No answer is scripted and no box may appear. The slave status is cleared in place of the
    // guard's mark, which a slave never set.
    EXPECT_TRUE(main.canclose());
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(guard.clearCalls, 0);
}

TEST_F(MainWindowTest, ModemLineAskedInsteadOfTheCloseQuestion) {
    int hungUp = 0;
    MainWindowHooks().modemConnectionActive = [] { return true; };
    MainWindowHooks().hangUpModem = [&] { ++hungUp; };
    TAW& main = Start();
    // A single "Yes" covers both the modem line and the program's end, so a second question would
    // find no answer here.
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(main.canclose());
    EXPECT_TRUE(BoxShown("Modemverbindung noch aktiv! Modemverbindung und Programm beenden"));
    EXPECT_FALSE(BoxShown("Programm beenden?"));
    EXPECT_EQ(hungUp, 1);
}

// The start picture stands in the middle of the main window's overview and
// title views only; the lists drawn in the main window (the error list, the
// slave's file list, the IO lists) have a plain background.
TEST_F(MainWindowTest, TheStartPictureShowsOnlyBehindTheOverviewAndTheTitle) {
    TAW& main = Start();
    main.SetBounds(0, 0, 1000, 800);
    QCoreApplication::processEvents();
    ASSERT_GT(main.background.Width(), 0);
    const struct {
        std::uint16_t view;
        bool picture;
    } cases[] = {{1, true},   {3, true},   {45, false}, {88, false},
                 {21, false}, {24, false}, {130, false}};
    const std::uint16_t savedView = main.viewType;
    for (const auto& c : cases) {
        // An empty painter, so nothing is drawn over the background and the pixel read below shows
        // the background alone.
        RegisterViewPainter(c.view, [](const TViewTarget&, const TRect&) {});
        main.viewType = c.view;
        const TBitmap image = main.PaintToBitmap();
        // The picture's middle, and where the window shows it.
        const int px = main.background.Width() / 2, py = main.background.Height() / 2;
        // The left edge of the centred picture plus half its width. With an image 1000 wide and a
        // picture 400 wide this is 300 + 200 = 500, the middle of the image; the line below does
        // the same for the height.
        const int x = (image.Width() - main.background.Width()) / 2 + px;
        const int y = (image.Height() - main.background.Height()) / 2 + py;
        const TColorRef middle = main.background.Pixel(px, py);
        // If the picture's middle had the window's colour, the cases with and without the picture
        // could not be told apart.
        ASSERT_NE(middle, main.Color());
        EXPECT_EQ(image.Pixel(x, y), c.picture ? middle : main.Color()) << c.view;
    }
    ClearViewPainters();
    // The cases set the view type directly, without entering the view, so the real one is put back
    // before the window is taken down.
    main.viewType = savedView;
}

TEST_F(MainWindowTest, ChildWindowsCloseShowAndRepaint) {
    Start();
    TACW& variable = *WindowTable[cwVariable];
    TACW& bedienfeld = *WindowTable[cwBedienfeld];

    MainRepaintCount = 0;
    variable.repaintPending = 0;
    // A child notes a repaint in its own flag, and only while it is visible; the main window is
    // counted in MainRepaintCount instead.
    RepaintWindow(variable);
    EXPECT_EQ(variable.repaintPending, 0);  // hidden: nothing
    RepaintWindow(*WindowTable[0]);
    EXPECT_EQ(MainRepaintCount, 1u);

    ShowChildWindow(variable);
    EXPECT_TRUE(variable.Visible());
    EXPECT_EQ(variable.windowState, kWindowShown);
    RepaintWindow(variable);
    EXPECT_EQ(variable.repaintPending, 1);
    // Closing only hides a child and records that in its state. The object stays in the window
    // table, which is why it can still be asked further down.
    variable.Close();
    EXPECT_FALSE(variable.Visible());
    EXPECT_EQ(variable.windowState, kWindowHidden);

    ShowChildWindow(bedienfeld);
    bedienfeld.Close();
    EXPECT_TRUE(bedienfeld.Visible());  // the control panel cannot be closed

    EXPECT_FALSE(variable.CanCloseChild());
    // Children can really be closed only while the program ends; before that their close request
    // is refused and they are hidden at most.
    ProgramClosing = true;
    EXPECT_TRUE(variable.CanCloseChild());
}

// Counts the writes to each panel.
class CountingBar : public IStatusBar {
  public:
    // Indexed by panel number, so a panel must be 0 to 5.
    std::array<int, 6> writes{};
    std::array<std::string, 6> texts;
    int PanelCount() const override { return 6; }
    void SetPanelText(int panel, std::string_view text) override {
        ++writes[std::size_t(panel)];
        // Kept as a copy, since a string_view does not own the text it points to.
        texts[std::size_t(panel)] = std::string(text);
    }
    void Repaint() override {}
};

TEST_F(MainWindowTest, StatusPanelsAndHints) {
    Start();
    CountingBar bar;
    // The global now points to a local object and has to be set back before the test returns.
    CurrentStatusBar = &bar;
    SetStatusPanel(2, "abc");
    SetStatusPanel(2, "abc");
    // Two calls with the same text make one write: an unchanged panel is left alone. "abd" differs
    // from "abc", so it is written and the count goes to 2.
    EXPECT_EQ(bar.writes[2], 1);
    SetStatusPanel(2, "abd");
    EXPECT_EQ(bar.writes[2], 2);

    ShowHintText("Ein Hinweis");
    ShowHintText("Ein Hinweis");
    EXPECT_EQ(bar.writes[3], 1);
    EXPECT_EQ(bar.texts[3], "Ein Hinweis");
    ShowHintText("");  // stored, not shown
    EXPECT_EQ(bar.writes[3], 1);
    // A single "&" marks an access key and is dropped, while "&&" stands for one real "&" and
    // leaves it in the text.
    ShowHintText("Prozess&daten && mehr");
    EXPECT_EQ(bar.texts[3], "Prozessdaten & mehr");
    app->SetHint("Vom Menü"_cp);  // the application's hint handler
    EXPECT_EQ(bar.texts[3], "Vom Menü"_cp);

    CopyTextToClipboard("kopiert");
    EXPECT_EQ(bar.texts[2], "kopiert");
    CurrentStatusBar = nullptr;
}

// An option without a hint of its own takes its caption, "&" included, as
// its hint; the status bar shows the plain text.
TEST_F(MainWindowTest, AMenuEntryShowsItsHintWithoutTheAccessKeyMark) {
    TAW& main = Start();
    // The menu is built in ShowMainMenu(), so the switch has to be set before that. The other
    // switches keep their defaults.
    MenuState().switchOn = [](TMenuSwitch sw) {
        return sw == msProgramLanguages || DefaultMenuSwitch(sw);
    };
    main.ShowMainMenu();
    CountingBar bar;
    CurrentStatusBar = &bar;
    TMenuItem* choose = FindMenuItemByCode(main.Menu(), 831);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->Hint(), "&Programmsprache wählen.."_cp);
    // Sends the signal Qt gives when the mouse passes over an entry, so the menu need not be
    // opened.
    emit choose->Action()->hovered();
    EXPECT_EQ(bar.texts[3], "Programmsprache wählen.."_cp);
    TMenuItem* load = FindMenuItemByCode(main.Menu(), 131);
    ASSERT_NE(load, nullptr);
    emit load->Action()->hovered();  // an entry with a hint of its own
    EXPECT_EQ(bar.texts[3], "Ein anderes Projekt laden");
    CurrentStatusBar = nullptr;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

TEST_F(MainWindowTest, WindowBitmapRefusesTheProgramsOwnNameAndPrinterCheck) {
    Start();
    TACW& main = *WindowTable[0];
    std::string offered;
    // The refusal goes by the program's name and not by the executable's, which is "AndererName"
    // in this fixture; the folder in front does not help either.
    std::string answer = "C:\\x\\valdoran.bmp";
    // Takes the place of the save dialog: it records the offered name and returns "answer", read
    // by reference so that the second call can return another path.
    MainWindowHooks().askSaveFileName = [&](std::string_view, std::string_view name,
                                            std::string_view) {
        offered = std::string(name);
        return answer;
    };
    SaveWindowBitmap(main);
    EXPECT_EQ(offered, main.Caption() + ".BMP");
    EXPECT_TRUE(BoxShown("Unzulässiger Dateiname"_cp));

    // Given in the Windows form, as the dialog would return it; the file still has to turn up at
    // the host's own path.
    answer = WindowsPathOf(dir / "fenster.bmp");
    SaveWindowBitmap(main);
    EXPECT_TRUE(std::filesystem::exists(dir / "fenster.bmp"));

    PrinterDC = 0;  // as on a machine without a default printer
    EXPECT_FALSE(CheckPrinter());
    EXPECT_TRUE(BoxShown("Kein Drucker gewählt!"_cp));
    // The hook alone satisfies the check, although PrinterDC is still 0.
    MainWindowHooks().printerChosen = [] { return true; };
    EXPECT_TRUE(CheckPrinter());
}

TEST_F(MainWindowTest, ThePrinterChosenInTheSetUpIsThePrintersCheck) {
    TAW& main = Start();
    PrinterDC = 0;
    TWindowRef setUpOwner = nullptr;
    // Notes the owner it is called with, so that the test can see that the dialog belongs to the
    // main window.
    PrinterSetupHook = [&setUpOwner](TWindowRef owner) {
        setUpOwner = owner;
        return true;
    };
    main.ExecMenuCommand(96);  // "&Druckerwahl..", confirmed
    EXPECT_TRUE(CheckPrinter());
    EXPECT_EQ(setUpOwner, main.Ref());
    PrinterSetupHook = [](TWindowRef) { return false; };
    // Refuses the default printer as well. Otherwise the fallback after the cancelled choice could
    // find one, and the check below would depend on the machine.
    PrintDlgHook = [](PRINTDLGA&) { return false; };
    main.ExecMenuCommand(96);  // cancelled: the default printer again, here none
    EXPECT_FALSE(CheckPrinter());
    // Both hooks are globals and the first one referred to a local of this test, so the test
    // clears them itself.
    PrinterSetupHook = nullptr;
    PrintDlgHook = nullptr;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A memo whose actions do nothing but count the undos, so a popup entry can be clicked without an
// edit field.
class CountingMemo : public IMemoActions {
  public:
    int undos = 0;
    void Copy() override {}
    void Paste() override {}
    void SelectAll() override {}
    void Undo() override { ++undos; }
    void Replace() override {}
};

TEST_F(MainWindowTest, MemoPopupHookInstalledAtSetUp) {
    // Empty before the start, so a program that ran earlier in the same process must have taken
    // its hook back.
    EXPECT_FALSE(MemoPopupHook);
    int searches = 0;
    MainWindowHooks().memoSearch = [&](IMemoActions&) { ++searches; };
    Start();
    ASSERT_TRUE(MemoPopupHook);
    // Declared before the popup, so it is destroyed after it; the popup's entries call into it.
    CountingMemo memo;
    auto popup = MemoPopupHook(memo);
    // Asserted, because the clicks below reach up to index 5.
    ASSERT_EQ(popup->Items().Count(), 6);
    popup->Items().Item(5).Click();  // "Suchen" goes to the host
    popup->Items().Item(3).Click();  // "Rückgängig" undoes
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(memo.undos, 1);
}

}  // namespace
}  // namespace valdoran
