// The ASCII table of a function set: its heading lines, one data line per
// index or the means of a group, hidden curves left out, the X column as
// date and time, the decimal comma; and a measurement file loaded as a
// graph window loads it, exported and read back, gives the values of the
// file's own text export.
#include "measure/export/asc_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/date_text.h"
#include "measure/export/text_export.h"
#include "measure/graphs/measurement_graph.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

// Curves 1 and 2 over X series 0: x = i / 2, y1 = i, y2 = 10 · i.
void Fixture(TFunktionsgrafikRec& rec, TFunktionsreihen& series, int last) {
    AllocSeries(series);
    InitFktPlot(2, std::uint16_t(last), rec);
    rec.firstCurve = 1;
    rec.firstIndex = 0;
    rec.lastIndex = std::uint16_t(last);
    rec.xName = "Zeit";
    rec.xUnit = "s";
    rec.curveName[1] = "Druck";
    rec.curveUnit[1] = "bar";
    rec.curveName[2] = "Menge";
    rec.curveUnit[2] = "l";
    rec.visible[1] = rec.visible[2] = 1;
    rec.displayKind[0] = 0;
    for (auto& d : rec.description) d = "";
    rec.description[0] = "Versuch 3";
    rec.description[1] = "Anlage Version 2\r gemessen am 1.2.26";
    for (int i = 0; i <= last; ++i) {
        (*series[0])[std::size_t(i)] = TReal6::From(i / 2.0L);
        (*series[1])[std::size_t(i)] = TReal6::From(Extended(i));
        (*series[2])[std::size_t(i)] = TReal6::From(10.0L * i);
    }
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '\t')) out.push_back(f);
    return out;
}

TEST(AscTableTest, HeadingLinesAndOneRowPerIndex) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    Fixture(rec, series, 9);
    const auto lines = AscTableLines(6, false, true, 0, rec, series, "01.02.26 10:11:12");
    ASSERT_EQ(lines.size(), 7u + 10u);
    EXPECT_EQ(lines[0], "Exportiert 01.02.26 10:11:12");
    EXPECT_EQ(lines[1], "Versuch 3");
    EXPECT_EQ(lines[2], "Anlage Version 2  gemessen am 1.2.26");  // one line
    EXPECT_EQ(lines[3], "");  // empty description lines are written too
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Zeit\tDruck\tMenge");
    EXPECT_EQ(lines[6], "s\tbar\tl");
    EXPECT_EQ(lines[7], "0\t0\t0");
    EXPECT_EQ(lines[10], "1.5\t3\t30");
    EXPECT_EQ(lines[16], "4.5\t9\t90");
}

TEST(AscTableTest, GroupsAreMeansAndTheLastGroupIsShort) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    Fixture(rec, series, 9);
    rec.tableStep = 4;
    EXPECT_EQ(AscTableRowCount(rec), 3);
    const auto lines = AscTableLines(6, false, true, 0, rec, series, "");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Fields(lines[7]), (std::vector<std::string>{"0", "1.5", "15"}));    // 0..3
    EXPECT_EQ(Fields(lines[8]), (std::vector<std::string>{"2", "5.5", "55"}));    // 4..7
    EXPECT_EQ(Fields(lines[9]), (std::vector<std::string>{"4", "8.5", "85"}));    // 8..9
    rec.tableStep = 0;  // taken as 1
    EXPECT_EQ(AscTableRowCount(rec), 10);
}

TEST(AscTableTest, AHiddenCurveHasNoColumnInAnyLine) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    Fixture(rec, series, 3);
    rec.visible[1] = 0;
    const auto lines = AscTableLines(6, false, true, 0, rec, series, "");
    EXPECT_EQ(lines[5], "Zeit\tMenge");
    EXPECT_EQ(lines[6], "s\tl");
    EXPECT_EQ(lines[8], "0.5\t10");
}

TEST(AscTableTest, TheDecimalCommaAndTheLinearTimeColumn) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    Fixture(rec, series, 3);
    (*series[1])[1] = TReal6::From(0.25L);
    auto lines = AscTableLines(6, true, true, 0, rec, series, "");
    EXPECT_EQ(lines[8], "0,5\t0,25\t10");
    // Without X series and with X label kind 1: xStep · i seconds since
    // 1 January 2000 as date and time, no comma in it.
    rec.firstCurve = 0;
    rec.xStep = TReal6::From(86400.5L);
    lines = AscTableLines(6, true, false, 1, rec, series, "");
    EXPECT_EQ(Fields(lines[8])[0], ValueToStrTrim(kKindLinZeit, 86400.5L));
    EXPECT_EQ(Fields(lines[8])[0].find(','), std::string::npos);
    // Without X series and kind 0 the X value is xStep · i (xStart not added).
    rec.xStart = TReal6::From(100);
    rec.xStep = TReal6::From(0.5L);
    lines = AscTableLines(6, false, false, 0, rec, series, "");
    EXPECT_EQ(Fields(lines[9])[0], "1");
}

class AscExportFileTest : public testing_support::MessdateiFixture {};

TEST_F(AscExportFileTest, TheExportReadBackEqualsTheFilesTextExport) {
    testing_support::Rows rows;
    for (int r = 0; r < 40; ++r) rows.push_back({Extended(r), r * 0.25L, -3.5L * r, 1000.0L + r});
    const std::string name = MakeFile("werte.SDT", 3, rows);
    TMessdateiHeaderRec h{};
    std::int32_t count = 0;
    ASSERT_TRUE(ReadMessdateiHeader(name, h, count));
    h.zeitart = 2;  // a plain number as X
    for (int k = 0; k < 9; ++k) h.sichtbar[std::size_t(k)] = 1;
    ASSERT_TRUE(WriteMessdateiHeader(name, h));

    // The set as a graph window loads it: header, then the rows.
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    AllocSeries(series);
    bool ok = false;
    LoadMessdateiIntoFunktionsgrafik(name, rec, ok);
    ASSERT_TRUE(ok);
    LoadRowsCallback(rec, series, ok);
    ASSERT_TRUE(ok);
    rec.firstIndex = 0;
    rec.lastIndex = rec.valueCount;
    ASSERT_TRUE(ExportFktPlotAsc(6, false, rec.firstCurve, series, rec, Name("werte.asc"), rec.xLabelKind));
    ASSERT_TRUE(ExportMessdateiText(false, 0, name, Name("werte.csv")));

    const auto Lines = [](const std::string& all) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < all.size()) {
            const std::size_t end = all.find("\r\n", at);
            EXPECT_NE(end, std::string::npos);
            if (end == std::string::npos) break;
            out.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    std::vector<std::vector<double>> asc, csv;
    for (const std::string& l : Lines(Bytes("werte.asc"))) {
        const auto f = Fields(l);
        if (f.size() == 4 && f[0].find_first_not_of("0123456789.-") == std::string::npos && !f[0].empty()) {
            std::vector<double> v;
            for (const auto& s : f) v.push_back(std::stod(s));
            asc.push_back(v);
        }
    }
    for (const std::string& l : Lines(Bytes("werte.csv"))) {
        if (l.empty() || l[0] == ';') continue;
        std::vector<double> v;
        for (const auto& s : Fields(l)) v.push_back(std::stod(s));
        csv.push_back(v);
    }
    ASSERT_EQ(asc.size(), 40u);
    ASSERT_EQ(csv.size(), asc.size());
    for (std::size_t r = 0; r < asc.size(); ++r) {
        ASSERT_EQ(asc[r].size(), csv[r].size());
        for (std::size_t k = 0; k < asc[r].size(); ++k) EXPECT_DOUBLE_EQ(asc[r][k], csv[r][k]) << r << "," << k;
    }
    // The names and units of the file's columns.
    const auto lines = Lines(Bytes("werte.asc"));
    EXPECT_EQ(lines[0].rfind("Exportiert ", 0), 0u);
    EXPECT_EQ(std::count(lines[5].begin(), lines[5].end(), '\t'), 3);
}

TEST_F(AscExportFileTest, AFileThatCannotBeCreatedIsNotWritten) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    Fixture(rec, series, 3);
    EXPECT_FALSE(ExportFktPlotAsc(6, false, 1, series, rec, Name("fehlt/werte.asc"), 0));
}

}  // namespace
}  // namespace valdoran
