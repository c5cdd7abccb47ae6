// The run protocol list, the protocol file and the message shortcuts.

#include "project/run/run_protocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/support/temp_folder.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

TEST(RunProtocol, FullListShiftsAndTextEntriesKeepTheirLines) {
    RunProtocol p;
    // The list holds 400 lines, so the 401st addition pushes out "Zeile 1" and moves the others up
    // by one. Position and count both stay at 400.
    for (int i = 1; i <= 401; ++i) p.AddProtokollText("Zeile " + std::to_string(i));
    EXPECT_EQ(p.Position(), 400);
    EXPECT_EQ(p.Count(), 400);
    EXPECT_EQ(p.Line(1), "Zeile 2");  // line 1 has gone
    EXPECT_EQ(p.Line(400), "Zeile 401");
    // Every kind-0 entry still points at its own text (line numbers are bytes).
    for (std::uint16_t n : {1, 2, 255, 256, 399, 400}) {
        EXPECT_EQ(p.Entry(n).kind, 0);
        // The entry keeps only the low byte of its line number: entry 256 holds 0 and entry 400
        // holds 144, the same byte as entry 144. TextOfEntry must still tell these apart, which is
        // why numbers on both sides of 256 are tried.
        EXPECT_EQ(p.Entry(n).line, static_cast<std::uint8_t>(n)) << n;
        // After the single shift, entry n carries the text that was added as number n + 1.
        EXPECT_EQ(p.TextOfEntry(n), "Zeile " + std::to_string(n + 1)) << n;
    }
}

TEST(RunProtocol, EntriesCarryTheInterpretersLocation) {
    RunProtocol p;
    // The protocol asks this callback for the location when it fills an entry; the caller of
    // FillProtokollEntry passes no cycle, process or step.
    p.locationSource = [] {
        TProtokollLocation at;
        at.cycle = 77;
        at.prozess = 3;
        at.step = 12;
        at.stackLevel = 2;
        return at;
    };
    // 1.5 and -2 have exact binary forms, so they can be compared for equality after the
    // conversion to the 6-byte real.
    const protorec e = p.FillProtokollEntry(5, 1, 42, 1.5L, -2.0L, 1e39L);
    EXPECT_EQ(e.cycle, 77u);
    EXPECT_EQ(e.prozess, 3);
    EXPECT_EQ(e.step, 12);
    EXPECT_EQ(e.stackLevel, 2);
    EXPECT_EQ(e.value, 42);
    EXPECT_EQ(e.values[0].ToExtended(), 1.5L);
    EXPECT_EQ(e.values[1].ToExtended(), -2.0L);
    EXPECT_TRUE(e.values[2].IsZero());  // beyond the 6-byte range: stored as 0, no failure
}

TEST(RunProtocol, ProtocolFileGetsLinesOnlyWhileSwitchedOn) {
    TempFolder dir;
    RunProtocol p;
    p.fileName = WindowsPathOf(dir.path() + "/DEMO.PRT");
    bool on = false;
    // The switch is asked anew for each line, so turning it on later does not bring "eins" into
    // the file.
    p.fileSwitch = [&] { return on; };
    p.AddProtokollLine("eins");
    on = true;
    p.AddProtokollLine("zwei");
    p.AddProtokollLine("drei");
    // The file is read while the protocol object still exists, so each line must have reached the
    // file by the end of its AddProtokollLine call. Binary mode keeps the CR LF pairs visible.
    std::ifstream in(dir.path() + "/DEMO.PRT", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "zwei\r\ndrei\r\n");
    EXPECT_EQ(p.Count(), 3);  // the list has every line
}

TEST(RunProtocol, UnopenableFileIsReportedAndTheListStillWritten) {
    ResetMessageService();
    HeadlessBoxes().Clear();
    RunProtocol p;
    p.fileSwitch = [] { return true; };
    p.fileName = "C:\\no\\such\\folder\\X.PRT";
    p.AddProtokollLine("text");
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "C:\\no\\such\\folder\\X.PRT:not opened");
    EXPECT_EQ(p.Count(), 1);
    HeadlessBoxes().Clear();
}

TEST(MessageShortcuts, SilentModeWritesToTheStatusBarAndAnswersYes) {
    ResetMessageService();
    HeadlessBoxes().Clear();
    // With both switches at 0 no box may appear, and AskFrage has to answer true by itself.
    MessagesOn = 0;
    ConfirmationsOn = 0;
    ShowMeldung("Hinweistext");
    ShowFehlerMeldung("Fehlertext");
    EXPECT_TRUE(AskFrage("Weiter?"));
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    ResetMessageService();
}

TEST(MessageShortcuts, QuestionsAndErrorsReachTheBoxes) {
    ResetMessageService();
    HeadlessBoxes().Clear();
    // The scripted answers are used up in order: the first question gets no, the second yes.
    HeadlessBoxes().answers = {false, true};
    EXPECT_FALSE(AskFrage("Speichern?"));
    EXPECT_TRUE(AskFrage("Speichern?"));
    ShowFehlerMeldung("kaputt");
    ASSERT_EQ(HeadlessBoxes().shown.size(), 3u);
    // Both questions are recorded as boxes too, so the error is the third, at index 2.
    EXPECT_EQ(HeadlessBoxes().shown[2].text, "kaputt");
    HeadlessBoxes().Clear();
}

TEST(MessageShortcuts, StatusLineKeepsBothLengths) {
    const std::string long300(300, 'x');
    // The same 300 characters are cut separately for each field, to 255 and to 80.
    SetStatusLine(long300);
    EXPECT_EQ(StatusLine.communication.size(), 255u);
    EXPECT_EQ(StatusLine.line.size(), 80u);
}

}  // namespace
}  // namespace valdoran
