/*
 * Supplies building blocks for reports: line writers that advance a shared row counter, counts of
 * processes with a usable abort or end step, and the columns and rows of two list views. A caller
 * passes the same counter through successive line writers, so each line lands below the one
 * before.
 */
#include "lists/reports/report_lines.h"

#include <algorithm>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/names/element_kinds.h"

namespace valdoran {

namespace {

constexpr std::size_t kInfoLineLength = 80;

// Step 0 and steps beyond the process's own count are treated as not defined.
bool StepDefined(int step, const Prozess& p) {
    return step >= 1 && step <= p.stepCount;
}

template <class StepOf>
int CountDefinedSteps(const ProjectModel& m, StepOf stepOf) {
    // Processes are indexed from 1, and the clamp keeps k within kMaxProzesse.
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    int n = 0;
    for (int k = 1; k <= count; ++k)
        if (StepDefined(stepOf(m.prozesse[k]), m.prozesse[k])) ++n;
    return n;
}

}  // namespace

void WriteInfoLine(int col, int& row, std::string_view text) {
    // A counter starting at -1 hides the first three lines (-1, 0 and 1); the fourth appears at
    // row 2.
    if (row > 1) WriteTextAt(col, row, text.substr(0, kInfoLineLength));
    ++row;
}

void WriteInfoValue(int col, int& row, int valueOffset, std::string_view value,
                    std::string_view label) {
    if (row > 1) {
        if (!label.empty()) WriteTextAt(col, row, std::string(label) + ":");
        const ElementDataScope data;
        WriteTextAtRaw(col + valueOffset, row, value.substr(0, kInfoLineLength));
    }
    ++row;
}

void WriteInfoFlag(int col, int& row, bool flag, std::string_view text, std::string_view label) {
    std::string line(label);
    // The text must bring its own leading blank, since none is added here.
    if (!flag) line += " nicht";
    line += text;
    WriteInfoLine(col, row, line);
}

int CountAbortSteps(const ProjectModel& m) {
    return CountDefinedSteps(m, [](const Prozess& p) { return int(p.abortStep); });
}

int CountEndSteps(const ProjectModel& m) {
    return CountDefinedSteps(m, [](const Prozess& p) { return int(p.endStep); });
}

void WindowFontColumns(TListColumnsRec& columns) {
    // The byte F6 is "ö" in Windows-1252; the escape ends there because "h" is no hexadecimal
    // digit.
    columns.Set({{"Bezeichnung", 20},
                 {"Name", 20},
                 {"H\xF6he", 6},
                 {"Kursiv", 8},
                 {"Farbe", 15}});
}

int WindowFontRow(int windowKind, const TFontDesc& font, TListRowRec& row) {
    row.Clear();
    row.cells[0] = GetWindowKindName(windowKind);
    // Without a font name the size, italic and colour cells stay cleared, and the return value
    // covers just two cells.
    if (font.name.empty()) {
        row.cells[1] = "Systemschrift";
        return 2;
    }
    row.cells[1] = font.name.str();
    row.cells[2] = std::to_string(int(font.size));
    row.cells[3] = CheckMarkStr(font.italic != 0);
    row.cells[4] = ColorIndexName(TColorIndex(font.color));
    return 5;
}

void DescriptionColumns(TListColumnsRec& columns) {
    columns.Set({{"Beschreibung", 40}, {"Datei", 40}});
}

int DescriptionRow(std::string_view description, std::string_view file, TListRowRec& row) {
    row.Clear();
    row.cells[0] = description.substr(0, 80);
    row.cells[1] = file.substr(0, 80);
    return 2;
}

}  // namespace valdoran
