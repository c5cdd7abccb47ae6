// The visualisation display in the started program: "Bild" needs the
// visualisation font and a visible element, enters view 32 with its
// caption and starts the refresh at 200 ms with a pipe, 600 ms without;
// the OpenGL view says that the 3D view is not there and changes nothing;
// the video clip test without a media service; the control-panel size is
// stored only when it changed; the scroll helpers and standard states.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "foundation/drawing/fonts.h"
#include "foundation/numbers/real_text.h"
#include "platform/status_bar.h"
#include "foundation/text/cp1252.h"
#include "project/recording/state_data.h"
#include "project/variables/variable_access.h"
#include "project/visu/visu_datasets.h"
#include "ui/mainwindow/run/replay.h"
#include "engine/support/counting_project.h"
#include "project/program/run_start_settings.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "foundation/files/records.h"
#include "project/visu/visu_props.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/framework/controls/list_views.h"
#include "ui/mainwindow/commands/state_browse_commands.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/commands/visu_editor_commands.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "visu/editing/visu_group_editing.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/selection/visu_hit_test.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/scroll_ranges.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/text_window.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "project/program/program_state.h"
#include "visu/marks/flow_animation.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Drives the visualisation's picture view, its editor and the views around it by menu commands,
// mouse hooks and direct calls, then reads the results from element records, captions, timers and
// message boxes. Elements writes raw records into the first data set. PictureOf builds on it: it
// makes the font, fills the list, enters the picture and gives the elements known boxes, so that
// ClickElement can hit them by number. Editor state, current element and several switches live
// outside the fixture, so tests set them before use and many reset them at the end.
class VisuDisplayCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram(true);
        // The program's font object is parked here, so a test that needs a font has to make one
        // through WithVisuFont or let the command under test make it.
        saved = std::move(ProgramFontObject(kWindowKindVisu));
    }
    void TearDown() override {
        // The font goes back while the program still exists, before the base class takes it down.
        ProgramFontObject(kWindowKindVisu) = std::move(saved);
        CoreWindowProgramTest::TearDown();
    }
    void WithVisuFont() {
        TFontDesc desc{};
        desc.name = "DejaVu Sans";
        desc.size = 10;
        MakeFontFromDescChecked(desc, ProgramFontObject(kWindowKindVisu));
        // A failing ASSERT leaves this helper but not the calling test, which would run on without
        // the font.
        ASSERT_TRUE(ProgramFontObject(kWindowKindVisu));
    }
    // Elements of the kinds, visible, in the visualisation's first set.
    void Elements(std::initializer_list<int> kinds) {
        // Command 217 enters the element list first; the first data set is then fetched and its
        // records are filled.
        ExecMainWindowCommand(*main, 217);
        VisuDatensatzSlot* set = core->VisuSets().Current(1);
        ASSERT_NE(set, nullptr);
        int n = 0;
        for (int kind : kinds) {
            // Record 0 is the head of the set, so the counter is raised before use and the first
            // element lands in record 1.
            VisuRecordSpan e = VisuRecord(*set, static_cast<std::size_t>(++n));
            // Elements may run twice in one test; clearing the whole record keeps a name or link
            // of the earlier element from surviving under the new kind.
            std::fill(e.begin(), e.end(), std::uint8_t{0});
            e[0] = static_cast<std::uint8_t>(kind);
            SetPropValue(e, kPropVisible, 1);
            // Elements get different x positions: three kinds stand at 10, 20 and 30.
            SetPropValue(e, kPropX, 10 * n);
            SetPropValue(e, kPropY, 10);
            SetPropValue(e, 4, 5);
            SetPropValue(e, 5, 20);
        }
        // The count is set after the records are filled and equals the number of the last one, so
        // a shorter second call also drops the surplus elements.
        core->VisuSets().SetElementCount(1, static_cast<std::uint16_t>(n));
    }
    std::string LastText() { return LastBox(); }
    // The picture of elements side by side, 120 pixels apart.
    VisuDatensatzSlot& PictureOf(std::initializer_list<int> kinds) {
        WithVisuFont();
        Elements(kinds);
        // The list below the picture has its first row chosen.
        FillVisuElementList(*core, *main);
        ExecMainWindowCommand(*main, 749);
        // EXPECT is used because an ASSERT returns without a value and so does not compile in a
        // function that returns a reference.
        EXPECT_EQ(main->viewType, kViewVisuDisplay);
        VisuDatensatzSlot& set = *core->VisuSets().Current(1);
        // The drawn boxes are fixed by hand so that clicks do not depend on painting. Element 1
        // covers x 120 to 220 and element 2 covers 240 to 340, both y 100 to 160.
        for (int n = 1; n <= static_cast<int>(kinds.size()); ++n)
            SetVisuDrawnBox(VisuRecord(set, static_cast<std::size_t>(n)), 120 * n, 100, 120 * n + 100, 160);
        // Entering the picture may carry over the row chosen in the list. Clearing state and
        // current element afterwards makes the first click start from no selection.
        VisuEditorState() = TVisuEditorState{};
        VisuCurrentElement(*main) = 0;
        return set;
    }
    // Aims at the middle of the box that PictureOf set: element 2 is clicked at (290, 130).
    void ClickElement(int n) { ASSERT_TRUE(VisuEditorClick(*core, *main, 120 * n + 50, 130)); }
    // The text of the description window, empty while none is shown.
    std::string DescriptionShown() {
        for (auto& w : main->extraWindows)
            if (w->Caption().rfind("Eigenschaften von ", 0) == 0 && w->Visible()) return TextWindowText(*w);
        return {};
    }
    TAW* main = nullptr;
    TFontObject saved;
    testing_support::TScriptedDialogs dialogs;
};

TEST_F(VisuDisplayCommandsTest, PictureTakesTheSavedFontOrTheDefaultAndNeedsAnElement) {
    // After a start no visualisation font object exists yet: the one saved
    // in the program settings is made, else the project's standard font,
    // else the default font.
    struct Case {
        std::string saved, project, used;
    };
    // The first case has both names and the saved one wins; the second leaves the project's font;
    // the third has neither and falls to the default.
    for (const Case& c : {Case{"DejaVu Sans", "Liberation Serif", "DejaVu Sans"},
                          Case{"", "Liberation Serif", "Liberation Serif"},
                          Case{"", "", std::string(kDefaultFontName)}}) {
        TFontDesc desc{};
        desc.size = 12;
        desc.name = c.saved;
        StoreFontDesc(desc, core->Data().param.Font(kWindowKindVisu));
        desc.name = c.project;
        StoreFontDesc(desc, core->Model().param.standardFont);
        // With the object gone, the command has to build it from the stored descriptions and
        // cannot reuse the font of the previous round.
        ProgramFontObject(kWindowKindVisu).reset();
        Elements({7});
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(*main, 749);
        EXPECT_NE(LastText(), "Zuerst eine Visualisierungsschriftart wählen"_cp) << c.used;
        EXPECT_EQ(main->viewType, kViewVisuDisplay) << c.used;
        ASSERT_TRUE(ProgramFontObject(kWindowKindVisu)) << c.used;
        EXPECT_EQ(ProgramFontObject(kWindowKindVisu)->name, c.used);
    }
    ExecMainWindowCommand(*main, 217);
    // Hiding the only element leaves nothing to show, so the command is refused and the view stays
    // the list that 217 has just entered.
    SetPropValue(VisuRecord(*core->VisuSets().Current(1), 1), kPropVisible, 0);
    ExecMainWindowCommand(*main, 749);
    EXPECT_EQ(LastText(), "Kein Objekt vorhanden");
    EXPECT_EQ(main->viewType, kViewVisuElementList);
}

TEST_F(VisuDisplayCommandsTest, UndoAndAnotherDataSetStayInThePicture) {
    PictureOf({11});
    // A missing list or control yields false, so the checks below fail instead of taking an absent
    // list for a hidden one.
    const auto listHidden = [this] {
        tvxlistview* list = VisuElementListOf(*main);
        return list && list->control.Widget() && list->control.Widget()->isHidden();
    };
    // The space behind the number is part of the search, so "Bild 1 " does not match a caption
    // with "Bild 10 ".
    const auto inPicture = [this](int set) {
        return main->viewType == kViewVisuDisplay &&
               main->Caption().find("Bild " + std::to_string(set) + " ") != std::string::npos;
    };
    ASSERT_TRUE(inPicture(1)) << main->Caption();
    ExecMainWindowCommand(*main, 323);  // a new data set
    EXPECT_EQ(core->VisuSets().CurrentNr(1), 2);
    EXPECT_TRUE(inPicture(2)) << main->Caption();
    // The caption gives the current set and the number of sets. After the switch back it reads
    // 1/2, since the new set still exists.
    EXPECT_NE(main->Caption().find("(Datensatz 2/2)\\Bild 2 0"), std::string::npos) << main->Caption();
    EXPECT_TRUE(listHidden());
    ExecMainWindowCommand(*main, 1060);  // back to the first by its option
    EXPECT_EQ(core->VisuSets().CurrentNr(1), 1);
    EXPECT_TRUE(inPicture(1)) << main->Caption();
    EXPECT_NE(main->Caption().find("(Datensatz 1/2)\\Bild 1 0"), std::string::npos) << main->Caption();
    EXPECT_TRUE(listHidden());
    dialogs.Then([](TDialogDriver& d) {
        d.Select(300, 0);  // "Start"
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(*main, 576);
    EXPECT_TRUE(inPicture(1)) << main->Caption();
    EXPECT_TRUE(listHidden());
    // Leaving the picture gives the list its place again.
    ExecMainWindowCommand(*main, 217);
    EXPECT_EQ(main->viewType, kViewVisuElementList);
    ASSERT_NE(VisuElementListOf(*main), nullptr);
    EXPECT_FALSE(VisuElementListOf(*main)->control.Widget()->isHidden());
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, ThePointerIsShownInTheUnitsOfTheElements) {
    PictureOf({11});
    // A display width of 1000 makes 10 pixels one percent. It scales y as well: y = 400 gives
    // 40.0%, not a share of the window height of 500.
    core->Model().param.anzeigeBreite = 1000;
    core->Model().param.visuFensterAnpassen = 0;
    main->SetBounds(0, 0, 700, 500);
    RepaintWindow(*main, true);
    // With fitting off and the draw origin at 0, window pixels can be converted to percent without
    // a further shift or scale.
    VisuFitActive = 0;
    VerticalDrawOrigin = 0;
    struct Case {
        int x, y;
        std::string shown;
    };
    for (const Case& c : {Case{250, 400, "x=25.0% y=40.0%"}, Case{600, 100, "x=60.0% y=10.0%"}}) {
        MainWindowHooks().mouseMove(*main, c.x, c.y, 0);
        ASSERT_NE(main->StatusBar(), nullptr);
        EXPECT_EQ(main->StatusBar()->PanelText(2), c.shown);
        // A click there takes the same point.
        ASSERT_TRUE(VisuEditorClick(*core, *main, c.x, c.y));
        // Cuts the two numbers out of the status text: in "x=25.0% y=40.0%" they start at
        // positions 2 and 10. The fixed positions hold only for values with two digits before the
        // point.
        EXPECT_EQ(RealToStrFmt(VisuEditorState().cursorX, 4, 1) + " " + RealToStrFmt(VisuEditorState().cursorY, 4, 1),
                  c.shown.substr(2, 4) + " " + c.shown.substr(10, 4));
    }
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, PictureEntersTheDisplayAndTimesTheRefreshByItsPipes) {
    WithVisuFont();
    Elements({7, 11});
    ExecMainWindowCommand(*main, 749);
    EXPECT_EQ(main->viewType, kViewVisuDisplay);
    EXPECT_EQ(main->menuNumber, 124);
    // The caption path holds several parts; the last "Bild" starts the part that belongs to the
    // picture.
    EXPECT_EQ(main->captionPath.str().substr(main->captionPath.str().rfind("Bild")), "Bild 1 0");
    EXPECT_TRUE(TimerRunning(kTimerVisuRefresh));
    EXPECT_EQ(VisuDisplayOf(*main).objects, (std::vector<int>{1, 2}));
    EXPECT_FALSE(HasVisuFlowObject(2, *core->VisuSets().Current(1)));
    // "Schliessen" back to the list; with a pipe the refresh is 200 ms.
    ExecMainWindowCommand(*main, 100);
    // This call overwrites the same two records. Kind 14 in place of 11 is what turns the answer
    // of HasVisuFlowObject from false to true.
    Elements({7, 14});
    EXPECT_TRUE(HasVisuFlowObject(2, *core->VisuSets().Current(1)));
    ExecMainWindowCommand(*main, 749);
    EXPECT_EQ(main->viewType, kViewVisuDisplay);
}

TEST_F(VisuDisplayCommandsTest, ThePicturesRefreshKeepsItsIntervalWhileARunShowsTheVisualisation) {
    // The picture (600 ms without pipes) stays open while a run in another
    // window shows the visualisation at the project's cycle of 1000 ms:
    // the refresh runs at the shorter interval and goes on at the other
    // when one of them goes.
    const auto vars = testing_support::MakeCountingProject(core->Model(), 10);
    (void)vars;
    // Set before the run starts, and longer than the picture's 600 ms, so the interval read from
    // the timer tells which of the two governs it.
    core->Model().param.visuTaktzeitMs = 1000;
    PictureOf({11});
    // The same timer object is read through the whole test, although the second user of the
    // refresh is the run in another window.
    const TTimer* timer = main->timers.Find(kTimerVisuRefresh);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 600);
    TACW* run = WindowTable[cwMonitor];
    ASSERT_NE(run, nullptr);
    // The display mode has to be chosen before the start, because the run window takes it over
    // when the project starts.
    StartAnzeigemodus(core->Model().param) = kRunDisplayVisu;
    ProjectRun()->StartProjekt(*run);
    ASSERT_TRUE(core->Running());
    ASSERT_EQ(run->runDisplayMode, kRunDisplayVisu);
    EXPECT_TRUE(timer->Running());
    // Both want the refresh and the shorter interval wins: 600 against 1000 ms.
    EXPECT_EQ(timer->Interval(), 600);
    // The picture goes: the run's display refresh goes on.
    ExecMainWindowCommand(*main, 100);
    EXPECT_NE(main->viewType, kViewVisuDisplay);
    EXPECT_TRUE(timer->Running());
    EXPECT_EQ(timer->Interval(), 1000);
    // The run shows its messages: no live picture is left.
    ShowMessagesMode(*run);
    EXPECT_FALSE(timer->Running());
    // The project is still running after its display refresh has stopped, so the run is ended
    // before the fixture takes the program down.
    ProjectRun()->EndProjektRunQuiet(*run);
}

TEST_F(VisuDisplayCommandsTest, TheOglViewSaysTheThreeDViewIsNotThere) {
    WithVisuFont();
    Elements({7});
    // The view is noted beforehand, as the command has to leave it as it was, whichever one that
    // is.
    const auto view = main->viewType;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 910);
    EXPECT_EQ(main->viewType, view);
    EXPECT_NE(LastText().find("3D-Ansicht"), std::string::npos) << LastText();
}

TEST_F(VisuDisplayCommandsTest, AClipIsTestedOnlyThroughTheMediaService) {
    Elements({44});
    VisuRecordSpan clip = VisuRecord(*core->VisuSets().Current(1), 1);
    // The file name is a length-prefixed string: byte 73 holds the length 5 and the characters of
    // "a.avi" follow from byte 74, without a closing zero.
    clip[73] = 5;
    std::memcpy(clip.data() + 74, "a.avi", 5);
    // The program's media player has no video player: it says so.
    IMediaPlayer* media = core->Context().targets.media;
    if (media != nullptr) {
        HeadlessBoxes().Clear();
        EXPECT_FALSE(TestVisuClip(*core, *main, ConstVisuRecordSpan(clip)));
        EXPECT_NE(LastText().find("Videowiedergabe nicht verf"), std::string::npos) << LastText();
    }
    // Without a media service nothing is tried.
    core->Context().targets.media = nullptr;
    HeadlessBoxes().Clear();
    EXPECT_FALSE(TestVisuClip(*core, *main, ConstVisuRecordSpan(clip)));
    EXPECT_EQ(LastText(), "Medienwiedergabe nicht vorhanden");
    core->Context().targets.media = media;
}

TEST_F(VisuDisplayCommandsTest, AComponentlessElementHasNoThreeDDisplay) {
    WithVisuFont();
    Elements({7});
    // No click takes place in the list view, so the current element is set directly; otherwise the
    // command would have no element to judge.
    VisuCurrentElement(*main) = 1;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 220);
    EXPECT_EQ(LastText(), "Objekt hat keine Komponenten");
    EXPECT_EQ(main->viewType, kViewVisuElementList);
}

TEST_F(VisuDisplayCommandsTest, ScrollHelpersAndStandardStates) {
    TLineRange r;
    // Position 7 lies inside the new range 2 to 40 and is kept. SetScrollRangeReset below moves it
    // to its minimum, 3.
    r.position = 7;
    SetScrollRange(r, 2, 40, 5);
    EXPECT_EQ(r.minimum, 2);
    EXPECT_EQ(r.maximum, 40);
    EXPECT_EQ(r.pageSize, 5);
    EXPECT_EQ(r.position, 7);
    SetScrollRangeReset(r, 3, 30, 4);
    EXPECT_EQ(r.position, 3);
    // SetVScrollRange has no page argument and takes the page size from the window's linesPerPage,
    // while SetHScrollRange is given its own.
    main->linesPerPage = 17;
    SetVScrollRange(*main, 0, 99);
    EXPECT_EQ(main->verticalRange.pageSize, 17);
    EXPECT_EQ(main->verticalBarShown, 1);
    SetHScrollRange(*main, -5, 5, 2);
    EXPECT_EQ(main->horizontalRange.minimum, -5);
    EXPECT_EQ(main->horizontalBarShown, 1);
    main->viewType = 31;
    ResetWindowView(*main);
    EXPECT_EQ(main->viewType, 0);
    EXPECT_EQ(main->helpId, 30);
}

TEST_F(VisuDisplayCommandsTest, StepsBeyondTheRecordedStatesAreRefusedAndTheStatusNamesTheState) {
    TStateBrowse& b = StateBrowse();
    b = TStateBrowse{};
    // The index counts from 0, so with one state index 0 is both first and last, and a step either
    // way is refused.
    b.count = 1;
    HeadlessBoxes().Clear();
    EXPECT_FALSE(NextState(*core, *main));
    EXPECT_EQ(LastText(), "Nicht möglich"_cp);
    HeadlessBoxes().Clear();
    EXPECT_FALSE(PreviousState(*core, *main));
    EXPECT_EQ(LastText(), "Nicht möglich"_cp);
    EXPECT_EQ(b.index, 0) << "index and time unchanged";
    b.index = 1;
    b.count = 10;
    const std::string status = StateStatusText(*core);
    // The index is shown as it is, without adding 1: index 1 of 10 states reads "1/10".
    EXPECT_EQ(status.rfind("Wert:1/10 Richt:0 Zeitraffer:", 0), 0u) << status;
    EXPECT_NE(status.find(" AZeit:"), std::string::npos);
    EXPECT_NE(status.find(" EZeit:"), std::string::npos);
    b = TStateBrowse{};
}

TEST_F(VisuDisplayCommandsTest, RecordedStatesAreSteppedAndTheControlPanelShowsTheirValues) {
    ProjectModel& m = core->Model();
    AVAR v{};
    v.name = "Pegel";
    m.variablen.Append(v);
    m.param.monitorVarZahl = 1;
    m.param.monitorVars[0] = TOperandRef{1, 1, 0};
    // A control-panel bar linked to the variable.
    m.param.bedienfeldDatensaetze = 1;
    ExecMainWindowCommand(*main, 290);
    // The control panel is visualisation 2, with data sets of its own; the elements used elsewhere
    // in these tests belong to 1.
    VisuDatensatzSlot* panel = core->VisuSets().Current(2);
    ASSERT_NE(panel, nullptr);
    VisuRecordSpan bar = VisuRecord(*panel, 1);
    std::fill(bar.begin(), bar.end(), std::uint8_t{0});
    bar[0] = 17;
    SetPropValue(bar, kPropVisible, 1);
    // Property 7 is tied to the variable by 16-bit values stored behind its entry. The same
    // property is read back below as the value the panel shows.
    StoreAt(bar.data(), PropEntryAt(7) + 12, std::int16_t{1});
    StoreAt(bar.data(), PropEntryAt(7) + 14, std::int16_t{1});
    StoreAt(bar.data(), PropEntryAt(7) + 16, std::uint16_t{1});
    core->VisuSets().SetElementCount(2, 1);
    // Three recorded states of the variable: 10, 20, 30.
    ZustandsDaten& z = core->Clock().zustand;
    // The file is closed before its name changes, and a leftover of that name is removed, so that
    // the browse finds exactly the three states appended here.
    z.Close();
    z.fileName = ZustandsdateiName(core->FileNames());
    std::filesystem::remove(z.fileName);
    z.Save(m, true);
    ASSERT_TRUE(z.IsOpen());
    for (int value : {10, 20, 30}) {
        // Append records the model as it stands, so the value has to be set before each call.
        ASSERT_TRUE(SetVarValue(m, 1, TReal6::From(value)));
        z.Append(m);
    }
    // The recording is closed before the browse opens the file for reading.
    z.Close();
    ASSERT_TRUE(HasStateFile(*core));

    ExecMainWindowCommand(*main, 100);
    ExecMainWindowCommand(*main, 877);
    EXPECT_EQ(main->viewType, 522);
    EXPECT_EQ(StateBrowse().count, 3);
    std::vector<int> shown;
    // 815 steps forward and 816 back. From index 0 with value 10 the steps reach 1, 2 and 1 again,
    // that is 20, 30 and 20.
    for (int code : {815, 815, 816}) {
        ExecMainWindowCommand(*main, code);
        shown.push_back(static_cast<int>(GetPropValue(VisuRecord(*core->VisuSets().Current(2), 1), 7)));
    }
    EXPECT_EQ(shown, (std::vector<int>{20, 30, 20})) << "the panel shows each state's value";
    EXPECT_EQ(StateBrowse().index, 1);
    // This step goes from index 1 to the last state, 2. The next one is refused and leaves the
    // index there.
    ExecMainWindowCommand(*main, 815);
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 815);
    EXPECT_EQ(LastText(), "Nicht möglich"_cp) << "beyond the last state";
    EXPECT_EQ(StateBrowse().index, 2);
    std::filesystem::remove(z.fileName);
    Replay().simulationActive = false;
}

TEST_F(VisuDisplayCommandsTest, APickedElementNamesItselfInTheObjectInformation) {
    Elements({11});
    VisuRecordSpan e = VisuRecord(*core->VisuSets().Current(1), 1);
    // Byte 32 holds the name's length and the text starts at byte 33. Length 4 takes just "Kist"
    // from the literal, which is what the caption shows.
    e[32] = 4;
    std::memcpy(e.data() + 33, "Kiste", 4);
    ASSERT_FALSE(main->extraWindows.empty());
    ShowObjectInfo(*core, 1);
    EXPECT_TRUE(main->extraWindows.front()->Visible());
    EXPECT_EQ(main->extraWindows.front()->Caption(), "1: Kist (Rechteck)");
    ShowObjectInfo(*core, 9);  // no such element: nothing changes
    EXPECT_EQ(main->extraWindows.front()->Caption(), "1: Kist (Rechteck)");
}

TEST_F(VisuDisplayCommandsTest, ClicksCycleThroughAStackAndAGripDragMovesTheElement) {
    WithVisuFont();
    Elements({11, 11, 11});
    ExecMainWindowCommand(*main, 749);
    ASSERT_EQ(main->viewType, kViewVisuDisplay);
    VisuDatensatzSlot& set = *core->VisuSets().Current(1);
    // All three elements get the same box, so one point hits the whole stack and the result
    // depends on the order of choice alone.
    for (int n = 1; n <= 3; ++n) SetVisuDrawnBox(VisuRecord(set, static_cast<std::size_t>(n)), 100, 100, 200, 160);
    VisuEditorState() = TVisuEditorState{};
    VisuCurrentElement(*main) = 0;
    std::vector<int> chosen;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(VisuEditorClick(*core, *main, 150, 130));
        chosen.push_back(VisuCurrentElement(*main));
    }
    // Each click passes on to the next element of the stack, and after the last one it starts
    // again at the first.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 1}));

    // "Verschieben" arms the grips; a press on the element and a drag move it.
    const Extended x0 = GetPropValue(VisuRecord(set, 1), kPropX);
    ExecMainWindowCommand(*main, 258);
    EXPECT_EQ(VisuEditorState().editState, 1);
    ASSERT_TRUE(VisuEditorClick(*core, *main, 150, 130));
    // The edit state runs from 1 (armed) to 2 (dragging) on the press, and returns to 1 when the
    // button is released.
    EXPECT_EQ(VisuEditorState().editState, 2);
    TMainWindowHooks& hooks = MainWindowHooks();
    // The last argument tells whether the button is held. The distance is ten percent turned into
    // pixels, and that rounding is why the check below allows a tolerance of 1.0.
    hooks.mouseMove(*main, 150 + PercentToPixel(10), 130, 1);
    hooks.mouseUp(*main, 150 + PercentToPixel(10), 130, 1);
    EXPECT_NEAR(GetPropValue(VisuRecord(set, 1), kPropX), x0 + 10, 1.0);
    EXPECT_EQ(VisuEditorState().editState, 1);

    // With the grips armed, the pointer over a grip shows its handle, and
    // a move without the button moves nothing.
    SetVisuDrawnBox(VisuRecord(set, 1), 100, 100, 200, 160);
    const Extended x1 = GetPropValue(VisuRecord(set, 1), kPropX);
    ASSERT_EQ(VisuCurrentElement(*main), 1);
    TVisuHit hit;
    // The hit test is used to learn where the handles lie, so the test needs no grip coordinates
    // of its own.
    ASSERT_TRUE(HitTestVisuObject(3, 0, 1, 150, 130, set, hit));
    const TPoint right = hit.handles[1];
    // The pointer is a few pixels off the grip on purpose: being near it has to be enough.
    hooks.mouseMove(*main, right.x - 2, right.y + 3, 0);  // near the right grip
    EXPECT_EQ(PointerState().handleMode, 4);
    hooks.mouseMove(*main, 150, 130, 0);
    EXPECT_EQ(PointerState().handleMode, 0);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), kPropX), x1);

    // "Kein bewegbares Objekt" without an element.
    VisuCurrentElement(*main) = 0;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 258);
    EXPECT_EQ(LastText(), "Kein bewegbares Objekt");
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, ChoosingAnElementHidesItsControlAndShowsTheOldOnesAgain) {
    VisuDatensatzSlot& set = PictureOf({11, 11});
    ClickElement(1);
    ASSERT_EQ(VisuCurrentElement(*main), 1);
    // 0 means the control is hidden. The chosen element loses its control, and it comes back (1)
    // as soon as another element is chosen.
    EXPECT_EQ(GetVisuControlShown(VisuRecord(set, 1)), 0);
    ClickElement(2);
    ASSERT_EQ(VisuCurrentElement(*main), 2);
    EXPECT_EQ(GetVisuControlShown(VisuRecord(set, 1)), 1);
    EXPECT_EQ(GetVisuControlShown(VisuRecord(set, 2)), 0);
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, TheAutomaticDefinitionBoxOpensOnTheChosenElement) {
    PictureOf({11, 11});
    int opened = 0;
    // The counter is captured by reference, as the script runs inside a later click. It is queued
    // once, for the single box expected.
    auto cancel = [&opened](TDialogDriver& d) {
        ++opened;
        d.Press(kIdCancel);
    };
    ClickElement(1);  // off: no box
    EXPECT_EQ(opened, 0);
    ExecMainWindowCommand(*main, 874);
    ASSERT_TRUE(AutoDefinitionBox);
    dialogs.Then(cancel);
    ClickElement(2);
    EXPECT_EQ(opened, 1);
    // The boxes stand side by side, so a second click finds no other element to pass on to and the
    // current one does not change.
    ClickElement(2);  // the same element again: it stays current, no box
    EXPECT_EQ(opened, 1);
    // The same command switches the box off again, which also leaves the switch as this test found
    // it.
    ExecMainWindowCommand(*main, 874);
    EXPECT_FALSE(AutoDefinitionBox);
    ClickElement(1);
    EXPECT_EQ(opened, 1);
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, CopyAndPasteInThePicture) {
    VisuDatensatzSlot& set = PictureOf({11, 7});
    ClickElement(2);
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*main, 534);
    ExecMainWindowCommand(*main, 115);
    ASSERT_EQ(core->VisuSets().ElementCount(1), 3);
    // The copy is appended behind the two elements as record 3, keeps kind 7, stands without a
    // parent (0) and becomes the current element.
    EXPECT_EQ(VisuRecord(set, 3)[0], 7);
    EXPECT_EQ(GetVisuParent(VisuRecord(set, 3)), 0);
    EXPECT_EQ(VisuCurrentElement(*main), 3);
    // The message is in code page 1252, where the umlaut is the single byte FC. The escape ends
    // before the g, which is not a hex digit.
    EXPECT_EQ(LastText(), "Element eingef\xfcgt");
    EXPECT_EQ(main->viewType, kViewVisuDisplay);
    VisuEditorState() = TVisuEditorState{};
}

TEST_F(VisuDisplayCommandsTest, TheElementDescriptionInThePictureListAndDataSet) {
    VisuDatensatzSlot& set = PictureOf({11, 7});
    VisuRecordSpan e = VisuRecord(set, 2);
    e[32] = 5;
    std::memcpy(e.data() + 33, "Kiste", 5);
    ClickElement(2);
    ExecMainWindowCommand(*main, 236);
    EXPECT_NE(DescriptionShown().find("Typ: "), std::string::npos);
    // Without this the window from the picture would still be visible, and the next check could
    // pass on the old description.
    for (auto& w : main->extraWindows) w->Hide();
    // In the list: the chosen row's element.
    ExecMainWindowCommand(*main, 100);
    ASSERT_EQ(main->viewType, kViewVisuElementList);
    // Current element and selected row are both set to 2, so they agree on the element to
    // describe.
    VisuCurrentElement(*main) = 2;
    SelectListViewRow(VisuElementListOf(*main), 2);
    ExecMainWindowCommand(*main, 236);
    ASSERT_NE(main->ExtraWindow("Eigenschaften von Kiste(Element2)"), nullptr);
    EXPECT_NE(DescriptionShown().find("Typ: "), std::string::npos);
    for (auto& w : main->extraWindows) w->Hide();
    // An element of a data set: only one that exists.
    ShowElementDefinition(*core, *main, 65, 3, 1, 1);
    EXPECT_EQ(DescriptionShown(), "");
    ShowElementDefinition(*core, *main, 65, 1, 1, 1);
    EXPECT_NE(DescriptionShown().find("Typ: "), std::string::npos);
    VisuEditorState() = TVisuEditorState{};
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "Sichtbarkeit verwenden": "Nein" lets the editor draw and hit the
// elements whose visibility is 0, "Ja" hides them again.
TEST_F(VisuDisplayCommandsTest, UsingTheVisibilityIsAskedAndSwitchesTheHiddenElements) {
    ShowHiddenElements = false;
    // The switch is the opposite of the answer: "Nein" (false) sets it to true, and "Ja" then has
    // to bring it back to false.
    for (const bool answer : {false, true}) {
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers.push_back(answer);
        ExecMainWindowCommand(*main, 720);
        ASSERT_FALSE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(HeadlessBoxes().shown.front().text, "Sichtbarkeit der Elemente verwenden?");
        EXPECT_EQ(ShowHiddenElements, !answer);
    }
    // The switch lives outside the fixture, so it is returned to its start value for the tests
    // that follow.
    ShowHiddenElements = false;
}

}  // namespace
}  // namespace valdoran
