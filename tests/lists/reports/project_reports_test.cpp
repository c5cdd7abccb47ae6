// The project reports drawn for a small project and read back by cell.
#include "lists/reports/project_reports.h"

#include <gtest/gtest.h>

#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"
#include "project/visu/visu_record.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

class ProjectReportsTest : public testing_support::ListModelTest {};

// The file is shown as the Linux path it lies at (every drive's root is /
// unless set otherwise).
TEST_F(ProjectReportsTest, TheSummaryPutsTheFolderInFrontOfANameWithoutDrive) {
    model->param.projektname = "Anlage";
    model->param.basistaktMs = TReal6::From(50);
    model->param.projektVersion = 7;
    ProjectSummary(*model, "anlage.PRJ", "D:\\daten", 2, 1);
    auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), " Projektdatei: /daten/anlage.PRJ");
    EXPECT_EQ(rows.at(3).substr(0, 7), " Anlage");
    EXPECT_EQ(rows.at(3).substr(35, 17), "      50 " + PadStrLeft(8, "7"));  // no "50.000"
    canvas.calls.clear();
    ProjectSummary(*model, "C:\\p\\anlage.PRJ", "D:\\daten", 2, 1);
    rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), " Projektdatei: /p/anlage.PRJ");
}

TEST_F(ProjectReportsTest, TheLoadReportOfAnEmptyAndOfAFullTable) {
    EXPECT_EQ(LoadText(400, 400), "100.00%");
    EXPECT_EQ(LoadText(0, 400), "  0.00%");
    LoadReport(*model, 1, 1);
    auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), "Systemauslastung:");
    EXPECT_EQ(rows.at(3), PadStrRight(20, "Variable") + "0" + std::string(9, ' ') + "400" +
                              std::string(12, ' ') + "  0.00%");
    EXPECT_EQ(rows.at(17).substr(0, 12), "Bedienfelder");
    EXPECT_EQ(rows.count(6), 0u);  // the gaps between the groups
    model->variablen.SetCount(400);
    canvas.calls.clear();
    LoadReport(*model, 1, 1);
    rows = TextRows(canvas);
    EXPECT_EQ(rows.at(3).substr(45), "100.00%");
}

// Each data set shows its elements in use and its slots against the 171 a
// set holds; the control panels follow two rows below the last line.
TEST_F(ProjectReportsTest, TheLoadReportListsTheElementsOfEveryDataSet) {
    model->param.visuDatensaetze = 2;
    model->param.bedienfeldDatensaetze = 1;
    auto& set = (*model->visu.sets)[1];
    SetVisuHeadCount(VisuRecord(set, 0), 3);
    VisuRecord(set, 1)[0] = 1;
    VisuRecord(set, 2)[0] = 255;  // deleted
    VisuRecord(set, 3)[0] = 2;
    LoadReport(*model, 1, 1);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(19), "Visualisierungselemente:");
    EXPECT_EQ(rows.at(20).substr(0, 16), "Visualisierung 1");
    EXPECT_EQ(rows.at(21), PadStrRight(20, "Visualisierung 2") + "2(3)      171" +
                               std::string(12, ' ') + "  1.17%");
    EXPECT_EQ(rows.at(23), "Bedienfeldelemente:");
    EXPECT_EQ(rows.at(24).substr(0, 12), "Bedienfeld 1");
    EXPECT_EQ(rows.count(25), 0u);
}

TEST_F(ProjectReportsTest, RecordSizesAndDataVersions) {
    RecordSizeReport(1, 1);
    auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), PadStrRight(18, "Prozess") + " 56067");
    EXPECT_EQ(rows.at(3), PadStrRight(17, "AVAR") + "   295");
    EXPECT_EQ(rows.at(19), PadStrRight(17, "visibobjektarray") + "130720");

    canvas.calls.clear();
    TProjektVersionRec v;
    v.projekt = 12;
    v.prozess[1] = 5;
    model->param.prozessZahl = 2;
    DataVersionList(*model, 1, 1, v);
    rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), "Projekt             12");
    EXPECT_EQ(rows.at(13), "profilparam           0");
    EXPECT_EQ(rows.at(15), "Prozess     2       5");
    EXPECT_EQ(rows.count(16), 0u);
}

}  // namespace
}  // namespace valdoran
