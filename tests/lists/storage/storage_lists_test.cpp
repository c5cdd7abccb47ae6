// The lists around recorded data, as the text screen shows them and as
// list-view rows.
#include "lists/storage/storage_lists.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/text/cp1252.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"
#include "measure/profiles/profile_table.h"
#include "measure/recording/storage_aggregates.h"
#include "measure/recording/storage_file_fields.h"
#include "project/records/storage_process.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Draws the storage and profile lists from a small project model and checks them in two forms.
// Text-screen lists go to the recording canvas and are read back by Line() at their row and
// column, while list-view rows are compared cell by cell. The tests share rec, a storage process
// whose two columns take their values from the two variables made in SetUp, and several of them
// change it before drawing. Recorded drawing calls pile up on the canvas, so a test that draws a
// second list has to clear them first.
class StorageListsTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        // The base creates the model that Variable() appends to, so it has to run before the
        // variables are added.
        ListModelTest::SetUp();
        Variable("Temperatur", 0, 0, "C");
        Variable("Pumpe", 0, 0);
        InitSpeicherprozessRec(rec);
        rec.name = "Ofen";
        rec.spaltenzahl = 2;
        // The middle number picks the variable by its place in the model: 1 is Temperatur, 2 is
        // Pumpe. spalten is indexed from 0, whereas SetColumnAggregate() is called with column
        // numbers from 1.
        rec.spalten[0] = {1, 1, 0};
        rec.spalten[1] = {1, 2, 0};
    }
    // The line of the row from column col on.
    std::string Line(int row, int col = 1) {
        // The rows are rebuilt from all recorded calls each time. A row that is missing or shorter
        // than col gives an empty string, which also keeps substr() from throwing.
        const auto rows = TextRows(canvas);
        const auto it = rows.find(row);
        if (it == rows.end() || int(it->second.size()) < col) return "";
        return it->second.substr(std::size_t(col - 1));
    }
    TSpeicherprozRec rec{};
};

TEST_F(StorageListsTest, TheMeasurementFileHeaderShowsTicksOnlyForTheFirstEightColumns) {
    TMessdateiHeaderRec h{};
    h.projektName = "Anlage";
    h.projektVersion = 3;
    h.spaltenzahl = 12;
    // namen and einheiten are filled from index 0, formate and sichtbar from index 1, hence the k
    // - 1 in only two of the four.
    for (int k = 1; k <= 12; ++k) {
        h.namen[k - 1] = "F" + std::to_string(k);
        h.einheiten[k - 1] = "V";
        h.formate[k] = 0x80;  // pulse, default digits
        if (k <= 8) h.sichtbar[k] = 1;
    }
    std::string remark;
    // Each turn adds 69 letters and a blank, so a break falls after every 70 characters. The 230
    // kept below are three full lines and a rest of 20.
    for (int k = 0; k < 25; ++k) remark += std::string(69, char('a' + k % 26)) + " ";
    h.bemerkung = remark.substr(0, 230);
    // The result is the first row after the list: header in rows 2 to 5, twelve columns in 6 to
    // 17, a blank row, the caption in 19 and the remark in 20 to 23 give 24.
    const int end = MeasurementFileInfo(2, 2, 0, 100, h, "ofen.SDT");
    EXPECT_EQ(Line(2, 2), "Datei: ofen.SDT");
    EXPECT_EQ(Line(3, 2).substr(0, 16), "Projekt: Anlage ");
    EXPECT_NE(Line(3, 2).find("3.0"), std::string::npos);
    EXPECT_EQ(Line(4, 2), "Datensätze: 100"_cp);
    EXPECT_EQ(Line(5, 2).substr(0, 8), "Funktion");
    const std::string first = Line(6, 2);
    EXPECT_EQ(first.substr(0, 2), "F1");
    EXPECT_EQ(first.substr(20, 1), "V");
    EXPECT_EQ(first.substr(45, 1), "x");
    EXPECT_EQ(first.substr(55, 1), "x");
    EXPECT_EQ(first.substr(65, 8), "Standard");
    const std::string ninth = Line(14, 2);
    EXPECT_EQ(ninth.substr(0, 2), "F9");
    // Column 9 has the same format as the others, yet its row must end before offset 45, where the
    // first tick stands in the row of F1.
    EXPECT_LT(ninth.size(), 45u) << ninth;
    EXPECT_EQ(Line(19, 2), "Bemerkung:");
    // 230 characters wrap into 4 lines of at most 70.
    EXPECT_EQ(end, 24);
}

TEST_F(StorageListsTest, ARemarkOfMoreThanTwentyLinesIsCut) {
    TMessdateiHeaderRec h{};
    h.spaltenzahl = 1;
    std::string remark;
    // All 23 lines together have 10 * 8 + 13 * 9 = 197 characters, so the substr() below drops
    // nothing and the cut comes from the limit on lines.
    for (int k = 0; k < 23; ++k) remark += "zeile" + std::to_string(k) + "\r\n";
    h.bemerkung = remark.substr(0, 230);
    const int end = MeasurementFileInfo(2, 2, 0, 0, h, "x.SDT");
    // Header lines 2..5, one column, a blank row, the caption and 20 lines.
    EXPECT_EQ(end, 2 + 4 + 1 + 1 + 20 + 1);
}

TEST_F(StorageListsTest, ColumnsRecordAndDayShowTheValuesBehindTheLongestSource) {
    SetColumnAggregate(rec, 1, caMinMax);
    SetColumnAggregate(rec, 2, caDauerGroesser0);
    rec.sichtbar[1] = 1;
    StorageColumnList(*model, 2, 1, rec, "Variable des Speicherprozesses 1", 1, 2, 1);
    EXPECT_EQ(Line(1, 2), "Variable des Speicherprozesses 1");
    EXPECT_EQ(Line(3, 2).substr(0, 1), "1");
    EXPECT_EQ(Line(3, 2).substr(5, 10), "Temperatur");
    EXPECT_EQ(Line(3, 2).substr(79), "Min und Max");
    EXPECT_EQ(Line(4, 2).substr(79), "Dauer >0");

    // TextRows() replays everything recorded, so cells of the previous list would show through
    // behind shorter lines of the next one.
    canvas.calls.clear();
    TStorageValues values{};
    values[1] = TReal6::From(21.5L);
    values[2] = TReal6::From(1);
    StorageRecordView(*model, 2, 1, values, rec, 7, 1);
    // The values start in one common column: left edge 2, the longest source text of the record,
    // then a gap of 4. The daily evaluation below uses the same column.
    const int valueCol = 2 + LongestSourceText(*model, rec) + 4;
    EXPECT_EQ(Line(2, 2).substr(0, 10), "Datensatz:");
    EXPECT_EQ(Line(2, valueCol), "7");
    EXPECT_EQ(Line(4, valueCol), "21.5 C");

    canvas.calls.clear();
    TDailyEvaluation e{};
    // Column 1 has the aggregate of minimum and maximum and reads these two arrays; column 2 has a
    // single figure and reads result. Its 3661 seconds appear as 01:01:01.
    e.minimum[1] = TReal6::From(18);
    e.maximum[1] = TReal6::From(24);
    e.result[2] = TReal6::From(3661);
    DailyEvaluationView(*model, 2, 1, 1, e, rec, 20261218);
    EXPECT_EQ(Line(1, 2), "Speicherprozess: 1 Tagesauswertung: 18.12.26");
    EXPECT_EQ(Line(2, valueCol).substr(0, 14), "Min:18 Max:24 ");
    EXPECT_EQ(Line(3, valueCol).substr(0, 8), "01:01:01");
    EXPECT_NE(Line(3, valueCol).find("(Dauer >0)"), std::string::npos);

    TListRowRec row;
    StorageTableRow(*model, rec, e, row, "18.12.");
    EXPECT_EQ(row.cells[1].str(), "18  24");
    TListColumnsRec header;
    StorageTableColumns(*model, rec, header);
    // One more than the two columns of the record; the values of column 1 accordingly stand in
    // cell 1 of the row, not in cell 0.
    EXPECT_EQ(header.count, 3);
}

TEST_F(StorageListsTest, StorageProcessRowsByDetailLevel) {
    SpeicherprozessRun(rec).SetTimeKind(1);
    rec.aktiv = 0;
    // More columns than the 20 that are allowed: building the row writes the limit back into the
    // record it was given.
    rec.spaltenzahl = 25;
    rec.name = std::string(70, 'n');
    TListRowRec row;
    // The return value is the number of cells: level 0 fills cells 0 to 3, level 2 below fills 0
    // to 8.
    EXPECT_EQ(StorageProcessRow(*model, 0, 3, rec, row), 4);
    EXPECT_EQ(rec.spaltenzahl, 20);
    EXPECT_EQ(row.cells[0].str(), " 3");
    EXPECT_EQ(row.cells[2].str(), "R*");
    EXPECT_EQ(row.cells[3].str(), "1000");
    // The limit left 20 in the record; the true count is needed again, as the last cell shows it
    // in front of the source names.
    rec.spaltenzahl = 2;
    EXPECT_EQ(StorageProcessRow(*model, 2, 3, rec, row), 9);
    EXPECT_EQ(rec.name.str().size(), 70u);
    EXPECT_EQ(row.cells[8].str(), "2:Temperatur, Pumpe");
    TListColumnsRec header;
    EXPECT_EQ(StorageProcessColumns(true, header), 9);
    EXPECT_EQ(StorageProcessColumns(false, header), 8);
}

TEST_F(StorageListsTest, TheInformationTotalSumsTheSizesBeforeDividing) {
    model->speicherprozesse.SetCount(2);
    for (int n = 1; n <= 2; ++n) {
        TSpeicherprozRec& r = model->speicherprozesse[std::size_t(n)];
        InitSpeicherprozessRec(r);
        r.name = "S" + std::to_string(n);
        r.spaltenzahl = 1;
        // With the duration of 60 below this makes 60 records, so the interval counts in
        // thousandths of the unit of the duration.
        r.intervall = TReal6::From(1000);
        r.maxDauer = TReal6::From(60);  // 60 records: (2·60 + 189)·6 = 1854 bytes
    }
    const auto lines = StorageInfoText(*model);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(model->speicherprozesse[1].maxDatensaetze, 60);
    EXPECT_EQ(lines[2].substr(0, 12), "S1          ");
    // The size is right-aligned in 18 characters from offset 66; 1854 / 1000 rounds to 2.
    EXPECT_EQ(lines[2].substr(66), std::string(17, ' ') + "2");
    // 3708 / 1000 rounds to 4, while the two rounded sizes give 2 + 2.
    EXPECT_EQ(lines[5], std::string(66, ' ') + std::string(17, ' ') + "4");
    const std::string details = StorageProcessDetails(1, model->speicherprozesse[1]);
    EXPECT_EQ(details.substr(0, 31), "Speicherprozess               1");
    // The last line break is the one in front of Speicherende, so that line comes last and has no
    // break after it.
    EXPECT_EQ(details.find("\r\nSpeicherende"), details.rfind("\r\n"));
}

TEST_F(StorageListsTest, ProfileRowsAndTables) {
    TProfilparamRec d{};
    d.name = "Kennlinie";
    // Three columns show as 2 in cell 2, since the sources begin at column 1. letzterDs is the
    // index of the last record from 0, so 1 means two records.
    d.spaltenzahl = 3;
    d.letzterDs = 1;
    d.quellen[1] = {1, 1, 0};
    d.quellen[2] = {1, 2, 0};
    TListRowRec row;
    EXPECT_EQ(ProfileRow(*model, 2, d, row), 6);
    EXPECT_EQ(row.cells[0].str(), "  2");
    EXPECT_EQ(row.cells[2].str(), "  2");
    EXPECT_EQ(row.cells[3].str(), "     2");
    EXPECT_EQ(row.cells[5].str(), "Temperatur, Pumpe");
    TListColumnsRec header;
    EXPECT_EQ(ProfileTableColumns(2, 3, header), 4);
    // Captions are indexed from 1 but row cells from 0, so the caption at 3 belongs to the cell at
    // 2, the one with the unit of Temperatur.
    EXPECT_EQ(header.captions[3].str(), "Spalte 1");
    ProfileTableUnits(*model, d, 2, 3, row);
    EXPECT_EQ(row.cells[2].str(), "[C]");
    EXPECT_EQ(row.cells[3].str(), "[-]");
    TProfilDaten t{};
    // The values lie record after record: with 3 columns, record 1 takes the entries 3 to 5, which
    // hold 4, 5 and 6. Its number is shown from 1, hence the 2 in cell 0.
    for (int k = 0; k < 6; ++k) t[std::size_t(k)] = TReal6::From(k + 1);
    ProfileTableRow(1, d, t, 3, 2, row);
    EXPECT_EQ(row.cells[0].str(), "  2");
    EXPECT_EQ(row.cells[1].str(), "4");
    EXPECT_EQ(row.cells[3].str(), "6");
}

}  // namespace
}  // namespace valdoran
