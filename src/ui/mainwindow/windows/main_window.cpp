/*
 * Builds the main window and the windows it owns at start-up, passes timer ticks and commands on,
 * and takes everything down at the program's end. setupwindow drives the start in a fixed order:
 * own window, children, instance check, layouts, dialog hooks, and last the timers. The first
 * background tick then replaces the start view by the main menu. Work that belongs to other parts
 * of the program is reached through MainWindowHooks, where an entry may be empty and is tested
 * before its call. canclose does the work of the end while the windows still exist; the destructor
 * afterwards frees them.
 */
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/grafik_window.h"

#include "ui/mainwindow/windows/extra_windows.h"

#include <QTimer>
#include <algorithm>
#include <fstream>

#include "foundation/drawing/printing.h"
#include "foundation/text/cp1252.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/system_clock.h"
#include "platform/application.h"
#include "platform/status_bar.h"
#include "project/model/message_shortcuts.h"
#include "project/program/program_state.h"
#include "ui/framework/views/view_types.h"
#include "ui/framework/window_switches.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/dialog_hooks_install.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/start_state.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/heap_info.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "ui/framework/windows/vx_window.h"

namespace valdoran {

namespace {

void Trace(std::string_view text) {
    TraceIf(WindowTraceSwitch, text);
}

// Without an application object the size falls back to 1024 x 768, the same values the header
// gives the screen fields.
TPoint ScreenPixels() {
    if (TApplication* app = TApplication::Instance()) return app->ScreenSize();
    return {1024, 768};
}

// The start picture belongs behind the main window's overview and title;
// every list and text the main window shows otherwise has a plain
// background, which the picture would show through.
bool ViewShowsStartPicture(const TACW& window) {
    return window.viewType == kViewProzesse || window.viewType == kViewTitle;
}

// The picture goes down first and the window's content over it. It is centred: a picture of 600 x
// 400 in a client area of 1000 x 700 starts at (200, 150). A picture larger than the area gets a
// negative start, so it is cut evenly at both sides. A null or empty background draws only the
// content.
void PaintWindowView(TACW& window, ICanvas& canvas, const TBitmap* background) {
    if (background && background->Width() > 0 && ViewShowsStartPicture(window)) {
        const TPoint client = window.ClientSize();
        canvas.Draw((client.x - background->Width()) / 2, (client.y - background->Height()) / 2,
                    *background);
    }
    PaintWindow(window, canvas);
}

// Icons of the children 1..9 (their element kinds), 11 and 12.
int ChildIconOf(int n) {
    if (n >= 1 && n <= 9) return n;
    if (n == cwAblaufplan) return 10;
    if (n == cwBedienfeld) return 12;
    return 0;
}

}  // namespace

// The cast holds because the constructor of TAW enters itself at index 0; no other kind of window
// may be put there.
TAW* MainWindow() {
    return static_cast<TAW*>(WindowTable[0]);
}

TAW::TAW() : TACW(nullptr, 0) {
    // Entered before anything else is made, so that code run by the icon form's construction
    // already finds the main window. The icon list likewise gets its full number of slots before
    // the form receives it.
    WindowTable[0] = this;
    Trace("MainWindowcreate start");
    icons.assign(std::size_t(kMenuIconCount), TBitmap());
    Trace("icon formular wird erzeugt");
    iconForm = std::make_unique<TForm1>(this, icons);
    Trace("Mainwindowcreate ende");
}

// Frees the windows in a set order: list windows, graph windows, children from the highest number
// down, then the extra windows and the icon form. It also has to work when canclose has already
// released the icon form; a second reset does nothing.
TAW::~TAW() {
    viewType = 0;
    CloseListWindows();
    if (TraceMode != 0) TraceIf(WindowTraceSwitch, "destroy" + std::to_string(childIndex));
    Trace("dest 1");
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        // The global table holds only a plain pointer, so it is cleared before the window it
        // points to is destroyed.
        GraphWindows[std::size_t(n)] = nullptr;
        graphWindows[std::size_t(n)].reset();
    }
    Trace("dest 3");
    for (int n = kChildWindowCount; n >= 1; --n) children[std::size_t(n)].reset();
    Trace("dest 4");
    Trace("dest 7");
    extraWindows.clear();
    iconForm.reset();
    // Another window may have become the message owner in the meantime; only the main window's own
    // entry is withdrawn.
    if (MessageOwner == Ref()) MessageOwner = nullptr;
    MemoPopupHook = nullptr;
    EraseFile("KYRDISP.DAT");
}

// Compares the whole caption and returns the first match. The pointer stays owned by extraWindows
// and is valid only until the destructor clears that list.
TWindow* TAW::ExtraWindow(std::string_view caption) {
    for (auto& w : extraWindows)
        if (w->Caption() == caption) return w.get();
    return nullptr;
}

void TAW::setupwindow() {
    // Stays set until the end of this method, so that code called in between can tell that the
    // windows are only half built.
    ProgramStart.setupRunning = true;
    ResetProgramFlags();
    if (const auto& writer = MainWindowHooks().writeProtokollLine) DiagnosticLineHook = writer;

    GetPrinterDC(Ref(), PrinterDC);
    ProgramStart.helpFile = std::string(kHelpBaseName) + ".HLP";
    ProgramStart.helpFilePresent = FileExists(ProgramStart.helpFile);

    openDialogMarks.fill(0);
    ReadStartFiles();
    externalSoftware = {{{"https://example.org/vrml", "VRML-Browser-Extension"},
                         {"https://example.org/logox", "Logox-Software"},
                         {"https://example.org/sapi", "SAPI-Software"}}};

    Trace("TAW.setupwindow1");
    statusBarOption = 1;
    elementTreeOption = 1;
    TACW::setupwindow();
    CurrentStatusBar = StatusBar();
    ResetStatusTexts();
    Trace("TAW.setupwindow2");

    fontSmall.name = "Arial";
    fontSmall.height = FontHeightForSize(10);
    fontLarge.name = "Arial";
    fontLarge.height = FontHeightForSize(20);

    viewType = 2;
    // The hook is looked up at each key press and not copied here, so one installed after the
    // set-up still works. Without a hook the key counts as not handled.
    onShortCut = [](const TKeyEvent& key) {
        const auto& hook = MainWindowHooks().shortCut;
        return hook && hook(key);
    };
    // canclose is virtual and is called through this, so a derived main window can replace the
    // close query.
    onCloseQuery = [this] { return canclose(); };
    onPaint = [this](ICanvas& canvas) { PaintMain(canvas); };
    Show();
    FillWorkArea();

    currentLine = 1;
    verticalBarShown = 0;
    horizontalBarShown = 0;

    Trace("TAW.setupwindow4");
    Trace("TAW.setupwindow5");
    if (!Widget()) ShowError(nullptr, "windowhandle=0!");
    Trace("TAW.setupwindow6");
    SetCaption(MainMenuCaption());
    Trace("TAW.setupwindow7");

    Trace("TAW.setupactions start");
    // Must come before the child windows and layouts: it sets the screen measures and the base
    // caption, and it resets the view type and menu kind that SetStandardLayouts changes later.
    setupactions();
    Trace("TAW.setupactions end");

    CreateChildWindows();

    // A slave reports its status instead of looking for another instance. canclose makes the same
    // distinction when it clears the status or the mark.
    if (ProgramKind() == kProgramSlave) {
        if (const auto& touch = MainWindowHooks().touchSlaveStatus) touch();
    } else {
        CheckSingleInstance();
    }
    SetCaption(MainMenuCaption());

    SetStandardLayouts();

    MessageOwner = Ref();
    InstallMainWindowDialogHooks(Ref());
    // Global hook, withdrawn again in the destructor. The menu's action looks up the search hook
    // only when the find command is chosen; other codes do nothing here.
    MemoPopupHook = [](IMemoActions& memo) {
        return BuildMemoPopup(memo, [](int code, IMemoActions& target) {
            const auto& search = MainWindowHooks().memoSearch;
            if (code == kCmdMemoFind && search) search(target);
        });
    };
    Trace("setupwindow24");
    Trace("setupwindow25");
    // Reads two files named after the program from its folder, one per extension. A failed read is
    // only logged and the start goes on; without a read hook neither file is tried.
    for (const char* ext : {".C1F", ".C2F"}) {
        const std::string name = ProgramStart.programFolder + "\\" + kProgramName + ext;
        const auto& read = MainWindowHooks().readCharSetFile;
        if (read && !read(name))
            if (const auto& log = MainWindowHooks().communicationLog) log("Datei fehlt:" + name);
    }
    Trace("setupwindow26");
    if (const auto& use = MainWindowHooks().updateElementUse) use();
    Trace("setupwindow27");
    Trace("setupwindow28");
    ShowStatusText("Programmstart");
    NoteStartHeapUse();

    Trace("TAW.setupwindow30");
    CreateTimers();
    // CreateTimers adds the timers with 10000 ms; here the background timer gets its 4000 ms and
    // is switched on, but not while an OpenGL view is active. It comes this late so that its first
    // tick meets a finished window.
    if (!OpenGLViewActive) {
        TTimer* background = timers.Find(kTimerBackground);
        background->SetInterval(kBackgroundInterval);
        background->SetEnabled(true);
    }
    Trace("TAW.setupwindow35");
    ProgramStart.setupRunning = false;
    // A delay of 0 runs the call from the message loop, after the set-up has returned. With the
    // widget as context, Qt drops the call if the widget is destroyed first.
    if (instanceWarningPending && Widget())
        QTimer::singleShot(0, Widget(), [this] { ShowInstanceWarning(); });
}

void TAW::ShowInstanceWarning() {
    if (!instanceWarningPending) return;
    // Cleared before the box opens, because the box runs its own message loop and a second call
    // from there must not show the warning again. That loop may also let a tick show the main menu
    // or close the program, hence the new test of both flags afterwards.
    instanceWarningPending = false;
    ShowMessageText("Programm stürzte ab oder bereits eine Programminstanz aktiv!"_cp);
    // Answered: the start goes on to the main menu at once instead of
    // leaving the start view under the user's eyes until the next tick.
    if (mainMenuPending && !ProgramClosing) OnTimer(kTimerBackground);
}

void TAW::FillWorkArea() {
    const TRect area = ScreenWorkArea();
    // SetBounds takes width and height, not the right and bottom edge. The work area need not
    // start at 0, for example with a task bar at the left, so both are computed as differences.
    SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TAW::setupactions() {
    const TPoint screen = ScreenPixels();
    screenWidth = screen.x;
    screenHeight = screen.y;
    childWidth = screen.x / 2;
    childHeight = screen.y / 2;
    viewType = 2;
    flowLayoutRequested = true;
    childIndex = 0;
    captionPath = CaptionBase();
    menuKind = 0;
}

void TAW::ReadStartFiles() {
    // Zeros first: a missing or short file leaves the rest of the buffer at 0. At most the 2560
    // bytes of the buffer are read.
    testText.fill(0);
    std::ifstream in(MapPath("teststr.dat"), std::ios::binary);
    if (in) in.read(testText.data(), std::streamsize(testText.size()));
    ProgramStart.startDate = GetTodayPacked();
}

void TAW::CreateChildWindows() {
    // The icons are drawn when the icon form is made; wait until each has a
    // picture, as a loader running beside the start would need.
    for (int round = 0; round < 100 && !(MenuIconsLoaded && MenuIconsComplete(icons)); ++round)
        ProcessPendingMessages();
    // The wait above ends after 100 rounds at the latest, so missing pictures cannot block the
    // start. The user then gets a message, and the children stay without icons.
    if (iconForm) iconForm->Hide();
    Trace("icon formular hidden");
    if (!MenuIconsComplete(icons)) ShowMessageText("Keine Icons");

    // All children must exist before the loops below, which reach into the array without a null
    // test, as SetStandardLayouts does later.
    for (int n = 1; n <= kChildWindowCount; ++n) CreateChild(n);
    // A generic window's set-up makes it the output window of the cursor
    // helpers; the hidden graph windows give that back to the child set up
    // last, so that the hourglass shows where the user looks.
    ICursorControl* output = OutputControl();
    for (int n = 1; n <= kGraphWindowCount; ++n) {
        auto graph = TVxwindow::CreateNew<TGrafikWindow>(this, std::string(kDefaultHelpFile),
                                                          MessdateiGraphProcs(), false,
                                                          GraphWindowCaption(n), n);
        Trace("grafikwindow.create " + std::to_string(n));
        graph->Hide();
        // The plain pointer is stored before the move, since graph is empty afterwards.
        // graphWindows owns the window; GraphWindows only refers to it.
        GraphWindows[std::size_t(n)] = graph.get();
        graphWindows[std::size_t(n)] = std::move(graph);
    }
    SetOutputControl(output);
    for (int n = 1; n <= kChildWindowCount; ++n) {
        const int icon = ChildIconOf(n);
        // ChildIconOf counts from 1 and the list from 0: the Ablaufplan child gets number 10 and
        // so icons[9]. A result of 0 means that the child has no icon.
        if (icon > 0 && MenuIconsComplete(icons))
            children[std::size_t(n)]->SetIcon(icons[std::size_t(icon - 1)]);
    }
    children[cwBedienfeld]->menuKind = 2;
    children[cwBedienfeld]->statusBarHidden = 1;
    if (children[cwBedienfeld]->StatusBar()) children[cwBedienfeld]->StatusBar()->SetVisible(false);
}

// Makes child n, enters it in the window table and leaves it hidden. The table entry and the tree
// and status bar options are set before the child's setupwindow, so that they are in place when it
// runs.
void TAW::CreateChild(int n) {
    auto child = std::make_unique<TACW>(this, n);
    WindowTable[std::size_t(n)] = child.get();
    child->elementTreeOption = 1;
    child->statusBarOption = 1;
    child->viewType = 0;
    child->captionPath = MakeChildCaption(n, ProgramKind());
    child->SetCaption(child->captionPath.view());
    // Inside the main window's client area, 20 pixels in from each edge.
    const TRect area = ChildWindowArea();
    // The size loses 40 because both edges move in by 20: an area 1000 wide and 700 high gives a
    // child of 960 x 660 at offset (20, 20).
    child->SetBounds(area.left + 20, area.top + 20, area.right - area.left - 40, area.bottom - area.top - 40);
    child->setupwindow();
    child->verticalBarShown = 0;
    child->horizontalBarShown = 0;
    TACW* raw = child.get();
    child->onShortCut = [](const TKeyEvent& key) {
        const auto& hook = MainWindowHooks().shortCut;
        return hook && hook(key);
    };
    // raw stays valid although child is moved into the array below, because only the ownership
    // moves and not the window. The null background keeps the start picture to the main window.
    child->onPaint = [raw](ICanvas& canvas) { PaintWindowView(*raw, canvas, nullptr); };
    child->Hide();
    child->windowState = kWindowHidden;
    children[std::size_t(n)] = std::move(child);
}

// Marks this instance as active only when no other mark is found. In user-program mode a found
// mark is passed over without a warning.
void TAW::CheckSingleInstance() {
    ISingleInstanceGuard* guard = MainWindowHooks().instanceGuard;
    if (!guard) return;
    if (guard->OtherInstanceMarked()) {
        // The warning waits until the set-up is done and the message loop
        // runs: a box's modal loop in the middle of the set-up would show
        // the half-built window behind it.
        if (!UserProgramMode()) instanceWarningPending = true;
    } else {
        guard->MarkActive();
    }
}

void TAW::SetStandardLayouts() {
    Trace("TAW.setupwindow9");
    // Gives the window its standard layout first; the view type, help id and menu number set
    // further down replace values of it. The menu itself is built only in ShowMainMenu, for which
    // mainMenuPending is set here.
    InitWindowView(*this, kViewStandardLayout, kMenuStandardLayout, 0, 1);
    mainMenuPending = true;
    if (!UserProgramMode()) StowChildWindows();
    for (int n = 1; n <= kChildWindowCount; ++n) HideChildWindow(*children[std::size_t(n)]);
    FillWorkArea();
    // The picture is taken over into the window's own bitmap because the icon form is released in
    // canclose, before the window itself goes.
    if (iconForm) CopyBackgroundBitmap(*iconForm, background);
    viewType = 3;
    helpId = 3;
    menuNumber = UserProgramMode() ? kMenuMainUserProgram : kMenuMain;
    Trace("setupwindow20");
    CurrentWindow = this;
    CreateExtraWindows();
    if (const auto& lists = MainWindowHooks().initStandardListWindows) {
        lists();
        CurrentWindow = this;  // the lists' windows stay in the background
    }
    Trace("TAW.setupwindow23");
}

// Makes the hidden extra windows, all at the same place and width. The last two of the table are
// left out in user-program mode, so there are three instead of five, and ExtraWindow returns
// nullptr for the others.
void TAW::CreateExtraWindows() {
    struct TExtra {
        const char* caption;
        int height;
        bool userProgramToo;
    };
    static constexpr TExtra kExtras[] = {
        {"3D-Objekt-Info", 300, true}, {"Menübaum", 300, true},
        {"Handbuch", 450, true},       {"Objektbaum", 450, false},  {"Elementbaum", 450, false},
    };
    for (const TExtra& extra : kExtras) {
        if (!extra.userProgramToo && UserProgramMode()) continue;
        auto w = std::make_unique<TWindow>(this);
        w->SetCaption(Cp1252(extra.caption));
        w->SetBounds(50, 200, 440, extra.height);
        w->Hide();
        extraWindows.push_back(std::move(w));
    }
    // The three 3D setting panels, hidden until a command shows them.
    QWidget* owner = ClientWidget() ? ClientWidget()->window() : nullptr;
    TStandardExtraWindows& panels = ExtraWindows();
    CreateCameraSettingWindow(owner, panels.kamera);
    CreatePositionWindow(owner, panels.position);
    CreateLightSourceWindow(owner, panels.licht);
    // The read-out state of the slave, hidden until its command shows it.
    CreateAutoReadoutWindow(owner);
}

void TAW::CreateTimers() {
    // All timers share one callback and are told apart by their tag. It is set before the first
    // timer is added, so no tick can come without a receiver.
    timers.onTimer = [this](int tag) { OnTimer(tag); };
    for (int tag : {kTimerVisuRefresh, kTimerBackground, kTimerRunCycle, kTimerIOTest,
                    kTimerProfileData, kTimerReplay})
        timers.Add(tag, 10000);
    // The run cycle keeps its schedule against the monotonic clock.
    timers.Find(kTimerRunCycle)->SetTickSource(MakeMonotonicDeadlineSource());
}

void TAW::OnTimer(int tag) {
    // Ticks are dropped, not stored, while the counter is not 0. With a dispatcher installed every
    // tick goes there, the one for the pending main menu included; the branch below serves only a
    // program without one.
    if (SuspendCounter != 0) return;
    if (const auto& dispatch = MainWindowHooks().dispatchTimerTick) {
        dispatch(tag);
    } else if (tag == kTimerBackground && mainMenuPending) {
        ShowMainMenu();
    }
}

// The menu number must be set before BuildWindowMenu. Clearing mainMenuPending afterwards keeps
// later background ticks from building the menu again.
void TAW::ShowMainMenu() {
    menuNumber = UserProgramMode() ? kMenuMainUserProgram : kMenuMain;
    BuildWindowMenu();
    mainMenuPending = false;
    SetCaption(MainMenuCaption());
}

void TAW::PaintMain(ICanvas& canvas) {
    PaintWindowView(*this, canvas, &background);
}

void TAW::ExecMenuCommand(int code) {
    ExecMainWindowCommand(*this, TCommandCode(code));
}

// Runs in three steps: refuse while a dialog is open or the project runs, ask the user, then do
// the work of the end. False leaves the program as it was, except that an open modem connection
// may have been asked about; true means that it can no longer go on.
bool TAW::canclose() {
    const bool dialogOpen = std::any_of(openDialogMarks.begin(), openDialogMarks.end(),
                                        [](std::uint16_t mark) { return mark != 0; });
    if (dialogOpen) {
        ShowMeldung("Zuerst den Dialog beenden");
        ShowMeldung("Close Modal BOX");
    }
    if (ProjectRunning() || dialogOpen) {
        if (dialogOpen) ShowMeldung("Zuerst den Dialog beenden");
        ShowMeldung("Nicht möglich"_cp);
        return false;
    }
    TMainWindowHooks& hooks = MainWindowHooks();
    const bool slave = ProgramKind() == kProgramSlave;
    bool yes = true;
    // An active modem connection replaces the normal question, so the user is asked once. It is
    // hung up only after a yes. A slave without a connection ends without being asked.
    if (hooks.modemConnectionActive && hooks.modemConnectionActive()) {
        yes = AskJaNein(*this, "Modemverbindung noch aktiv! Modemverbindung und Programm beenden");
        if (yes && hooks.hangUpModem) hooks.hangUpModem();
    } else if (!slave) {
        yes = AskYesNo("Programm beenden?");
    }
    if (!yes) return false;

    // From here on there is no way back. The counter makes OnTimer drop ticks that still arrive,
    // and the timers are removed before the project's end hook runs, so that no cycle works on a
    // project being closed.
    SuspendCounter = 1;
    viewType = 0;
    for (int n = 1; n <= kChildWindowCount; ++n)
        if (children[std::size_t(n)]) children[std::size_t(n)]->viewType = 0;
    Trace("canclose 1");
    timers.Clear();
    Trace("canclose 2");
    // Set before the end hook so that code it calls can see the closing; ShowInstanceWarning tests
    // it too and then no longer starts the main menu.
    ProgramClosing = true;
    if (hooks.exitProjektProgram) hooks.exitProjektProgram();
    Trace("canclose 3");
    Trace("icon formular wird gelöscht"_cp);
    iconForm.reset();
    Trace("canclose 4");
    if (!slave) {
        if (hooks.instanceGuard) hooks.instanceGuard->ClearMark();
    }
    Trace("canclose 5");
    if (slave && hooks.clearSlaveStatus) hooks.clearSlaveStatus();
    try {
        CloseTraceFile();
    } catch (const RunTimeIOError&) {
        // The trace file is diagnostics only; the program ends all the same.
    }
    Trace("canclose 6");
    return true;
}

}  // namespace valdoran
