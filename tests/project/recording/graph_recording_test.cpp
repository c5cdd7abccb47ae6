// The graph buffer of a run: the record figures derived at preparation, the
// full buffer with and without scrolling, and the table view.

#include <gtest/gtest.h>

#include <vector>

#include "project/model/model.h"
#include "project/recording/graph_recording.h"

namespace valdoran {
namespace {

TReal6 R(Extended v) {
    return TReal6::From(v);
}

TEST(GraphRecording, RecordFiguresComeFromTheCycleTime) {
    struct Case {
        Extended cycle, interval, duration;
        std::int32_t storedCount;
        std::uint8_t scroll;
        std::int32_t ticks, count;
    } cases[] = {
        {10, 10, 200000, 0, 1, 3, 6667},  // 20000 records are too many
        {10, 10, 50, 0, 1, 1, 10},        // at least 10
        {10, 40, 4000, 0, 1, 4, 100},
        {10, 2, 1000, 0, 1, 1, 100},  // an interval below a cycle is one cycle
        {10, 30, 0, 321, 0, 3, 321},  // unlimited: the stored count stays
        {0, 30, 1000, 55, 0, 0, 55},  // no cycle time: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        TProjektParamRec p{};
        TGraphDataSet g;
        p.basistaktMs = R(c.cycle);
        p.grafikIntervallMs = R(c.interval);
        p.grafikDauerMs = R(c.duration);
        p.grafikDatensaetze = c.storedCount;
        CalcGraphRecordFigures(p, g);
        EXPECT_EQ(g.scrollFlag, c.scroll);
        EXPECT_EQ(p.grafikTakte, c.ticks);
        EXPECT_EQ(p.grafikDatensaetze, c.count);
    }
}

class GraphBufferTest : public ::testing::Test {
  protected:
    void SetUp() override { g.curveCount = 2; }
    void Append(Extended v, int n) {
        const TReal6 row[] = {R(v), R(-v)};
        AppendGraphValues(g, n, row);
    }
    Extended At(int curve, int i) const { return (*g.values)[curve][i].ToExtended(); }
    TGraphDataSet g;
};

TEST_F(GraphBufferTest, AFullBufferWithoutScrollingKeepsTheFirstSamples) {
    for (int k = 1; k <= 15; ++k) Append(k, 10);
    EXPECT_EQ(g.writePos, 10);
    EXPECT_EQ(g.shownCount, 9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(At(0, i), i);
    EXPECT_EQ(At(1, 9), -9);
    // A restart request writes from position 1 again.
    g.restartRequest = 1;
    Append(100, 10);
    EXPECT_EQ(At(0, 1), 100);
    EXPECT_EQ(g.writePos, 2);
    EXPECT_EQ(g.restartRequest, 0);
}

TEST_F(GraphBufferTest, ScrollingKeepsTheNewerHalfAndMovesTheAxisOn) {
    g.scrollFlag = 1;
    g.xStart = R(0);
    g.xStep = R(0.5);
    for (int k = 1; k <= 9; ++k) Append(k, 10);
    g.scrollOffset = 4;
    Append(10, 10);  // full: indices 5..10 move to 0..5, then sample 10 at 5
    EXPECT_EQ(g.writePos, 6);
    EXPECT_EQ(g.shownCount, 5);
    std::vector<Extended> kept;
    for (int i = 0; i <= 5; ++i) kept.push_back(At(0, i));
    EXPECT_EQ(kept, (std::vector<Extended>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(g.xStart.ToExtended(), 2.5);
    EXPECT_EQ(g.scrollOffset, 0);
    EXPECT_EQ(g.repaintRequest, 1);
}

TEST_F(GraphBufferTest, RowsAndCountsStayWithinTheBuffer) {
    Append(3, 10);
    TReal6 row[3] = {R(9), R(9), R(9)};
    GetGraphRow(g, 1, row);
    EXPECT_EQ(row[0].ToExtended(), 3);
    EXPECT_EQ(row[1].ToExtended(), -3);
    EXPECT_EQ(row[2].ToExtended(), 9);  // beyond the curves: untouched
    GetGraphRow(g, kMaxGraphRecords + 1, row);
    TProjektParamRec p{};
    p.grafikDatensaetze = 50000;  // a damaged count never reaches beyond the buffer
    EXPECT_EQ(GraphRecordCount(p), kMaxGraphRecords);
    g.writePos = kMaxGraphRecords;
    Append(1, GraphRecordCount(p));
    EXPECT_EQ(g.writePos, kMaxGraphRecords);
}

class FakeTable : public IGraphTableView {
  public:
    int mode = 0;
    int columnsMade = 0;
    int busy = 0;
    std::vector<int> rows;
    int Mode() const override { return mode; }
    void SetMode(int m) override { mode = m; }
    void CreateColumns() override { ++columnsMade; }
    void Clear() override { rows.clear(); }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    void AddRow(const TGraphDataSet&, int sample) override { rows.push_back(sample); }
    void SetBusyCursor(bool b) override { busy += b ? 1 : 0; }
};

TEST_F(GraphBufferTest, TheTableRebuildsRefillsOrAppendsByItsMode) {
    for (int k = 1; k <= 3; ++k) Append(k, 100);
    FakeTable t;
    t.rows = {7, 7};
    t.mode = 2;
    UpdateGraphTable(g, t);
    EXPECT_EQ(t.columnsMade, 1);
    EXPECT_EQ(t.rows, (std::vector<int>{0, 1, 2, 3}));
    t.mode = 1;
    UpdateGraphTable(g, t);
    EXPECT_EQ(t.mode, 0);
    EXPECT_EQ(t.busy, 1);
    EXPECT_EQ(t.rows.size(), 4u);
    Append(4, 100);
    UpdateGraphTable(g, t);
    EXPECT_EQ(t.rows.back(), 4);
    // A list of 5000 rows starts again with the next row.
    t.rows.assign(kGraphTableRowLimit, 1);
    UpdateGraphTable(g, t);
    EXPECT_EQ(t.rows, std::vector<int>{4});
}

TEST_F(GraphBufferTest, ARecordedSampleReachesTheTableOnlyInTheTableDisplay) {
    ProjectModel m;
    m.param.grafikVarZahl = 0;
    m.param.grafikDatensaetze = 100;
    m.varAccessProzess = 3;
    FakeTable t;
    struct Case {
        IGraphTableView* table;
        std::uint8_t displayKind;
        std::size_t rows;  // table rows after the sample
    } cases[] = {
        {&t, kDisplayKindGraphTable, 1},
        {&t, 0, 1},  // another display: the table stays as it is
        {&t, 3, 1},
        {nullptr, kDisplayKindGraphTable, 1},
        {&t, kDisplayKindGraphTable, 2},  // the newest sample appended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.displayKind));
        const int before = g.writePos;
        RecordGraphValues(m, g, 2, c.table, c.displayKind);
        EXPECT_EQ(g.writePos, before + 1);
        EXPECT_EQ(t.rows.size(), c.rows);
        EXPECT_EQ(m.varAccessProzess, 1);  // the Pvar process is back at 1
    }
}

}  // namespace
}  // namespace valdoran
