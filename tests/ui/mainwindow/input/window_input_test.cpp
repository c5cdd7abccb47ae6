// Mouse and keys of the windows of the program main() starts: the events go
// in as Qt delivers them to a window's client area (or to the application,
// for the keys), and what the user sees comes out: the element a click
// picks, the element Del removes, the where-used window of a right click.
#include "lists/io/io_card_views.h"
#include "ui/mainwindow/input/window_mouse.h"

#include <gtest/gtest.h>

#include "ui/framework/views/view_painters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <string>

#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "measure/files/measurement_file.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "foundation/text/cp1252.h"
#include "lists/install_element_lists.h"
#include "project/code/routine_records.h"
#include "project/records/record_defaults.h"
#include "project/records/storage_process.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"
#include "ui/mainwindow/windows/text_window.h"
#include "ui/mainwindow/windows/list_window_panels.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {
namespace {

// Sends made-up Qt mouse and key events to the program's windows and checks the model, the window
// state and the painted text that result. A test usually fills the model through M(), refreshes
// the element use where it matters, and calls Shown(), which sets the view and paints it; Click()
// or Key() then delivers the event to the client widget. Painting has to come before RowY(), which
// reads the geometry the painter left in the window. Window table, hooks, dialog state and message
// boxes are global, so a step inside a test sees what earlier steps set. The pointer and help-page
// tests near the end call free functions and need no fixture.
class WindowInputTest : public testing_support::ConnectedProgramTest {
  protected:
    ProjectModel& M() { return core->Model(); }

    // The window shown with the view, painted once so that its text cells
    // are known, and the window the keys go to.
    TACW& Shown(int child, std::uint16_t view, std::uint16_t menu = 130) {
        // Slot 0 of the table is the main window; the child windows follow from 1 to
        // kChildWindowCount.
        TACW& w = *WindowTable[std::size_t(child)];
        SetView(w, view, menu);
        ShowChildWindow(w);
        CurrentWindow = &w;
        w.PaintToBitmap();
        return w;
    }
    // The pixel row in the middle of text row r.
    static int RowY(const TACW& w, int r) {
        // A window with no line height of its own (0) falls back to that of the text screen. Rows
        // count from 1: with origin 0 and height 16, row 3 gives 2 * 16 + 8 = 40.
        const int h = w.paintedLineHeight != 0 ? w.paintedLineHeight : TextScreen.LineHeight;
        return w.paintedOriginY + (r - 1) * h + h / 2;
    }
    static void Click(TACW& w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // The press lists its button among those held down, the release lists none, as Qt reports
        // a real click. sendEvent delivers at once, so the effects can be checked as soon as Click
        // returns. Local and global position are the same numbers; the global one is no real
        // screen position.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), button, button, Qt::NoModifier);
        QApplication::sendEvent(w.ClientWidget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w.ClientWidget(), &release);
    }
    // A key as the application sees it before the windows and their menus.
    static bool Key(TACW& w, Qt::Key key) {
        // Qt sends ShortcutOverride ahead of the key press to ask whether a widget claims the key
        // before shortcuts are matched. The accepted flag is that answer, and it is what the tests
        // check.
        QKeyEvent event(QEvent::ShortcutOverride, key, Qt::NoModifier);
        QApplication::sendEvent(w.ClientWidget(), &event);
        return event.isAccepted();
    }
};

// --- Del in the list views ------------------------------------------------------

TEST_F(WindowInputTest, DelDeletesTheCurrentElementInEachListView) {
    // The cases run one after the other on the same model, so a count is compared with its value
    // just before the key and not with a fixed number.
    struct Case {
        const char* name;
        int child;
        std::uint16_t view;
        std::function<void(ProjectModel&)> add;
        std::function<int(ProjectModel&)> count;
    };
    const Case cases[] = {
        {"Variable", cwVariable, 13, [](ProjectModel& m) { testing_support::AddVariable(m, "zaehler"); },
         [](ProjectModel& m) { return int(m.variablen.Count()); }},
        {"IO-Variable", cwIOVariable, 14,
         [](ProjectModel& m) {
             IOVAR v;
             InitIOVariableRec(v);
             v.name = "eingang";
             m.iovars.Append(v);
         },
         [](ProjectModel& m) { return int(m.iovars.Count()); }},
        {"Anweisung", cwAnweisungen, 5,
         [](ProjectModel& m) {
             m.anweisungen->count = 1;
             InitAnweisungRec(m.anweisungen->items[1]);
         },
         [](ProjectModel& m) { return int(m.anweisungen->count); }},
        {"Bedingung", cwBedingungen, 6,
         [](ProjectModel& m) {
             m.bedingungen->count = 2;
             InitBedingungRec(m.bedingungen->items[2]);
         },
         [](ProjectModel& m) { return int(m.bedingungen->count); }},
        {"Textvariable", cwTextvariable, 15,
         [](ProjectModel& m) {
             TTextVarRec t{};
             t.name = "meldung";
             m.textvars.Append(t);
         },
         [](ProjectModel& m) { return int(m.textvars.Count()); }},
        {"Prozedur", cwProzeduren, 16,
         [](ProjectModel& m) {
             m.uprocs->count = 1;
             ClearProcFuncRec(*m.uprocs->Find(1));
             m.uprocs->Find(1)->head.name = "Rechne";
         },
         [](ProjectModel& m) { return int(m.uprocs->count); }},
        {"Funktion", cwFunktionen, 17,
         [](ProjectModel& m) {
             m.ufuncs->count = 1;
             ClearProcFuncRec(*m.ufuncs->Find(1));
             m.ufuncs->Find(1)->head.name = "Summe";
         },
         [](ProjectModel& m) { return int(m.ufuncs->count); }},
        {"Speicherprozess", cwExtraList, 18,
         [](ProjectModel& m) {
             TSpeicherprozRec s;
             InitSpeicherprozessRec(s);
             m.speicherprozesse.Append(s);
         },
         [](ProjectModel& m) { return int(m.speicherprozesse.Count()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add(M());
        // The add functions change the model directly, so the element use is recomputed to match
        // it before the key arrives.
        ElementUseAnalysis(M()).UpdateElementUse();
        const int before = c.count(M());
        TACW& w = Shown(c.child, c.view);
        // Lines count from 1, so the count itself is the line of the last element, the one just
        // added.
        w.currentLine = std::uint16_t(before);
        // Assigning replaces answers left from the previous case; two are queued, enough for a
        // deletion that asks twice.
        HeadlessBoxes().answers = {true, true};
        EXPECT_TRUE(Key(w, Qt::Key_Delete));
        EXPECT_EQ(c.count(M()), before - 1) << LastBox();
    }
}

TEST_F(WindowInputTest, DelIsLeftToTheFocusedControlWhileADialogIsOpen) {
    testing_support::AddVariable(M(), "zaehler");
    TACW& w = Shown(cwVariable, 13);
    // The flag is global and is taken back by hand. The check between is an EXPECT, so the reset
    // runs even when it fails and the F3 check below still starts without a dialog.
    DialogState.dialogActive = true;
    EXPECT_FALSE(Key(w, Qt::Key_Delete));
    DialogState.dialogActive = false;
    EXPECT_EQ(M().variablen.Count(), 1u);
    // F3 is taken, also while nothing is done with it.
    EXPECT_TRUE(Key(w, Qt::Key_F3));
}

TEST_F(WindowInputTest, DelInTheProcessVariableListGivesTheDefaultNameBack) {
    TACW& w = Shown(cwProzessvariable, 62);
    w.currentLine = 3;
    M().sysvars[45].name = "Drehzahl";
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(Key(w, Qt::Key_Delete));
    EXPECT_EQ(M().sysvars[45].name.str(), "PVar3");
    EXPECT_TRUE(BoxShown(Cp1252("Name  Drehzahl  löschen?"))) << LastBox();
    // The name is the default again by now, so the second Del asks nothing and only reports that
    // there is no name to remove.
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(LastBox(), "Kein eigener Name definiert");
}

// --- a click picks the element of its row -------------------------------------------

TEST_F(WindowInputTest, AClickMakesTheElementOfItsRowTheCurrentOne) {
    struct Case {
        std::uint16_t view;
        int row;
        int current;  // the window's current line after the click; -1 unchanged
    };
    ProjectModel& m = M();
    m.param.prozessZahl = 3;
    // Two of each element give the lists a last row that can be hit and a row behind it that must
    // pick nothing.
    for (int n = 0; n < 2; ++n) {
        TSpeicherprozRec s;
        InitSpeicherprozessRec(s);
        s.spaltenzahl = 3;
        m.speicherprozesse.Append(s);
        m.treiber.Append(TTreiberRec{});
        m.ioKarten.Append(TIOKarteRec{});
    }
    ChosenSpeicherprozess() = 1;
    m.param.grafikVarZahl = 2;
    Autoplay().list.count = 2;
    // Many views appear twice: with a row that holds an element and with a row past the end. View
    // 18 with two storage processes picks 2 in row 6 and nothing in row 7. View 8 numbers its
    // lines from 0, so row 6 gives 0 and row 7 gives 1.
    const Case cases[] = {
        {18, 6, 2},  {18, 7, -1},  {20, 4, 2},  {20, 5, -1}, {21, 3, 1},  {23, 5, -1}, {34, 4, 2},
        {34, 6, -1}, {56, 7, 2},   {56, 8, -1}, {71, 5, 3},  {107, 3, 2}, {107, 4, -1}, {110, 2, 1},
        {8, 6, 0},   {8, 7, 1},    {8, 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view) + " row " + std::to_string(c.row));
        TACW& w = Shown(cwExtraList, c.view);
        // No case expects 77, so a click that picks nothing can be told from one that picks a
        // line.
        w.currentLine = 77;
        Click(w, 30, RowY(w, c.row));
        EXPECT_EQ(w.currentLine, c.current < 0 ? 77 : c.current);
        // The channel view keeps its card and chooses the channel line apart.
        if (c.view == 23) EXPECT_EQ(SelectedChannelLine(), 3);
    }
    // View 1 picks the process of its row.
    TACW& w = Shown(cwExtraList, 1, 174);
    // Row 7 holds process 2. Row 9 lies behind the last of the three processes, so the choice must
    // stay at 2.
    Click(w, 30, RowY(w, 7));
    EXPECT_EQ(m.prozesse.CurrentNr(), 2);
    Click(w, 30, RowY(w, 9));
    EXPECT_EQ(m.prozesse.CurrentNr(), 2);
}

TEST_F(WindowInputTest, ClicksReachEveryChildWindow) {
    int reached = 0;
    // The counter takes the place of the normal handling and adds up the button values: 1 for each
    // left press in a child window and 2 for the right press in the main window. A press that is
    // lost or delivered twice therefore changes the sum.
    MainWindowHooks().mouseDown = [&](TACW&, int, int, int buttons) { reached += buttons; };
    for (int child = 1; child <= kChildWindowCount; ++child) Click(*WindowTable[std::size_t(child)], 5, 5);
    Click(*WindowTable[0], 5, 5, Qt::RightButton);
    EXPECT_EQ(reached, kChildWindowCount + 2);
}

// --- a right click shows where the element is used -----------------------------------

std::vector<std::string> TreeTexts(const tvxtreeview* tree) {
    std::vector<std::string> texts;
    // A missing tree gives an empty list, so the caller's comparison fails with a message instead
    // of the test crashing.
    if (tree == nullptr) return texts;
    for (TTreeControl::Node node : tree->control.AllNodes()) texts.push_back(tree->control.Text(node));
    return texts;
}

TEST_F(WindowInputTest, ARightClickInTheVariableListShowsWhereTheVariableIsUsed) {
    testing_support::AddVariable(M(), "zaehler");
    testing_support::AddVariable(M(), "frei");
    testing_support::AddStatement(M(), "zaehler = zaehler + 1;");
    ElementUseAnalysis(M()).UpdateElementUse();
    TACW& w = *WindowTable[cwVariable];
    // The element window has to be opened first; the list and its control are fetched from it
    // below.
    ASSERT_TRUE(MainWindowHooks().showElementWindow(w));
    TElementListWindow* list = ElementListWindows().variables.get();
    ASSERT_NE(list, nullptr);
    TListControl& control = list->List()->control;
    // Looks the row up by its caption, so the test doesn't depend on how the list is sorted. Rows
    // count from 0 and -1 means not found.
    const auto rowOf = [&](const std::string& name) {
        for (int r = 0; r < control.RowCount(); ++r)
            if (control.Caption(r) == name) return r;
        return -1;
    };
    control.Select(rowOf("zaehler"));
    // Calls the popup handler directly, without a mouse event. It works on the selected row, so
    // the selection comes first.
    control.onPopup();
    // The window's tree panel shows the users, with their read and write marks.
    const std::vector<std::string> texts = TreeTexts(UsageTreePanel(w));
    // One title line and one user. This is an ASSERT because the lines below index both texts.
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Verwendung \"Variable zaehler\":");
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the beginning of the text.
    EXPECT_EQ(texts[1].rfind("Anweisung 1:", 0), 0u) << texts[1];
    EXPECT_EQ(texts[1].substr(texts[1].size() - 4), " R W") << texts[1];

    // The unused variable leaves only the title, which also shows that the entries of the previous
    // variable are gone.
    control.Select(rowOf("frei"));
    control.onPopup();
    EXPECT_EQ(TreeTexts(UsageTreePanel(w)), std::vector<std::string>{"Verwendung \"Variable frei\":"});
}

TEST_F(WindowInputTest, TheUsageCommandListsTheFinalPlacesSorted) {
    testing_support::AddVariable(M(), "zaehler");
    const int two = testing_support::AddStatement(M(), "zaehler = 2;");
    const int three = testing_support::AddStatement(M(), "zaehler = 3;");
    // The step count is set before steps 1 and 3 are filled. Processes and steps count from 1, but
    // the actions of a step from 0, so actions[0] is listed as "Aktion 1".
    M().prozesse[1].stepCount = 3;
    M().param.prozessZahl = 1;
    M().prozesse[1].Schritt(3).actionCount = 1;
    M().prozesse[1].Schritt(3).actions[0].statementNr = std::int16_t(three);
    M().prozesse[1].Schritt(1).actionCount = 1;
    M().prozesse[1].Schritt(1).actions[0].statementNr = std::int16_t(two);
    ElementUseAnalysis(M()).UpdateElementUse();
    TACW& w = Shown(cwVariable, 13);
    w.currentLine = 1;
    ExecChildWindowCommand(w, 417);
    // Statements are followed to the steps that call them.
    EXPECT_EQ(TreeTexts(UsageTreePanel(w)),
              (std::vector<std::string>{"Benutzung \"Variable zaehler\":",
                                        "Prozess 1 Schritt 1 Aktion 1 R", "Prozess 1 Schritt 3 Aktion 1 R"}));
    // A view without where-used information cannot.
    TACW& info = Shown(cwExtraList, 40);
    // Empties the record of boxes, so that LastBox() can only be the answer to the command that
    // follows.
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(info, 417);
    EXPECT_EQ(LastBox(), "Nicht möglich"_cp);
}

TEST_F(WindowInputTest, ARightClickInADrawnListOpensTheViewsPopup) {
    M().param.grafikVarZahl = 1;
    TACW& w = Shown(cwExtraList, 8, 165);
    ShowView(w, 8, 165);  // as a command enters it: with the view's popup
    // Both checks stop the test here, because the click below needs the menu and the pointer is
    // used without another check.
    ASSERT_TRUE(w.popupMenu);
    ASSERT_EQ(w.popupFlag, 1);
    Click(w, 30, RowY(w, 6), Qt::RightButton);
    EXPECT_TRUE(w.popupMenu->IsOpen());
    // The popup must not stay open behind the test, as all tests of this program share one Qt
    // application.
    w.popupMenu->CloseMenu();
}

// --- views drawn, and views that say they are not ----------------------------------

std::string PaintedText(TACW& w) {
    RecordingCanvas canvas(800, 600);
    PaintWindow(w, canvas);
    std::string all;
    // "TextOut" has seven characters, so the search from position 8 starts behind the blank after
    // it and finds the blank that ends the coordinates. "TextOut 10,20 OFEN" gives "OFEN". Without
    // a second blank find returns npos, npos + 1 is 0, and the whole call is kept.
    for (const std::string& call : canvas.CallsOf("TextOut")) all += call.substr(call.find(' ', 8) + 1) + "\n";
    return all;
}

TEST_F(WindowInputTest, TheMeasurementFileViewsAndTheBodyInfoAreDrawn) {
    TSpeicherprozRec s;
    InitSpeicherprozessRec(s);
    s.name = "OFEN";
    M().speicherprozesse.Append(s);
    // Painted before OFEN.SDT is written below, so the list has to show the storage process as
    // missing its file.
    TACW& list = Shown(cwExtraList, 56, 145);
    EXPECT_NE(PaintedText(list).find("OFEN"), std::string::npos) << PaintedText(list);
    EXPECT_NE(PaintedText(list).find("fehlt"), std::string::npos) << PaintedText(list);

    TMessdateiHeaderRec header{};
    header.spaltenzahl = 2;
    header.namen[0] = "Temperatur";
    header.einheiten[0] = "C";
    header.namen[1] = "Druck";
    // Creates the file empty and gives its Linux path, while CreateMessdatei and the current file
    // take the Windows form of the same path.
    const std::string file = dir.Write("OFEN.SDT", "");
    ASSERT_TRUE(CreateMessdatei(WindowsPathOf(file), header));
    // Has to be set before Shown(), which already paints the view.
    MessdateiCommands().current = WindowsPathOf(file);
    TACW& edit = Shown(cwExtraList, 47, 169);
    const std::string text = PaintedText(edit);
    EXPECT_NE(text.find("Temperatur"), std::string::npos) << text;
    EXPECT_NE(text.find("Druck"), std::string::npos) << text;

    TACW& body = Shown(cwExtraList, 112, 236);
    // Set after Shown() has painted; it still counts because PaintedText() paints the window anew.
    body.currentLine = 3;
    EXPECT_NE(PaintedText(body).find("Nr:3"), std::string::npos);
}

TEST_F(WindowInputTest, AViewWithoutPainterSaysSoUnlessAControlShowsIt) {
    // a view type no painter has taken
    TViewKind unpainted = 300;
    while (HasViewPainter(unpainted)) ++unpainted;
    TACW& w = Shown(cwExtraList, unpainted, 195);
    EXPECT_NE(PaintedText(w).find("Diese Ansicht (" + std::to_string(unpainted) + ") wird noch nicht dargestellt."),
              std::string::npos)
        << PaintedText(w);
    TACW& variables = *WindowTable[cwVariable];
    ASSERT_TRUE(MainWindowHooks().showElementWindow(variables));
    EXPECT_EQ(PaintedText(variables).find("wird noch nicht dargestellt"), std::string::npos);
}

TEST_F(WindowInputTest, TheProjectFileIsShownAsTheLinuxPath) {
    TACW& main = *WindowTable[0];
    SetView(main, 1, 174);
    const std::string text = PaintedText(main);
    const std::size_t at = text.find("Projektdatei: ");
    ASSERT_NE(at, std::string::npos) << text;
    // "Projektdatei: " is 14 characters long, so this is the first character of the path. An
    // absolute Linux path starts with a slash, a Windows path with a drive letter.
    EXPECT_EQ(text.compare(at + 14, 1, "/"), 0) << text;
    EXPECT_EQ(text.find(":\\"), std::string::npos) << text;
    EXPECT_EQ(main.Caption().find('\\'), std::string::npos) << main.Caption();
}

// --- the pointer for the statement language ---------------------------------------------

TEST_F(WindowInputTest, WhileAProjectRunsThePointerStateFeedsTheMouseRoutines) {
    // Compares addresses: the statement language must read the very record the windows write to,
    // not a copy of it.
    EXPECT_EQ(core->Context().targets.mouse, &PointerState().run);
    MainWindowHooks().projectRunning = [] { return true; };
    TACW& main = *WindowTable[0];
    Click(main, 40, 50);
    EXPECT_TRUE(PointerState().run.released);
    EXPECT_EQ(PointerState().run.releaseX, 40);
    EXPECT_EQ(PointerState().run.releaseY, 50);
    Click(main, 7, 9, Qt::RightButton);
    EXPECT_EQ(PointerState().run.rightClickX, 7);
    // A move has no button of its own; the held left button stands in the list of buttons, and
    // leftDown has to come from there.
    QMouseEvent move(QEvent::MouseMove, QPointF(11, 12), QPointF(11, 12), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(main.ClientWidget(), &move);
    EXPECT_EQ(PointerState().run.x, 11);
    EXPECT_TRUE(PointerState().run.leftDown);
    // A release in a child window is not the main window's.
    PointerState().run.released = false;
    Click(Shown(cwVariable, 13), 3, 3);
    EXPECT_FALSE(PointerState().run.released);
}

TEST(PointerTest, MovesOfOnePixelCountOnceTheyAddUpToTwo) {
    // Forgets the last position, so the first one counts. The steps of both axes are added:
    // (103,101) is 1 + 1 = 2 away from (102,100) and passes, while (102,101) is only 1 away.
    ResetPointerState();
    EXPECT_TRUE(PassesMoveFilter(100, 100));
    EXPECT_FALSE(PassesMoveFilter(101, 100));
    EXPECT_TRUE(PassesMoveFilter(102, 100));  // measured from the last counted position
    EXPECT_FALSE(PassesMoveFilter(102, 101));
    EXPECT_TRUE(PassesMoveFilter(103, 101));
}

TEST(PointerTest, TheLastHandleWithinTheToleranceWins) {
    ResetPointerState();
    // The modes 3 to 6 stand for the four handles in order, 0 for none. (12,10) is near the first
    // two and gives 4, the later one. (26,10) is 11 from the second and misses. (210,210) is 10
    // away on each axis and still hits, so the tolerance is inclusive and taken per axis.
    const std::array<TPoint, 4> handles{TPoint{10, 10}, TPoint{15, 10}, TPoint{100, 100}, TPoint{200, 200}};
    const struct {
        int x, y, mode;
    } cases[] = {{12, 10, 4}, {3, 10, 3}, {26, 10, 0}, {105, 92, 5}, {210, 210, 6}, {150, 150, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateHandleCursor(c.x, c.y, 10, handles), c.mode) << c.x << "," << c.y;
        EXPECT_EQ(PointerState().handleMode, c.mode);
    }
}

TEST(FlowKindHelpIdTest, EachKindHasItsHelpPage) {
    // The index is the kind. Kinds may share a page: 7, 8 and 9 all lead to 321, 0 and 11 to 315.
    const int expected[] = {315, 320, 318, 319, 317, 316, 316, 321, 321, 321, 316, 315};
    for (int kind = 0; kind <= 11; ++kind) EXPECT_EQ(GetFlowKindHelpId(kind), expected[kind]) << kind;
}

// --- the windows on the screen ----------------------------------------------------------

TEST_F(WindowInputTest, TheWindowsLieWithinTheScreensWorkArea) {
    const TRect area = app->ScreenArea();
    // Shared edges count as inside, so a window that fills the work area exactly passes.
    const auto inside = [&](const TRect& r) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    TACW& main = *WindowTable[0];
    EXPECT_TRUE(inside(main.Bounds()));
    // The origin of the client area in screen coordinates, which is the highest point where a
    // child window may begin.
    const TPoint client = main.ClientToScreen(0, 0);
    for (int child = 1; child <= kChildWindowCount; ++child) {
        TACW& w = *WindowTable[std::size_t(child)];
        ShowChildWindow(w);
        SCOPED_TRACE(child);
        EXPECT_TRUE(inside(w.Bounds()));
        // Below the main window's menu bar.
        EXPECT_GE(w.Bounds().top, client.y);
    }
}

}  // namespace
}  // namespace valdoran
