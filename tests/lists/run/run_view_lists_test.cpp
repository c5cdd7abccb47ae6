// The run view lists as the text cells they write: the protocol with its
// unknown text numbers, the monitor values in one column (changed-only
// mode) and in columns, the graphic monitor list, the list-view form of the
// monitor variables, the camera recording and the process caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "lists/run/run_view_lists.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"
#include "project/run/run_protocol.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

class RunViewListsTest : public testing_support::ListModelTest {
  protected:
    std::map<int, std::string> Rows() { return TextRows(canvas); }
    // Monitor entries of n user variables "v1".."vn", each with its value.
    std::vector<TOperandRef> Monitored(int n) {
        std::vector<TOperandRef> refs;
        for (int k = 1; k <= n; ++k) {
            Variable("v" + std::to_string(k), 0, k);
            refs.push_back(TOperandRef{1, std::uint16_t(k), 0});
        }
        return refs;
    }
};

TEST_F(RunViewListsTest, AProtocolEntryWithAnUnknownTextNumberShowsQuestionMarks) {
    RunProtocol protocol;
    protocol.AddProtokollText("erster Text");
    protocol.AddProtokollText("zweiter Text");
    protorec unknown;
    unknown.kind = 5;
    unknown.line = 9;  // beyond the two texts
    protocol.AddProtokollEntry(unknown);
    protorec none;
    none.kind = 5;
    none.line = 0;
    protocol.AddProtokollEntry(none);
    RunProtocolList(protocol, 2, 2, 4, 0);
    const auto rows = Rows();
    EXPECT_EQ(rows.at(2), " Prozessablaufprotokoll:");
    EXPECT_EQ(rows.at(3), " erster Text");
    EXPECT_EQ(rows.at(4), " zweiter Text");
    EXPECT_EQ(rows.at(5), " ??");
    EXPECT_EQ(rows.at(6), " ??");
}

TEST_F(RunViewListsTest, TheProtocolTableHeader) {
    ProtocolTableHeader(1, 1);
    EXPECT_EQ(Rows().at(1), "Nr   Zeit               Aktion                        Wert\xe4nderung");
}

// With the changed-only flag an unchanged value is not written again, while
// its row still counts; afterwards the current values are the previous ones.
TEST_F(RunViewListsTest, ChangedOnlyWritesOnlyTheValuesThatChanged) {
    const std::vector<TOperandRef> refs = Monitored(3);
    TMonitorValues values;
    for (int k = 0; k < 3; ++k) values.current[std::size_t(k)] = TReal6::From(k + 1);
    values.previous = values.current;
    values.current[1] = TReal6::From(20);
    int row = 1;
    WriteMonitorValues(*model, refs, 1, 5, row, values, true, 3, 1);
    EXPECT_EQ(row, 4);
    const auto rows = Rows();
    EXPECT_EQ(rows.count(1), 0u);
    ASSERT_EQ(rows.count(2), 1u);
    EXPECT_EQ(rows.at(2).substr(4, 2), "20");
    EXPECT_EQ(rows.count(3), 0u);
    EXPECT_EQ(values.previous[1].ToExtended(), 20);

    canvas.calls.clear();
    row = 1;
    WriteMonitorValues(*model, refs, 1, 5, row, values, false, 3, 1);
    EXPECT_EQ(Rows().size(), 3u);
}

// Ten entries in three columns: three a column, the tenth in a fourth one;
// rows at or above row 1 are counted but not written.
TEST_F(RunViewListsTest, TenEntriesInThreeColumnsOpenAFourth) {
    const std::vector<TOperandRef> refs = Monitored(10);
    WriteMonitorLabelsInColumns(*model, refs, 1, 2, 10, 10, 10, 3);
    const auto rows = Rows();
    EXPECT_EQ(rows.at(2), "(1) v1    (4) v4    (7) v7    (10) v10");
    EXPECT_EQ(rows.at(3), "(2) v2    (5) v5    (8) v8");
    EXPECT_EQ(rows.at(4), "(3) v3    (6) v6    (9) v9");

    canvas.calls.clear();
    WriteMonitorLabelsInColumns(*model, refs, 1, 0, 10, 10, 10, 3);  // scrolled by two rows
    const auto scrolled = Rows();
    EXPECT_EQ(scrolled.count(0) + scrolled.count(1), 0u);
    EXPECT_EQ(scrolled.at(2), "(3) v3    (6) v6    (9) v9");
}

TEST_F(RunViewListsTest, MonitorNamesAndTheirWidths) {
    std::vector<TOperandRef> refs = Monitored(2);
    refs.push_back(TOperandRef{63, 1, 0});  // a text variable leaves its row empty
    int width = 0;
    LongestMonitorName(*model, refs, width);
    EXPECT_GE(width, 2);
    WriteMonitorNames(*model, refs, 1, 1, 1, width, 3);
    const auto rows = Rows();
    EXPECT_EQ(rows.at(1), "v1");
    EXPECT_EQ(rows.at(2), "v2");
    EXPECT_EQ(rows.count(3), 0u);
    EXPECT_EQ(width, 2);
}

TEST_F(RunViewListsTest, TheListViewColumnsFollowTheDetailLevel) {
    struct Case {
        int detail;
        std::vector<std::string> titles;
    } cases[] = {
        {0, {"VName", "Beschreibung"}},
        {1, {"VName", "Typ", "Beschreibung"}},
        {3, {"VName", "Typ", "Art", "Wert", "Beschreibung"}},
    };
    for (const Case& c : cases) {
        std::vector<TMonitorColumn> header;
        int count = 0;
        MonitorVariableColumns(c.detail, header, count);
        std::vector<std::string> titles;
        for (const TMonitorColumn& col : header) titles.push_back(col.title);
        EXPECT_EQ(titles, c.titles) << c.detail;
        EXPECT_EQ(count, int(c.titles.size()));
        const std::vector<TOperandRef> refs = Monitored(1);
        std::vector<std::string> cells;
        int cellCount = 0;
        MonitorVariableRow(*model, c.detail, refs[0], cells, cellCount, 1);
        EXPECT_EQ(cellCount, count) << c.detail;
    }
}

// A record that repeats the previous position shows only its number and the
// two last numbers; the record before the first counts as all zeros.
TEST_F(RunViewListsTest, TheCameraRecordingShowsWhatChanged) {
    testing_support::TempFolder folder;
    const std::filesystem::path path = std::filesystem::path(folder.path()) / "szene.kam";
    TCameraRecord r[3];
    r[0].number = 1;
    r[0].position[0] = TReal6::From(1.5L);
    r[0].first = 7;
    r[0].second = 8;
    r[1] = r[0];
    r[1].number = 2;
    r[2] = r[1];
    r[2].number = 3;
    r[2].scene = 4;
    r[2].target[2] = TReal6::From(-2);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(r), sizeof r);
        out.write("abc", 3);  // a partial record at the end is not read
    }
    const std::string file = WindowsPathOf(path.string());
    TCameraRecord read;
    EXPECT_TRUE(ReadCameraRecord(file, 2, read));
    EXPECT_EQ(read.scene, 4);
    EXPECT_FALSE(ReadCameraRecord(file, 3, read));
    CameraRecordingList(file, 1, 1, 0, 20);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(1), "1                               1.50 0.00 0.00      7 8");
    EXPECT_EQ(rows.at(2), "2                                                   7 8");
    EXPECT_EQ(rows.at(3), "3     4     0.00 0.00 -2.00                         7 8");
}

TEST(ProcessCaptionTest, NumberAndNameCutTo80) {
    EXPECT_EQ(ProcessCaption(3, "Pumpe"), "Prozess 3 :Pumpe");
    EXPECT_EQ(ProcessCaption(1, std::string(100, 'x')).size(), 80u);
}

}  // namespace
}  // namespace valdoran
