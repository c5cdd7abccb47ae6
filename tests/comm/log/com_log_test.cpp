/*
 * Checks the communication log: error texts, the limits of the line table, the log switch, the
 * display of raw bytes and the hand-over of lines from other threads. The log writes to a table
 * and settings shared by the whole program, so the fixture installs its own table and default
 * settings before each test that uses them.
 */
#include "comm/log/com_log.h"

#include <gtest/gtest.h>

#include "comm/log/com_error.h"

#include <functional>
#include <thread>
#include <vector>

namespace valdoran {
namespace {

struct ComLogTest : ::testing::Test {
    void SetUp() override {
        SetComLogTable(&table);
        ComLogSettings() = TComLogSettings{};
    }
    // The table dies with the fixture, so the log must let go of its pointer first.
    void TearDown() override { SetComLogTable(nullptr); }
    TTextLineTable table;
};

TEST(ComError, Texts) {
    EXPECT_EQ(ComErrorText(0), "OK");
    EXPECT_EQ(ComErrorText(2), "Timeout");
    EXPECT_EQ(ComErrorText(5), "Word-Repeatfehler");
    EXPECT_EQ(ComErrorText(10), "Echo-Fehler");
    EXPECT_EQ(ComErrorText(25), "Fehler 25");
    EXPECT_EQ(ComErrorTextShort(8), "Sendfile: Datei nicht vorhanden");
    EXPECT_EQ(ComErrorTextShort(10), "Fehler 10");
    for (int c = 0; c < 256; ++c) EXPECT_LE(ComErrorText(c).size(), 40u);
}

TEST_F(ComLogTest, ScrollsAt500AndCutsLongLines) {
    for (int i = 1; i <= 501; ++i) WriteComLog("line " + std::to_string(i));
    EXPECT_EQ(table.Count(), 500);
    EXPECT_EQ(table.Line(1), "line 2");
    EXPECT_EQ(table.Line(500), "line 501");
    table.Clear();
    WriteComLog(std::string(120, 'x'));
    WriteComLog(std::string(121, 'y'));
    EXPECT_EQ(table.Line(1), std::string(120, 'x'));
    EXPECT_EQ(table.Line(2), std::string(118, 'y') + "..");
}

TEST_F(ComLogTest, SwitchOffDropsAllButLineErrorReports) {
    ComLogSettings().logOn = false;
    WriteComLog("a");
    WriteComLogStamped("b");
    AppendComLog("CommError 4  FRAME");
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Line(1), "CommError 4  FRAME");
    ComLogSettings().logOn = true;
    WriteComLogStamped("c");
    EXPECT_NE(table.Line(2).find(":c"), std::string::npos);
    ComLogIf(0, "not");
    ComLogIf(1, "yes");
    EXPECT_EQ(table.Line(3), "yes");
}

TEST_F(ComLogTest, FormatShowsCodesAfterAZero) {
    EXPECT_EQ(FormatComLogLine(false, "plain"), "plain");
    // Built in pieces because "\x01A" would be read as the single character 0x1A. The zero is not
    // shown; the codes after it take four places each.
    const std::string line = std::string("ab") + '\0' + "\x01" + "A";
    EXPECT_EQ(FormatComLogLine(false, line), "ab   1  65");
    EXPECT_EQ(FormatComLogLine(true, line), line);
}

TEST_F(ComLogTest, LinesFromAWorkerReachTheTableOnTheLoop) {
    std::vector<std::function<void()>> posted;
    MarkComLoopThread();
    SetComLoopPost([&](std::function<void()> f) { posted.push_back(std::move(f)); });
    // Joining first means the vector is not read while the worker may still add to it.
    std::thread([] { WriteComLog("from worker"); }).join();
    EXPECT_EQ(table.Count(), 0);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(table.Line(1), "from worker");
    // The hook refers to the local vector, so it must be removed before the test returns.
    SetComLoopPost({});
}

}  // namespace
}  // namespace valdoran
