// The line helpers of the information lists, the step counts and the font
// and description rows.
#include "lists/reports/report_lines.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/drawing/colours.h"
#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Covers the small helpers the information lists are made of. The line writers share a row counter
// passed by reference and draw on the canvas; the step counts only read the processes in the
// model; the font and description helpers fill column and row records and return how many cells
// are valid.
class ReportLinesTest : public testing_support::ListModelTest {};

// Rows 0 and 1 are counted but not written; every call advances the row.
TEST_F(ReportLinesTest, InfoLinesSkipTheFirstTwoRowsAndAlwaysAdvance) {
    // The eight calls below take rows 0 to 7 and leave the counter at 8. The first two are
    // swallowed, so "zwei" is the first text on the canvas.
    int row = 0;
    WriteInfoLine(1, row, "null");
    WriteInfoLine(1, row, "eins");
    WriteInfoLine(1, row, "zwei");
    WriteInfoValue(1, row, 20, "17", "Anzahl");
    // An empty label gets no colon but still takes its 20 columns, which keeps the values aligned.
    WriteInfoValue(1, row, 20, "ohne", "");
    // A false flag puts " nicht" between the label and the text, so the text passed in must bring
    // its own leading blank.
    WriteInfoFlag(1, row, false, " aktiv", "Simulation");
    WriteInfoFlag(1, row, true, " aktiv", "Takt");
    WriteInfoLine(1, row, std::string(100, 'x'));
    EXPECT_EQ(row, 8);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.count(0) + rows.count(1), 0u);
    EXPECT_EQ(rows.at(2), "zwei");
    EXPECT_EQ(rows.at(3), PadStrRight(20, "Anzahl:") + "17");
    EXPECT_EQ(rows.at(4), std::string(20, ' ') + "ohne");
    EXPECT_EQ(rows.at(5), "Simulation nicht aktiv");
    EXPECT_EQ(rows.at(6), "Takt aktiv");
    EXPECT_EQ(rows.at(7), std::string(80, 'x'));
}

// Only steps within 1 and the process's step count are defined; processes
// beyond the project's count are not looked at.
TEST_F(ReportLinesTest, AbortAndEndStepsAreCountedWhenTheyLieInsideTheProcess) {
    model->param.prozessZahl = 3;
    const struct {
        // Abort steps: 2 of 5 and 1 of 2 count, 5 of 4 lies past the end. End steps: 0 means none,
        // 4 of 4 and 1 of 2 count. Slot 4 would be valid in both columns but lies beyond the three
        // processes of the project, so each total is 2.
        int slot, steps, abort, end;
    } processes[] = {{1, 5, 2, 0}, {2, 4, 5, 4}, {3, 2, 1, 1}, {4, 9, 3, 3}};
    for (const auto& p : processes) {
        Prozess& pr = model->prozesse[p.slot];
        pr.stepCount = std::int16_t(p.steps);
        pr.abortStep = std::int16_t(p.abort);
        pr.endStep = std::int16_t(p.end);
    }
    EXPECT_EQ(CountAbortSteps(*model), 2);
    EXPECT_EQ(CountEndSteps(*model), 2);
}

TEST_F(ReportLinesTest, FontRowsShowTheDefaultFontOrTheFontsDetails) {
    TListColumnsRec columns;
    WindowFontColumns(columns);
    ASSERT_EQ(columns.count, 5);
    EXPECT_EQ(columns.captions[3].str(), "Höhe"_cp);
    TListRowRec row;
    // A font without a name stands for the system font and fills two cells only. Once a name is
    // set, size, italic mark and colour name follow and the count rises to 5.
    TFontDesc font{};
    EXPECT_EQ(WindowFontRow(1, font, row), 2);
    EXPECT_EQ(row.cells[1].str(), "Systemschrift");
    font.name = "Courier";
    font.size = 12;
    font.italic = 1;
    font.color = 4;
    EXPECT_EQ(WindowFontRow(1, font, row), 5);
    EXPECT_EQ(row.cells[1].str(), "Courier");
    EXPECT_EQ(row.cells[2].str(), "12");
    EXPECT_EQ(row.cells[3].str(), " x");
    EXPECT_EQ(row.cells[4].str(), ColorIndexName(4));

    DescriptionColumns(columns);
    EXPECT_EQ(columns.count, 2);
    // The description is cut at 80 characters.
    EXPECT_EQ(DescriptionRow(std::string(90, 'b'), "a.txt", row), 2);
    EXPECT_EQ(row.cells[0].str(), std::string(80, 'b'));
    EXPECT_EQ(row.cells[1].str(), "a.txt");
}

}  // namespace
}  // namespace valdoran
