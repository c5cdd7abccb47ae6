// The text-line and message views in the program that main() starts: the
// communication log is shown only when it has lines, the connection view
// switches between its status and its log, the message lists show their
// title and lines, and the monitor views' text output is the text-line
// table.
#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/text/cp1252.h"
#include "project/link/text_line_table.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

// Fixture that paints a window on a recording canvas and searches the recorded text. The text-line
// table and ConnectionViewShowsComLog are global and outlive a test, so both are reset before and
// after each one; otherwise lines left over by one test would turn up in the next.
class LineListViewsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        TextLineTable().Clear();
        ConnectionViewShowsComLog = false;
    }
    void TearDown() override {
        TextLineTable().Clear();
        ConnectionViewShowsComLog = false;
        CoreWindowProgramTest::TearDown();
    }
    // Paints once on a fresh canvas and joins the recorded text calls, one per line, so the result
    // never holds text from an earlier paint.
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(LineListViewsTest, TheComLogIsShownOnlyWithLinesAndFromItsFirstVisibleLine) {
    TAW& main = StartProgram();
    // Kept for comparison: with an empty table the command must leave the view as it was and raise
    // the box instead.
    const std::uint16_t before = main.viewType;
    ExecMainWindowCommand(main, 277);
    EXPECT_EQ(main.viewType, before);
    EXPECT_EQ(LastBox(), "Com-Protokoll Nicht möglich"_cp);

    for (const char* line : {"ATZ", "OK", "ATD 0815"}) TextLineTable().Add(line);
    ExecMainWindowCommand(main, 277);
    ASSERT_EQ(main.viewType, 39);
    EXPECT_EQ(main.menuNumber, 202);
    EXPECT_EQ(main.verticalRange.maximum, 103);
    std::string text = Painted(main);
    EXPECT_TRUE(Has(text, "ATZ") && Has(text, "ATD 0815")) << text;
    // The position counts from 1: at 2 the first line "ATZ" is scrolled out and "OK", the second,
    // is the first one drawn.
    main.verticalRange.position = 2;
    text = Painted(main);
    EXPECT_FALSE(Has(text, "ATZ")) << text;
    EXPECT_TRUE(Has(text, "OK")) << text;
}

TEST_F(LineListViewsTest, TheConnectionViewSwitchesBetweenItsStatusAndItsLog) {
    TAW& main = StartProgram();
    TextLineTable().Add("RING");
    SetView(main, 43, 190);
    ExecMainWindowCommand(main, 288);
    EXPECT_TRUE(Has(Painted(main), "RING"));
    // "RING" is still in the table here, so its absence from the next paint comes from the switch
    // to the status and not from an empty log.
    ExecMainWindowCommand(main, 287);
    const std::string text = Painted(main);
    EXPECT_FALSE(Has(text, "RING")) << text;
    EXPECT_TRUE(Has(text, "Keine Verbindung")) << "the connection status: " << text;
}

TEST_F(LineListViewsTest, TheMessageListsShowTheirTitleAndLines) {
    TAW& main = StartProgram();
    SetView(main, kViewProtokoll, 171);
    // With no results yet the list draws a placeholder. The literal has an umlaut, so _cp is
    // needed to compare it in the encoding of the painted text.
    EXPECT_TRUE(Has(Painted(main), "keine Einträge"_cp));

    CheckResultList& list = core->Model().checkResults;
    list.AddPlainResultLine("Variable X nicht definiert");
    list.AddPlainResultLine("Schritt 3 ohne Bedingung");
    EXPECT_TRUE(Has(Painted(main), "Schritt 3 ohne Bedingung"));
    // View 45 takes its title from this call but shows the same result list: the lines added above
    // are not added again.
    EnterView(main, nullptr, 45, 171, "ExportProtokoll");
    const std::string text = Painted(main);
    EXPECT_TRUE(Has(text, "ExportProtokoll")) << text;
    EXPECT_TRUE(Has(text, "Variable X nicht definiert")) << text;
}

TEST_F(LineListViewsTest, TheMonitorViewsTextOutputIsTheTextLineTable) {
    TAW& main = StartProgram();
    TextLineTable().Add("Slave meldet Takt 12");
    for (const std::uint16_t view : {42, 522}) {
        SetView(main, view, 128);
        // Set after SetView, so that the mode holds for the paint that follows, whatever the view
        // change does to it.
        main.runDisplayMode = kRunDisplayTextOutput;
        EXPECT_TRUE(Has(Painted(main), "Slave meldet Takt 12")) << view;
        main.runDisplayMode = kRunDisplaySettings;
        EXPECT_FALSE(Has(Painted(main), "Kamerasteuerung")) << view;
    }
}

}  // namespace
}  // namespace valdoran
