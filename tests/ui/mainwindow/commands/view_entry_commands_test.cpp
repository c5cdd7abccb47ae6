// The commands that enter the information views, sent as their menu
// options send them in the program that main() starts: each enters its
// view with its menu, and the view paints what belongs to it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/storage_process_list.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

class ViewEntryCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void OneStorageProcess() {
        ProjectModel& m = core->Model();
        m.speicherprozesse.SetCount(1);
        m.speicherprozesse[1].name = "MESSUNG";
        m.speicherprozesse[1].intervall = 100.0L;
    }
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
};

TEST_F(ViewEntryCommandsTest, EachCommandEntersItsViewWithItsMenuAndTheViewPaints) {
    TAW& main = StartProgram();
    OneStorageProcess();
    struct Case {
        TCommandCode code;
        bool child;
        std::uint16_t view;
        std::uint16_t menu;
        const char* caption;
        std::string painted;
    } cases[] = {
        {454, false, 18, 230, "Speicherprozesse", "MESSUNG"},
        {854, true, 509, 157, "Messdatenmonitor", "Speicherprozess:"},
        {455, true, 25, 123, "Test", "Kamerasteuerung"},
        {278, false, 77, 171, "", ""},
    };
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        if (c.code == 854) {
            ASSERT_EQ(main.viewType, 18) << "the storage-process view chooses";
        }
        if (c.child)
            ExecChildWindowCommand(main, c.code);
        else
            ExecMainWindowCommand(main, c.code);
        EXPECT_EQ(main.viewType, c.view) << c.code << ": " << LastBox();
        EXPECT_EQ(main.menuNumber, c.menu) << c.code;
        EXPECT_EQ(LastViewCaption, c.caption) << c.code;
        const std::string text = Painted(main);
        EXPECT_EQ(text.find("wird noch nicht dargestellt"), std::string::npos) << c.code;
        if (!c.painted.empty()) {
            EXPECT_NE(text.find(c.painted), std::string::npos) << c.code << text;
        }
        if (c.code == 854) {
            EXPECT_EQ(main.currentLine, 1);
        }
        // The storage processes are the rows of the view's list control.
        if (c.code == 454) {
            const TElementListWindow* list = SpeicherprozessWindowList(main);
            ASSERT_NE(list, nullptr);
            EXPECT_NE(const_cast<TElementListWindow*>(list)->List()->control.SubItem(0, 3).find("MESSUNG"),
                      std::string::npos);
        }
    }
    // Each view goes back to the one it was entered from.
    for (int k = 0; k < 4; ++k) LeaveView(main);
    EXPECT_NE(main.viewType, 18);
}

// A list whose control went with a destroyed window (a later window may be
// made at its address) is left over: the view's paint and the lookup drop
// it instead of reaching into the control that is gone.
TEST_F(ViewEntryCommandsTest, AStorageProcessListWhoseControlIsGoneIsDropped) {
    TAW& main = StartProgram();
    OneStorageProcess();
    ExecMainWindowCommand(main, 454);
    ASSERT_EQ(main.viewType, 18) << LastBox();
    TElementListWindow* list = SpeicherprozessWindowList(main);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->List()->control.Widget(), nullptr);
    delete list->List()->control.Widget();
    EXPECT_NE(Painted(main).find("MESSUNG"), std::string::npos) << "the view's own drawing stays";
    EXPECT_EQ(SpeicherprozessWindowList(main), nullptr);
}

TEST_F(ViewEntryCommandsTest, WithoutAChosenStorageProcessTheMonitorIsNotPossible) {
    TAW& main = StartProgram();
    ExecMainWindowCommand(main, 454);
    EXPECT_EQ(main.viewType, 18) << "the view is there to make the first one";
    EXPECT_EQ(main.currentLine, 0);
    ExecChildWindowCommand(main, 854);
    EXPECT_EQ(main.viewType, 18);
    EXPECT_EQ(LastBox(), "Nicht möglich"_cp);
}

TEST_F(ViewEntryCommandsTest, TheTestViewIsNotEnteredWhileTheProjectHasErrors) {
    TAW& main = StartProgram();
    TAnweisungTable& t = *core->Model().anweisungen;
    t.count = 1;
    InitAnweisungRec(t.items[1]);
    SetRoutineText(t.items[1].text, "y = ;");
    ExecChildWindowCommand(main, 455);
    EXPECT_TRUE(BoxShown("Die Projektdaten sind fehlerhaft, Ausführung nicht möglich.!"_cp)) << LastBox();
    EXPECT_EQ(main.viewType, 45);
    EXPECT_EQ(main.menuNumber, 164);
}

// "Ausführen" shows the run settings the project will run with until it
// starts.
TEST_F(ViewEntryCommandsTest, TheRunParameterViewShowsTheRunSettings) {
    TAW& main = StartProgram();
    ExecMainWindowCommand(main, 210);
    EXPECT_EQ(main.viewType, 29);
    EXPECT_EQ(main.runDisplayMode, kRunDisplaySettings);
    EXPECT_NE(Painted(main).find("Kamerasteuerung"), std::string::npos);
}

}  // namespace
}  // namespace valdoran
