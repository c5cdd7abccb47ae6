// A measurement file seen through a function set: the header loaded into
// the set with the row window over all rows, the rows loaded every n-th,
// saving all rows back (cells beyond the eighth column kept, the file put
// in place whole), one row read and written, and a damaged header.
#include <gtest/gtest.h>

#include "measure/graphs/measurement_graph.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::MessdateiFixture;

// Writes real files whose cells tell their own place: column k of row r holds k · 1000 + r, so
// 3004 can only be column 3 of row 4. A row read from the wrong offset or with the wrong step
// shows at once.
class MeasurementGraphTest : public MessdateiFixture {
  protected:
    // n columns, rows r = 0..count−1 with time r and value k·1000 + r in column k.
    std::string Make(const std::string& file, int n, int count, std::uint8_t timeKind = kZeitRelativ) {
        TMessdateiHeaderRec header{};
        header.spaltenzahl = std::uint8_t(n);
        header.zeitart = timeKind;
        header.intervall = TReal6::From(250);
        header.projektName = "Anlage";
        header.projektVersion = 3;
        // Longer than one description line, so that the split over two lines can be checked.
        header.bemerkung = std::string(90, 'b');
        for (int k = 0; k < n; ++k) {
            // The header's names count from 0 and leave out the time, so namen[k] belongs to
            // column k + 1.
            header.namen[k] = "F" + std::to_string(k + 1);
            header.einheiten[k] = k < 2 ? "bar" : "V";
        }
        for (int k = 0; k < 9; ++k) header.sichtbar[k] = 1;
        const std::string name = Name(file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_TRUE(CreateMessdatei(name, header));
        TMessdateiFile f;
        std::int32_t c = 0;
        EXPECT_TRUE(OpenMessdatei(name, n, f, c));
        std::uint8_t state = 0;
        for (int r = 0; r < count; ++r) {
            TMessdateiDatensatzRec row{};
            row[0] = TReal6::From(Extended(r));
            for (int k = 1; k <= n; ++k) row[std::size_t(k)] = TReal6::From(Extended(k * 1000 + r));
            EXPECT_TRUE(AppendMessdateiDatensatz(n, c, row, state, f));
        }
        f.Close();
        return name;
    }
    TFunktionsgrafikRec fs;
    TFunktionsreihen series;
};

// The header load chooses the step and the row load applies it, so the two calls must come in this
// order. 25000 rows take every third one, 25000 / 3 = 8333 values; 9999 rows still fit with step
// 1.
TEST_F(MeasurementGraphTest, TheRowWindowTakesEveryNthRowOfALargeFile) {
    struct TCase {
        int rows, step, values;
    };
    for (const TCase c : {TCase{25000, 3, 8333}, TCase{9999, 1, 9999}}) {
        const std::string name = Make("gross" + std::to_string(c.rows) + ".SDT", 2, c.rows);
        bool ok = false;
        LoadMessdateiIntoFunktionsgrafik(name, fs, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(fs.rowStep, c.step);
        EXPECT_EQ(fs.valueCount, c.values);
        LoadRowsCallback(fs, series, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(fs.lastFileRow, c.rows - 1);
        // Index i holds row i·step.
        EXPECT_EQ((*series[0])[100].ToExtended(), 100 * c.step);
        // With step 3, index 100 is row 300, and column 2 holds 2300 there.
        EXPECT_EQ((*series[2])[100].ToExtended(), 2000 + 100 * c.step);
        EXPECT_EQ(fs.xLastInFile.ToExtended(), c.rows - 1);
    }
}

TEST_F(MeasurementGraphTest, TheHeaderGivesNamesUnitsGroupsAndTheXAxis) {
    const std::string name = Make("kopf.SDT", 12, 20);
    bool ok = false;
    LoadMessdateiIntoFunktionsgrafik(name, fs, ok);
    ASSERT_TRUE(ok);
    // A set has nine series. Series 0 is the time, which leaves room for columns 1 to 8, while
    // fileColumns keeps the true number that saving needs.
    EXPECT_EQ(fs.lastCurve, 8);  // of 12 columns
    EXPECT_EQ(fs.fileColumns, 12);
    EXPECT_EQ(fs.firstCurve, 1);
    EXPECT_EQ(fs.curveName[3].str(), "F3");
    EXPECT_EQ(fs.scaleGroup[2], fs.scaleGroup[1]);  // both "bar"
    EXPECT_EQ(fs.scaleGroup[4], fs.scaleGroup[3]);  // both "V"
    EXPECT_NE(fs.scaleGroup[3], fs.scaleGroup[1]);
    EXPECT_EQ(fs.xUnit.str(), "ms");
    EXPECT_EQ(fs.xStep.ToExtended(), 0.25L);
    EXPECT_EQ(fs.description[0].str(), "Datei " + name);
    EXPECT_EQ(fs.description[1].str(), "Anlage Version 3");
    // The 90 characters of the remark fill one line of 80 and put the other 10 on the next.
    EXPECT_EQ(fs.description[2].str().size(), 80u);
    EXPECT_EQ(fs.description[3].str().size(), 10u);

    TFunktionsgrafikRec spectrum;
    LoadMessdateiIntoFunktionsgrafik(Make("fft.SDT", 1, 5, kZeitSpektrum), spectrum, ok);
    EXPECT_EQ(spectrum.xUnit.str(), "Hz");
    EXPECT_EQ(spectrum.xLabelKind, 0);  // plain numbers
}

TEST_F(MeasurementGraphTest, SavingRewritesTheCurvesAndKeepsTheFurtherColumns) {
    const std::string name = Make("zwoelf.SDT", 12, 6);
    bool ok = false;
    LoadMessdateiIntoFunktionsgrafik(name, fs, ok);
    LoadRowsCallback(fs, series, ok);
    ASSERT_TRUE(ok);
    // Changes the last column the set can hold, next to column 9, which it never loads. An error
    // of one column in the merge would show in one of the two.
    for (int i = 0; i <= 5; ++i) (*series[8])[std::size_t(i)] = TReal6::From(Extended(-i));
    fs.curveName[8] = "Neu";
    SaveFunktionsgrafikToMessdatei(fs, series, ok);
    ASSERT_TRUE(ok);
    const auto rows = ReadRows(name, 12);
    ASSERT_EQ(rows.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(rows[std::size_t(r)][8], -r);
        EXPECT_EQ(rows[std::size_t(r)][9], 9000 + r);    // taken over from the file
        EXPECT_EQ(rows[std::size_t(r)][12], 12000 + r);
    }
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    ASSERT_TRUE(ReadMessdateiHeader(name, header, count));
    // Curve 8 is the header's name 7, because the header does not name the time.
    EXPECT_EQ(header.namen[7].str(), "Neu");

    // Only part of the file loaded: refused, nothing written.
    const std::string before = Bytes("zwoelf.SDT");
    // Makes the set look as if it held every second row only. Saving it would lose the rows
    // between, so the call must fail before it touches the file.
    fs.rowStep = 2;
    SaveFunktionsgrafikToMessdatei(fs, series, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Bytes("zwoelf.SDT"), before);
}

TEST_F(MeasurementGraphTest, OneRowIsReadWrittenAndTheFileCut) {
    const std::string name = Make("zeile.SDT", 3, 10);
    bool ok = false;
    LoadMessdateiIntoFunktionsgrafik(name, fs, ok);
    TGraphRow row{};
    ReadRowCallback(4, fs, ok, row);
    ASSERT_TRUE(ok);
    EXPECT_EQ(row[0].ToExtended(), 4);
    EXPECT_EQ(row[3].ToExtended(), 3004);
    row[2] = TReal6::From(-7);
    // The first argument chooses the action: 0 writes the row at the given index, while 1 cuts the
    // file and takes the second number as the count of rows to keep. The 6 below therefore leaves
    // rows 0 to 5.
    WriteRowCallback(0, 4, fs, ok, row);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ReadRows(name, 3)[4][2], -7);
    WriteRowCallback(1, 6, fs, ok, row);  // cut after 6 rows
    EXPECT_EQ(ReadRows(name, 3).size(), 6u);
}

TEST_F(MeasurementGraphTest, ADamagedOrShortHeaderLeavesSetAndFileAlone) {
    const std::string name = Make("kaputt.SDT", 2, 4);
    std::string bytes = Bytes("kaputt.SDT");
    // Byte 5 is the column count. The short file is cut from the same bytes, so it has no columns
    // either and ends well before the 1094 bytes of a header.
    bytes[5] = char(0);  // no columns
    dir.Write("kaputt.SDT", bytes);
    dir.Write("kurz.SDT", bytes.substr(0, 300));
    // A mark that would be overwritten if the load began to fill the set before checking the
    // header.
    fs.curveName[1] = "bleibt";
    for (const char* file : {"kaputt.SDT", "kurz.SDT"}) {
        const std::string before = Bytes(file);
        // Starts as true, so the failure must be reported by the call.
        bool ok = true;
        LoadMessdateiIntoFunktionsgrafik(Name(file), fs, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(fs.lastFileRow, 0);
        EXPECT_EQ(fs.curveName[1].str(), "bleibt");
        EXPECT_EQ(Bytes(file), before);
    }
}

}  // namespace
}  // namespace valdoran
