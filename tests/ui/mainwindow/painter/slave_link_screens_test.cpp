// The slave link's screens in the program that main() starts: the
// connection view (43) line by line for each state of the link, drawn as
// calls and into an image, painted while the line's worker changes the
// connection, and the master/slave lines of the run overview.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_exchange.h"

#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/captions.h"
#include "platform/qt_canvas.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "ui/mainwindow/painter/slave_link_screens.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"

namespace valdoran {
namespace {

// Fixture for the slave link's views. SlaveLinkScreenSource() is a global callable that hands the
// view the state to draw; tests put a lambda there, paint, and compare the texts with their pixel
// positions.
class SlaveLinkScreensTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        // The lambda may refer to a local variable of the test, which is gone by now. It is
        // dropped before the base class takes the program down, so that no later paint can call
        // it.
        SlaveLinkScreenSource() = nullptr;
        CoreWindowProgramTest::TearDown();
    }
    // The texts drawn, "x,y text" per line.
    std::vector<std::string> Texts(TACW& window) {
        RecordingCanvas canvas(1000, 700);
        PaintWindow(window, canvas);
        std::vector<std::string> texts;
        // "TextOut " is eight characters long, so "TextOut 20,40 Master" is stored as "20,40
        // Master".
        for (const std::string& call : canvas.CallsOf("TextOut")) texts.push_back(call.substr(8));
        return texts;
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        // The line break after each text keeps a search from matching across two separate draws.
        for (const auto& t : texts) all += t + "\n";
        return all;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& part) {
        return Joined(texts).find(part) != std::string::npos;
    }
    // The text drawn that contains the part: its x and y.
    static std::pair<int, int> At(const std::vector<std::string>& texts, const std::string& part) {
        for (const std::string& t : texts) {
            if (t.find(part) == std::string::npos) continue;
            const auto comma = t.find(',');
            // std::stoi stops at the first character that is not a digit, so the text behind y
            // need not be cut off: "20,40 Master" gives 20 and 40.
            return {std::stoi(t.substr(0, comma)), std::stoi(t.substr(comma + 1))};
        }
        // Marks a text that was not drawn. Differences between two missing texts come out as 0, so
        // callers that calculate with the result have to rule that out.
        return {-1, -1};
    }
    // Compares the whole text behind the first blank, the one that ends the coordinates. "Master"
    // thus matches "20,40 Master" but not "20,60 Master-Projektdatei:", where At() would take
    // whichever was drawn first.
    static std::pair<int, int> AtExact(const std::vector<std::string>& texts, const std::string& text) {
        for (const std::string& t : texts) {
            const auto blank = t.find(' ');
            if (t.substr(blank + 1) != text) continue;
            const auto comma = t.find(',');
            return {std::stoi(t.substr(0, comma)), std::stoi(t.substr(comma + 1))};
        }
        return {-1, -1};
    }
    // A connected link with an active project whose numbers agree (4711) while the versions differ
    // (3 and 2), so the version is the one mismatch the view can report. Tests change single
    // fields of the returned copy.
    TSlaveLinkScreen Loaded() {
        TSlaveLinkScreen s;
        s.connected = true;
        s.programKind = 1;
        s.programPath = "C:\\OSTREL\\ANLAGE.EXE";
        s.projectActive = true;
        s.masterProjectFile = "C:\\PRJ\\ANLAGE";
        s.masterNumber = s.slaveNumber = 4711;
        s.masterVersion = 3;
        s.slaveVersion = 2;
        return s;
    }
};

TEST_F(SlaveLinkScreensTest, WithoutAConnectionTheViewShowsOneLine) {
    TAW& main = StartProgram();
    SetView(main, 43, 190);
    std::vector<std::string> texts = Texts(main);
    ASSERT_EQ(texts.size(), 1u) << Joined(texts);
    EXPECT_TRUE(Has(texts, "Keine Verbindung"));

    TSlaveLinkScreen watched;
    // The signal state is appended to the same text, so the view still draws exactly one line.
    watched.dataSignalWatched = true;
    SlaveLinkScreenSource() = [watched] { return watched; };
    texts = Texts(main);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(Has(texts, "Keine Verbindung  Datensignal fehlt"));
}

TEST_F(SlaveLinkScreensTest, TheSlaveProgramWithItsProjectNumbersAndTheVersionThatDiffers) {
    TAW& main = StartProgram();
    SetView(main, 43, 190);
    TSlaveLinkScreen s = Loaded();
    s.statusErrors = 2;
    s.dataSignalWatched = true;
    s.dataSignal = true;
    SlaveLinkScreenSource() = [s] { return s; };
    const std::vector<std::string> texts = Texts(main);
    const std::string all = Joined(texts);
    // "Statusabfrage " and "2. Fehler" are listed apart because they are drawn by separate calls.
    // The program path is expected split into file name and folder.
    for (const char* line : {"Verbindung besteht  Datensignal ok", "Statusabfrage ", "2. Fehler",
                             "Auf Slaverechner geladen:", "Programm ANLAGE.EXE (C:\\OSTREL)",
                             "Projekt aktiv", "Master-Projektdatei:", "C:\\PRJ\\ANLAGE", "Master",
                             "Slave", "Projekt-Nr:", "4711", "Projekt-Version:",
                             "Slave-Projektversion falsch"})
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
    EXPECT_EQ(all.find("Slave-Projektnr falsch"), std::string::npos);
    // Row by row from row 1: the status line, the query, the program, ...
    const int row1 = At(texts, "Verbindung besteht").second;
    // The row height is measured instead of assumed: the query stands one row below the status
    // line. With rows of 16 pixels the project version, seven rows down, would be expected 112
    // pixels below row 1.
    const int step = At(texts, "Statusabfrage").second - row1;
    // If both texts were missing, At() would give -1 twice and a step of 0, and the multiples
    // below would mean nothing.
    ASSERT_GT(step, 0);
    EXPECT_EQ(At(texts, "Auf Slaverechner").second, row1 + 2 * step);
    EXPECT_EQ(At(texts, "Projekt-Version:").second, row1 + 7 * step);
    EXPECT_EQ(At(texts, "Slave-Projektversion falsch").second, row1 + 8 * step);
    // The count stands 4 columns after "Statusabfrage ".
    EXPECT_GT(At(texts, "2. Fehler").first, At(texts, "Statusabfrage").first);
    // The slave's column right of the master's.
    EXPECT_GT(AtExact(texts, "Slave").first, AtExact(texts, "Master").first);
    EXPECT_EQ(AtExact(texts, "Slave").second, AtExact(texts, "Master").second);
}

TEST_F(SlaveLinkScreensTest, TheControlProgramAloneAndAnUnknownProgram) {
    TAW& main = StartProgram();
    SetView(main, 43, 190);
    TSlaveLinkScreen s;
    s.connected = true;
    s.programKind = 0;
    s.programPath = "C:\\OSTREL\\ANLAGE.EXE";
    // Captured by reference, unlike in the other tests: each later change to s shows in the next
    // paint without setting the source again.
    SlaveLinkScreenSource() = [&s] { return s; };
    std::vector<std::string> texts = Texts(main);
    EXPECT_TRUE(Has(texts, "Statusabfrage ok"));
    // For kind 0 the full path stands in the brackets, file name included; kind 1 splits it.
    EXPECT_TRUE(Has(texts, "OstrelCtl (C:\\OSTREL\\ANLAGE.EXE)"));
    EXPECT_TRUE(Has(texts, "Autostart nicht aktiv"));
    EXPECT_FALSE(Has(texts, "Projekt-Nr:"));
    s.autostart = true;
    EXPECT_TRUE(Has(Texts(main), "Autostart aktiv"));
    s.programKind = 3;
    texts = Texts(main);
    EXPECT_TRUE(Has(texts, " unbekannt"));
    // Starts again from the loaded state, which also undoes the kind and the autostart set above.
    s = Loaded();
    // Now both differ, 12 against 4711 and version 2 against 3. The number takes precedence and
    // the version message is left out.
    s.slaveNumber = 12;
    texts = Texts(main);
    EXPECT_TRUE(Has(texts, "Slave-Projektnr falsch"));
    EXPECT_FALSE(Has(texts, "Slave-Projektversion falsch"));
}

// Drawn into an image: text in the rows it names, shaded rows between.
TEST_F(SlaveLinkScreensTest, TheConnectionViewIsDrawnIntoAnImage) {
    TAW& main = StartProgram();
    SetView(main, 43, 190);
    const TSlaveLinkScreen s = Loaded();
    SlaveLinkScreenSource() = [s] { return s; };
    QImage image(800, 400, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the white ground makes sure that dark pixels come from
    // the paint.
    image.fill(Qt::white);
    QtCanvas canvas(image);
    PaintWindow(main, canvas);
    // At least 1, because a line height of 0 would make the rows empty and each count 0.
    const int lineHeight = std::max<int>(TextScreen.LineHeight, 1);
    // Counts the dark pixels of a row, counted from 1, in the left 400 columns. With a line height
    // of 20, row 2 covers y 20 to 39. The limit of 100 keeps light shading out of the count.
    const auto inked = [&](int row) {
        int dark = 0;
        for (int y = (row - 1) * lineHeight; y < row * lineHeight && y < image.height(); ++y)
            for (int x = 0; x < 400; ++x) dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    // Row 9 is the last one with text, the message about the differing version; row 12 lies below
    // it and must stay free of ink.
    for (int row = 1; row <= 9; ++row) EXPECT_GT(inked(row), 10) << "row " << row;
    EXPECT_EQ(inked(12), 0);
}

// The view is painted while an exchange on the worker watches the line
// (the idle pass: the port is closed, so the line watch ends): the painter
// shows what the worker published and never reads the connection state
// the worker is writing.
TEST_F(SlaveLinkScreensTest, ThePaintDuringAnExchangeShowsWhatTheWorkerPublished) {
    TAW& main = StartProgram();
    SetView(main, 43, 190);
    CloseComPort(CurrentComParam());
    SlaveConnectionFlags().lineWatch = true;
    // The starting point: the watch is still on, so the missing signal is reported. The same text
    // must be gone once the worker has ended the watch.
    EXPECT_TRUE(Has(Texts(main), "Keine Verbindung  Datensignal fehlt"));
    // Handshake between the threads: 0 while the worker updates the state, 1 when it has finished
    // and waits, 2 when the test lets it go.
    std::atomic<int> phase{0};
    ASSERT_TRUE(RunSlaveExchange({"", false},
                                 [&phase] {
                                     // The pauses stretch the updates over at least 100 ms, so
                                     // that paints on the main thread fall between them.
                                     for (int i = 0; i < 100; ++i) {
                                         int changed = 0;
                                         UpdateConnectionState(changed);
                                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                     }
                                     // Set only after the last update, so a paint that follows it
                                     // sees the final state while the exchange is still open.
                                     phase = 1;
                                     while (phase != 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 },
                                 {}));
    while (phase != 1) Texts(main);  // painted while the worker writes
    // The worker is held in its waiting loop here, so this paint surely happens during the
    // exchange.
    const std::vector<std::string> during = Texts(main);
    EXPECT_TRUE(Has(during, "Keine Verbindung")) << Joined(during);
    EXPECT_FALSE(Has(during, "Datensignal fehlt")) << Joined(during);  // the watch ended on the worker
    // Without this the worker would wait for ever and the Join below would not return.
    phase = 2;
    // Events are processed while waiting for the end of the exchange. 500 rounds of at most 10 ms
    // limit this loop to about five seconds.
    for (int i = 0; i < 500 && SlaveExchangeRunning(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ComWorker().Join();
    // One more pass after the join, to deliver what the worker may have posted just before it
    // ended.
    QCoreApplication::processEvents();
    EXPECT_FALSE(SlaveExchangeRunning());
    const std::vector<std::string> after = Texts(main);
    EXPECT_TRUE(Has(after, "Keine Verbindung")) << Joined(after);
    EXPECT_FALSE(Has(after, "Datensignal fehlt")) << Joined(after);
}

TEST_F(SlaveLinkScreensTest, TheMasterSlaveLines) {
    StartProgram();
    RecordingCanvas canvas(1000, 700);
    // DrawMasterSlaveLines takes no canvas and draws on the global output target. The target is
    // released again below, before the local canvas goes out of scope.
    SetOutputTarget(&canvas, 1000, 700);
    TMasterSlaveLines l;
    l.mode = 1;
    l.statusErrors = 2;
    l.statusReads = 40;
    l.lastStatusError = 3;
    l.readErrors = 1;
    l.reads = 9;
    l.lastReadError = 4;
    l.writeErrors = 0;
    l.writes = 8;
    l.otherLoaded = true;
    // The result is the next free row. Mode 1 draws four lines from row 5 and gives 9, mode 2 two
    // lines from row 9 and gives 11, and mode 0 draws nothing and gives its start row back.
    EXPECT_EQ(DrawMasterSlaveLines(5, l), 9);
    l.mode = 2;
    l.otherActive = true;
    EXPECT_EQ(DrawMasterSlaveLines(9, l), 11);
    l.mode = 0;
    EXPECT_EQ(DrawMasterSlaveLines(11, l), 11);
    SetOutputTarget(nullptr);
    std::string all;
    for (const std::string& c : canvas.CallsOf("TextOut")) all += c + "\n";
    // The counts read errors/accesses, so 2 of 40 is "2/40". The entry that ends in a line break
    // matches only a text that stops after the counts, which is mode 2's; mode 1's goes on with "
    // Akt-Err:3".
    for (const std::string& line : std::vector<std::string>{"StatusDatenfehler: 2/40 Akt-Err:3", "ComVarReadfehler: 1/9 Akt-Err:4",
          "ComVarWritefehler: 0/8", "Slave geladen: " + BoolToYesNoStr(true),
          "StatusDatenfehler: 2/40\n", "Master aktiv: " + BoolToYesNoStr(true)})
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
}

}  // namespace
}  // namespace valdoran
